// The pager's set-up, page changes, and the glide that follows a release.
#include "app/widgets/spr_ui_scroll_page.h"

#include <algorithm>
#include <cmath>

#include "app/widgets/scroll_page_listener.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/input/collider.h"
#include "runtime/ui/ui_item.h"
#include "runtime/ui/ui_scroll_area.h"

namespace {

using Align = SprUIScrollPage::PAGE_ICON_ALIGN;

const rt::EnumCodec<Align> kAlignCodec({{Align::DISABLE, "DISABLE"},
                                        {Align::TOP, "TOP"},
                                        {Align::BOTTOM, "BOTTOM"}});

/// Floats equal within the engine's usual tolerance.
bool Approximately(float a, float b) {
  constexpr float kRelative = 1e-6f;
  // Keeps two zeros equal: the relative part is then 0, and the strict comparison would fail
  // without this floor.
  constexpr float kSmallest = 8 * 1.17549435e-38f;
  return std::fabs(a - b) < std::max(kRelative * std::max(std::fabs(a), std::fabs(b)), kSmallest);
}

}  // namespace

RT_DESCRIBE(SprUIScrollPage, rt::Component) {
  d.Field("pageGap", &SprUIScrollPage::pageGap_);
  d.Field("iconOffset", &SprUIScrollPage::iconOffset_);
  d.Field("iconMargin", &SprUIScrollPage::iconMargin_);
  d.Field("packageWidth", &SprUIScrollPage::packageWidth_);
  d.Field("packageHeight", &SprUIScrollPage::packageHeight_);
  d.Field("designInEditor", &SprUIScrollPage::designInEditor_);
  d.Field("useLevelPackage", &SprUIScrollPage::useLevelPackage_);
  d.Field("autoDeactivePage", &SprUIScrollPage::autoDeactivePage_);
  d.Field("pageCamera", &SprUIScrollPage::pageCamera_);
  d.Field("packageMargin", &SprUIScrollPage::packageMargin_);
  d.Field("packageOffset", &SprUIScrollPage::packageOffset_);
  d.Field("pageTemplate", &SprUIScrollPage::pageTemplate_);
  d.Field("levelTemplate", &SprUIScrollPage::levelTemplate_);
  d.Field("levelSize", &SprUIScrollPage::levelSize_);
  d.Field("eventListener", &SprUIScrollPage::eventListener_);
  d.Field("customPages", &SprUIScrollPage::customPages_);
  d.Field("activePageIcon", &SprUIScrollPage::activePageIcon_);
  d.Field("deactivePageIcon", &SprUIScrollPage::deactivePageIcon_);
  d.Field("pageIconAlign", &SprUIScrollPage::pageIconAlign_, kAlignCodec);
  d.Field("pageLengthIsScreen", &SprUIScrollPage::pageLengthIsScreen_);
  d.Field("movementSensitivity", &SprUIScrollPage::movementSensitivity_);
  d.Field("accelerationThresholdTime", &SprUIScrollPage::accelerationThresholdTime_);
  d.Field("accelerationSensitivity", &SprUIScrollPage::accelerationSensitivity_);
}

// Each missing part ends the set-up with a warning, before any page exists. The page camera is
// required even when the page length does not come from the screen.
void SprUIScrollPage::Awake() {
  scroll_ = Obj().Get<rt::UiScrollArea>();
  collider_ = Obj().Get<rt::BoxCollider>();
  background_ = Obj().Get<rt::UiItem>();
  if (!scroll_) {
    rt::log::Warning("Can't find '{}' component.", rt::UiScrollArea::StaticType().Name());
    return;
  }
  if (!collider_) {
    rt::log::Warning("Can't find '{}' component.", rt::BoxCollider::StaticType().Name());
    return;
  }
  if (!pageCamera_) {
    rt::log::Warning("'Page Camera' must be set.");
    return;
  }
  if (rt::Object* listener = eventListener_.Get()) {
    // In level mode the listener object must have an IScrollLevel; page changes are reported as
    // well if that same component is also an IScrollPage.
    if (useLevelPackage_) {
      auto* level = listener->Get<IScrollLevel>();
      if (!level) {
        rt::log::Warning("Event Listener must inherit 'IScrollLevel'");
        return;
      }
      levelListener_ = dynamic_cast<rt::Component*>(level);
      if (dynamic_cast<IScrollPage*>(level)) listener_ = levelListener_;
    } else if (auto* page = listener->Get<IScrollPage>()) {
      listener_ = dynamic_cast<rt::Component*>(page);
    }
  }
  glm::vec2 view = scroll_->ViewSize();
  view.x = pageLengthIsScreen_ ? pageCamera_->WorldSize().x : pageGap_;
  // The view's width has to be set before the page count, because SetPageCount derives the
  // content's width from it.
  scroll_->SetViewSize(view);
  if (designInEditor_) {
    designPages_ = customPages_;
    SetPageCount(static_cast<int>(designPages_.size()));
  } else {
    designPages_.clear();
    CreatePage(0);
  }
}

void SprUIScrollPage::OnEnable() {
  rt::UiItem* item = background_.Get();
  if (!item) return;
  // The handlers hold a reference rather than `this` and check it on each call, so an event that
  // comes after the pager is gone does nothing.
  rt::Ref<SprUIScrollPage> self(this);
  press_ = item->onDown.Subscribe([self](rt::UiItem&) {
    if (SprUIScrollPage* p = self.Get()) p->OnPress();
  });
  release_ = item->onRelease.Subscribe([self](rt::UiItem&) {
    if (SprUIScrollPage* p = self.Get()) p->OnRelease();
  });
}

void SprUIScrollPage::OnDisable() {
  press_.Reset();
  release_.Reset();
}

// The listener is stored as a component and cast back on each call; an empty reference casts to
// null, so callers must check the result.
IScrollPage* SprUIScrollPage::Listener() const { return dynamic_cast<IScrollPage*>(listener_.Get()); }
IScrollLevel* SprUIScrollPage::LevelListener() const {
  return dynamic_cast<IScrollLevel*>(levelListener_.Get());
}

// The inner maximum keeps the upper bound at 0 or more when there are no pages; `std::clamp` is
// undefined if its bounds are reversed.
int SprUIScrollPage::Clamp(int index) const { return std::clamp(index, 0, std::max(0, pageCount_ - 1)); }

float SprUIScrollPage::VisibleLength() const {
  rt::UiScrollArea* area = scroll_.Get();
  return area ? area->ViewSize().x : 0;
}

float SprUIScrollPage::Value() const {
  rt::UiScrollArea* area = scroll_.Get();
  return area ? area->Position().x : 0;
}

void SprUIScrollPage::SetValue(float v) {
  rt::UiScrollArea* area = scroll_.Get();
  if (!area) return;
  area->SetPosition({v, area->Position().y});
}

// An index out of range goes to the nearest end. Asking for the current page redraws but does not
// move the content.
void SprUIScrollPage::ChangePage(int _pageIndex, bool withAnimation, float duration) {
  if (pageCount_ <= 0) return;
  int idx = Clamp(_pageIndex);
  if (idx == pageIndex_) {
    Invalidate();
    return;
  }
  if (withAnimation) {
    // GoTo must run before SetPageIndex: it ignores the current page, so with the index already
    // changed no glide would start.
    GoTo(idx, duration);
  } else {
    // A glide left running would overwrite the value set on the next line. With five pages a page
    // is 0.25, so page 3 stands at 0.75.
    StopTween();
    SetValue(valuePerPage_ * static_cast<float>(idx));
  }
  SetPageIndex(idx);
}

// Starts the glide without changing `pageIndex_`; the caller does that afterwards.
void SprUIScrollPage::GoTo(int targetIndex, float duration) {
  if (pageCount_ <= 0) return;
  int idx = Clamp(targetIndex);
  if (idx == pageIndex_) return;
  TweenPage(duration, valuePerPage_ * static_cast<float>(idx));
}

void SprUIScrollPage::TweenPage(float duration, float destinationValue) {
  // A glide already heading for the same destination is left to finish, while one heading
  // elsewhere is stopped and replaced.
  if (destinationValue != prevDestinationValue_) StopTween();
  if (glide_.IsPlaying()) return;
  rt::Ref<SprUIScrollPage> self(this);
  // The duration is floored at 0 because ProcessPaging can ask for a negative one after a drag
  // longer than a page.
  glide_ = rt::tween::To([self] { return self ? self->Value() : 0.0f; },
                         [self](float v) {
                           if (SprUIScrollPage* p = self.Get()) p->SetValue(v);
                         },
                         destinationValue, std::max(0.0f, duration), this)
               .SetEase(rt::Ease::OutQuad)
               .OnComplete([self] {
                 SprUIScrollPage* p = self.Get();
                 if (!p) return;
                 // The message carries the page that was left, not the one reached;
                 // `prevPageIndex_` moves on only after it is sent.
                 if (rt::Object* listener = p->eventListener_.Get())
                   listener->SendMessage("OnCompleteSwipe", p->prevPageIndex_, rt::Receiver::Optional);
                 p->prevPageIndex_ = p->pageIndex_;
               });
  prevDestinationValue_ = destinationValue;
}

void SprUIScrollPage::StopTween() {
  if (glide_.IsPlaying()) glide_.Kill();
}

void SprUIScrollPage::SetPageIndex(int v) {
  if (pageCount_ <= 0) return;
  int idx = Clamp(v);
  if (idx == pageIndex_) {
    Invalidate();
    return;
  }
  pageIndex_ = idx;
  // The pages are refreshed before the listener is told, because outside design mode the current
  // page's object is then read from slot 1 of `pages_`. With fewer than two slots the listener
  // gets a null page.
  if (!designInEditor_) UpdatePages();
  Invalidate();
  if (pageIconAlign_ != PAGE_ICON_ALIGN::DISABLE) UpdateIcons();
  if (IScrollPage* listener = Listener()) {
    rt::Object* page = nullptr;
    if (designInEditor_) {
      if (pageIndex_ < static_cast<int>(designPages_.size())) page = designPages_[pageIndex_].Get();
    } else if (pages_.size() > 1) {
      page = pages_[1].Get();
    }
    listener->OnChangedPage(*this, page, pageIndex_);
  }
}

void SprUIScrollPage::SetPageCount(int n) {
  if (n == pageCount_) return;
  pageCount_ = n;
  // The scroll value runs from 0 to 1 over the gaps between pages, so five pages are 0.25 apart. A
  // single page takes 1, which avoids dividing by zero.
  valuePerPage_ = n >= 2 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
  threshold_ = std::min(1.0f, valuePerPage_ * movementSensitivity_);
  pageIndex_ = 0;
  UpdatePages();
  if (rt::UiScrollArea* area = scroll_.Get()) {
    SetValue(0);
    glm::vec2 content = area->ContentSize();
    // One view width per page: a view of 10 and five pages give 50, of which 40 can scroll, so a
    // step of 0.25 moves exactly one view.
    content.x = area->ViewSize().x * static_cast<float>(n);
    area->SetContentSize(content);
  }
  if (pageIconAlign_ != PAGE_ICON_ALIGN::DISABLE) UpdateIcons();
}

// The value step per page depends on the page count alone, so it stays; the view and content
// widths are what change. Scrolling starts again at 0.
void SprUIScrollPage::SetPageGap(float g) {
  if (g == pageGap_) return;
  pageGap_ = g;
  rt::UiScrollArea* area = scroll_.Get();
  if (area) {
    glm::vec2 view = area->ViewSize();
    view.x = g;
    area->SetViewSize(view);
  }
  UpdatePages();
  if (area) {
    SetValue(0);
    glm::vec2 content = area->ContentSize();
    content.x = area->ViewSize().x * static_cast<float>(pageCount_);
    area->SetContentSize(content);
  }
}

void SprUIScrollPage::OnPress() {
  if (pageCount_ < 2) return;
  // Stopping the glide lets the finger take hold of content in motion. It may then stand between
  // two pages, which the end of ProcessPaging settles.
  StopTween();
  downValue_ = Value();
  pressTime_ = rt::time::Unscaled();
}

void SprUIScrollPage::OnRelease() {
  upValue_ = Value();
  ProcessPaging(kReleaseGlideSeconds);
}

int SprUIScrollPage::PageNearContent() const {
  rt::UiScrollArea* area = scroll_.Get();
  if (!area || pageGap_ == 0) return 0;
  // How far the content has moved left from where it starts.
  float scrolled = Value() * std::max(0.0f, area->ContentSize().x - area->ViewSize().x);
  // With a gap and view of 10 and five pages, a value of 0.6 is 24 units, or 2.4 pages, giving
  // page 2. The result has no upper limit here; ProcessPaging clamps it.
  return std::max(0, static_cast<int>(std::nearbyint(scrolled / pageGap_)));
}

// A release sooner than `accelerationThresholdTime_` is judged by speed, a later one by distance.
// Either way a positive difference leads to a higher page.
void SprUIScrollPage::ProcessPaging(float duration) {
  if (pageCount_ <= 0) return;
  const float diff = upValue_ - downValue_;
  const auto elapsed = static_cast<float>(rt::time::Unscaled() - pressTime_);
  int target = pageIndex_;
  if (elapsed < accelerationThresholdTime_) {
    const float frame = rt::time::Delta();
    const float speed = elapsed > 0 ? diff / elapsed * frame : 0.0f;
    // The frame time stands on both sides and cancels out, so the test is value per second against
    // `threshold_ * accelerationSensitivity_`. With a limit of 0.1 per second, 0.05 in 0.1 s
    // passes. A frame time of 0 never passes.
    if (std::fabs(speed) > threshold_ * accelerationSensitivity_ * frame) {
      const int step = speed > 0 ? 1 : -1;
      if (pageLengthIsScreen_) {
        target = pageIndex_ + step;
      } else {
        target = PageNearContent();
        // A quick flick may end while the current page is still the nearest; it moves on by one
        // page all the same.
        if (target == pageIndex_) target += step;
      }
    }
  } else if (std::fabs(diff) > threshold_) {
    target = pageLengthIsScreen_ ? pageIndex_ + (diff > 0 ? 1 : -1) : PageNearContent();
  }
  // A swipe past the first or last page comes back as the current page, and the glide below
  // returns the content to it.
  target = Clamp(target);

  if (diff != 0) {
    // The time shrinks with the distance already dragged: 0.1 of a 0.25 step leaves 60% of it. The
    // glide starts before the index changes, and it also runs when the target is the current page,
    // to bring the content home.
    TweenPage(duration * (1 - std::fabs(diff) / valuePerPage_), valuePerPage_ * static_cast<float>(target));
    if (target != pageIndex_) SetPageIndex(target);
    return;
  }
  // No movement since the press, but the press may have stopped a glide halfway. The content then
  // goes home in proportion to what is left: 0.05 off with a step of 0.25 takes a fifth of the
  // duration.
  const float home = valuePerPage_ * static_cast<float>(pageIndex_);
  if (Approximately(Value(), home)) return;
  TweenPage(duration * std::fabs(Value() - home) / valuePerPage_, home);
}
