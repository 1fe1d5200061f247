/*
 * Turns a scroll area into a sideways pager whose pages start out as the children of the area's
 * content. `destination_` is the content position to rest at, and Update eases the content towards
 * it unless a drag is on. Update also watches the area's drag state; the end of a drag picks the
 * page to settle on through MoveTo, or through FastSwipe for a quick flick. Changes of the area's
 * value lead to InvalidatePages, which raises the appear and disappear events and updates the
 * indicators. The current page is not stored: it is the one nearest the content's position.
 */
#include "app/widgets/u_scroll_page.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/bounds.h"
#include "runtime/draw/renderer.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/ui/ui_scroll_area.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

namespace {

const rt::EnumCodec<UScrollPage::INDICATOR_POSITION> kPositionCodec({
    {UScrollPage::INDICATOR_POSITION::TOP, "TOP"},
    {UScrollPage::INDICATOR_POSITION::BOTTOM, "BOTTOM"},
});

/// Equal within a relative epsilon, or a few of the smallest single-precision steps near zero.
bool Approximately(float a, float b) {
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

RT_DESCRIBE(UScrollPage, rt::Component) {
  d.Field("pageGap", &UScrollPage::pageGap_);
  d.Field("transferSpeed", &UScrollPage::transferSpeed_);
  d.Field("swipeMoveThreshold", &UScrollPage::swipeMoveThreshold_);
  d.Field("swipeTimeThreshold", &UScrollPage::swipeTimeThreshold_);
  d.Field("useIndicator", &UScrollPage::useIndicator_);
  d.Field("indicatorFromScroll", &UScrollPage::indicatorFromScroll_);
  d.Field("indicatorPosition", &UScrollPage::indicatorPosition_, kPositionCodec);
  d.Field("indicatorSelected", &UScrollPage::indicatorSelected_);
  d.Field("indicatorUnselected", &UScrollPage::indicatorUnselected_);
}

// Only stores the settings. The sprite size is read in Initialize and the row is placed when
// BuildIndicator first creates it, so a later call reaches only toggles made after it.
void UScrollPage::SetIndicator(bool use, const std::string& selected, const std::string& unselected,
                               INDICATOR_POSITION position, float fromScroll) {
  useIndicator_ = use;
  indicatorFromScroll_ = fromScroll;
  indicatorSelected_ = selected;
  indicatorUnselected_ = unselected;
  indicatorPosition_ = position;
}

rt::Object* UScrollPage::IndicatorRoot() const {
  return indicatorRoot_.Get() ? &indicatorRoot_.Get()->Obj() : nullptr;
}

void UScrollPage::Awake() { Initialize(); }

void UScrollPage::Initialize() {
  scrollRect_ = Obj().Get<rt::UiScrollArea>();
  if (!indicatorSelected_.empty())
    if (const rt::SpriteFrame* f = rt::Sprites::Find(indicatorSelected_)) indicatorSize_ = f->Size();
  rt::UiScrollArea* area = scrollRect_.Get();
  if (!area || !area->Content()) {
    rt::log::Error("UScrollPage.Start : Content is null.");
    return;
  }
  // Update does the gliding, and the area's own inertia or spring would pull against it.
  area->SetInertia(false);
  area->SetElastic(false);
  content_ = area->Content();
  for (size_t i = 0; i < content_.Get()->ChildCount(); ++i) pages_.emplace_back(content_.Get()->Child(i));
  ArrangePages();
  if (useIndicator_) BuildIndicator();
}

glm::vec2 UScrollPage::ViewSize() const {
  return scrollRect_.Get() ? scrollRect_.Get()->ViewSize() : glm::vec2(0);
}

// The box starts with no size at the page's position and grows over its renderers and colliders,
// so a page with neither measures 0 and takes no width in the row.
glm::vec2 UScrollPage::PageSize(rt::Object& page) {
  // Read from the parts themselves, so that it answers also before the pages are active.
  rt::Bounds b{page.Position(), glm::vec3(0)};
  for (const rt::Renderer* r : page.GetAllInChildren<rt::Renderer>(true)) b.Encapsulate(r->WorldBounds());
  for (const rt::BoxCollider* box : page.GetAllInChildren<rt::BoxCollider>(true)) {
    const rt::Object& o = box->Obj();
    const glm::vec3 half = glm::vec3(box->Size(), 0) * o.LossyScale() * 0.5f;
    const glm::vec3 c = o.TransformPoint(glm::vec3(box->Center(), 0));
    b.Encapsulate(rt::Bounds{c, half * 2.0f});
  }
  return glm::vec2(b.size);
}

// The content moves opposite to the page it shows: a page at x 520 is in place when the content is
// at -520.
glm::vec3 UScrollPage::SnapOf(const rt::Object& page) const {
  const glm::vec3 p = page.LocalPosition();
  return {-p.x, p.y, p.z};
}

void UScrollPage::SetContentPosition(const glm::vec3& p) {
  rt::Object* content = content_.Get();
  rt::UiScrollArea* area = scrollRect_.Get();
  if (!content) return;
  const glm::vec3 now = content->LocalPosition();
  content->SetLocalPosition({now.x, p.y, p.z});
  if (!area) {
    content->SetLocalPosition(p);
    return;
  }
  // The area keeps the scroll as an offset from the start and writes it back every frame.
  const float max = area->ContentSize().x - area->ViewSize().x;
  // With a view of 400 and content of 1000, `max` is 600. A first page at 200 has its snap at
  // -200, giving offset 0; a last page at 800 gives offset 600, which is position 1. Content no
  // wider than the view has no range to divide by, so it is placed directly.
  const float offset = -area->ViewSize().x / 2 - p.x;
  if (max > 0) {
    area->SetPosition({offset / max, area->Position().y});
  } else {
    content->SetLocalPosition(p);
  }
}

void UScrollPage::ArrangePages() {
  const float W = ViewSize().x;
  // The first page sits half a view in, where its snap is scroll offset 0. With a view of 400,
  // pages 300 wide and a gap of 20, the pages land at 200, 520 and 840.
  float x = W * 0.5f;
  for (size_t i = 0; i < pages_.size(); ++i) {
    rt::Object* page = pages_[i].Get();
    if (!page) continue;
    if (i > 0) x += static_cast<float>(pageGap_);
    page->SetLocalPosition({x, 0, page->LocalPosition().z});
    x += PageSize(*page).x;
  }
  // The size must be set before the snap, because SetContentPosition turns a position into a share
  // of it. The snap then goes to whichever page is now nearest, at once.
  InvalidateContentSize();
  SetCurrentIndex(GetClosestIndex());
}

void UScrollPage::InvalidateContentSize() {
  rt::UiScrollArea* area = scrollRect_.Get();
  if (!area) return;
  const glm::vec2 view = ViewSize();
  if (!pages_.empty() && pages_.back().Get()) {
    // Ends the scroll range exactly at the last page's snap: a last page at 840 in a view of 400
    // gives 1040, so the range is 640 = 840 - 200.
    area->SetContentSize({view.x * 0.5f + pages_.back().Get()->LocalPosition().x, view.y});
    return;
  }
  area->SetContentSize(view);
  if (rt::Object* content = content_.Get()) {
    content->SetLocalPosition({0, 0, content->LocalPosition().z});
    // Without this, Update would ease the empty content back to the snap of a page that is gone.
    destination_ = content->LocalPosition();
  }
}

int UScrollPage::CurrentIndex() const {
  if (!content_.Get()) {
    rt::log::Error("UScrollPage.CurrentIndex : Content is null.");
    return -1;
  }
  return GetClosestIndex();
}

// Jumps rather than glides: the content and `destination_` move together, so Update has nothing
// left to do. An index out of range is ignored, including the -1 that GetClosestIndex gives for no
// pages.
void UScrollPage::SetCurrentIndex(int value) {
  if (value < 0 || value >= PageCount()) return;
  rt::Object* page = pages_[static_cast<size_t>(value)].Get();
  if (!page) return;
  destination_ = SnapOf(*page);
  SetContentPosition(destination_);
}

int UScrollPage::GetClosestIndex() const {
  const rt::Object* content = content_.Get();
  if (!content) return -1;
  const glm::vec3 c = content->LocalPosition();
  // Flips x to compare in the pages' own coordinates: content at -500 gives 500, nearest to the
  // page at 520. On a tie the lower index wins, as the test below is strict.
  const glm::vec3 probe{-c.x, c.y, c.z};
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < pages_.size(); ++i) {
    const rt::Object* page = pages_[i].Get();
    if (!page) continue;
    const float d = glm::distance(probe, page->LocalPosition());
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void UScrollPage::AddPage(rt::Object* page) {
  rt::Object* content = content_.Get();
  if (!page || !content) return;
  float x = ViewSize().x * 0.5f;
  if (!pages_.empty() && pages_.back().Get()) {
    rt::Object* last = pages_.back().Get();
    x = last->LocalPosition().x + PageSize(*last).x + static_cast<float>(pageGap_);
  }
  page->SetParent(content, false);
  page->SetLocalPosition({x, 0, page->LocalPosition().z});
  pages_.emplace_back(page);
  InvalidateContentSize();
  if (useIndicator_) BuildIndicator();
  if (pages_.size() == 1) SetCurrentIndex(0);
}

// Detaches the page without destroying it and hands it back. The remaining pages close up and the
// scroll snaps at once. The result is also null when the slot's object was already gone, though
// the slot is still removed.
rt::Object* UScrollPage::RemovePage(int index) {
  if (index < 0 || index >= PageCount()) {
    rt::log::Error("UScrollPage.RemovePage : Out of index");
    return nullptr;
  }
  rt::Object* page = pages_[static_cast<size_t>(index)].Get();
  pages_.erase(pages_.begin() + index);
  if (page) page->SetParent(nullptr, false);
  ArrangePages();
  if (useIndicator_) BuildIndicator();
  return page;
}

// Sets only the goal; Update glides there over the following frames.
void UScrollPage::MoveTo(int index) {
  if (pages_.empty() || index < 0 || index >= PageCount()) return;
  rt::Object* page = pages_[static_cast<size_t>(index)].Get();
  rt::Object* content = content_.Get();
  if (!page || !content) return;
  if (Approximately(content->LocalPosition().x, -page->LocalPosition().x)) return;
  destination_ = SnapOf(*page);
}

void UScrollPage::MoveNext() {
  if (CurrentIndex() + 1 < PageCount()) SetCurrentIndex(CurrentIndex() + 1);
}

void UScrollPage::MovePrev() {
  if (CurrentIndex() - 1 >= 0) SetCurrentIndex(CurrentIndex() - 1);
}

void UScrollPage::OnBeginDrag() {
  dragging_ = true;
  beginDragIndex_ = CurrentIndex();
  downValue_ = content_.Get() ? content_.Get()->LocalPosition().x : 0;
  pressTime_ = rt::time::Unscaled();
}

void UScrollPage::OnEndDrag() {
  dragging_ = false;
  const float t = static_cast<float>(rt::time::Unscaled() - pressTime_);
  // Only a quick drag that is still nearest its starting page counts as a flick. One that has
  // already crossed to another page settles there, so a single swipe doesn't turn two pages.
  if (CurrentIndex() == beginDragIndex_ && t < swipeTimeThreshold_) {
    FastSwipe(t);
    return;
  }
  MoveTo(CurrentIndex());
}

void UScrollPage::FastSwipe(float movementSec) {
  const rt::Object* content = content_.Get();
  if (!content || movementSec <= 0) return;  // a release at the press's own instant has no speed
  // The speed is in units per frame: -100 in 0.2 s at a frame time of 0.02 s gives -10. Negative
  // means the content went left, so the next page comes. At or below the threshold `destination_`
  // is untouched, and Update glides back to it.
  const float v = rt::time::Delta() * (content->LocalPosition().x - downValue_) / movementSec;
  if (std::abs(v) <= swipeMoveThreshold_) return;
  if (v < 0) {
    MoveTo(std::min(PageCount() - 1, CurrentIndex() + 1));
  } else {
    MoveTo(std::max(0, CurrentIndex() - 1));
  }
}

void UScrollPage::OnEnable() {
  InvalidatePages();
  if (rt::UiScrollArea* area = scrollRect_.Get())
    valueListener_ = area->onValueChanged.Subscribe(this, [this](rt::UiScrollArea&) { InvalidatePages(); });
}

void UScrollPage::OnDisable() {
  // Pairs with the subscription in OnEnable, so that enabling again doesn't leave two.
  // `visiblePages_` is kept, so the next enable reports only what differs.
  if (rt::UiScrollArea* area = scrollRect_.Get()) area->onValueChanged.Unsubscribe(valueListener_);
  valueListener_ = 0;
}

void UScrollPage::Start() { InvalidatePages(); }

void UScrollPage::Update() {
  // The area takes the finger's drags; the pager follows their beginning and end.
  if (rt::UiScrollArea* area = scrollRect_.Get(); area && area->IsDragging() != areaDragging_) {
    areaDragging_ = area->IsDragging();
    if (areaDragging_) {
      OnBeginDrag();
    } else {
      OnEndDrag();
    }
  }
  rt::Object* content = content_.Get();
  if (dragging_ || !content) return;
  const glm::vec3 now = content->LocalPosition();
  // Covers a share of the remaining way each frame: at speed 10 and 0.02 s, k is 0.2, so a way of
  // 100 goes to 20, then 36. The upper limit makes a long frame land on the goal rather than
  // overshoot it.
  const float k = std::clamp(transferSpeed_ * rt::time::Delta(), 0.0f, 1.0f);
  glm::vec3 next = now + (destination_ - now) * k;
  if (Approximately(glm::distance(next, destination_), 0)) next = destination_;
  if (next != now) SetContentPosition(next);
}

UScrollPage::Rect UScrollPage::ViewRect() const {
  const glm::vec2 size = ViewSize();
  const glm::vec3 c = Obj().Position();
  const glm::vec3 s = Obj().LossyScale();
  const float left = c.x - size.x * s.x / 2, top = c.y + size.y * s.y / 2;
  // Measured from the top-left corner, upward by the height, as the pages are.
  return {left, top, left + size.x * s.x, top + size.y * s.y};
}

UScrollPage::Rect UScrollPage::PageRect(const rt::Object& page) const {
  const glm::vec2 size = PageSize(const_cast<rt::Object&>(page));
  const glm::vec3 c = page.Position();
  const glm::vec3 s = page.LossyScale();
  const float left = c.x - size.x * s.x / 2, top = c.y + size.y * s.y / 2;
  return {left, top, left + size.x * s.x, top + size.y * s.y};
}

std::vector<int> UScrollPage::GetVisiblePageIndices() const {
  std::vector<int> out;
  const Rect v = ViewRect();
  for (size_t i = 0; i < pages_.size(); ++i) {
    const rt::Object* page = pages_[i].Get();
    if (!page) continue;
    const Rect p = PageRect(*page);
    // Edges that only touch don't count: a page starting at 400 is not visible in a view that ends
    // at 400.
    if (p.xMin < v.xMax && p.xMax > v.xMin && p.yMin < v.yMax && p.yMax > v.yMin)
      out.push_back(static_cast<int>(i));
  }
  return out;
}

void UScrollPage::InvalidatePages() {
  const std::vector<int> visible = GetVisiblePageIndices();
  auto pageAt = [this](int i) -> rt::Object* {
    return i >= 0 && i < PageCount() ? pages_[static_cast<size_t>(i)].Get() : nullptr;
  };
  // Only differences are reported: going from pages 0 and 1 to 1 and 2 raises appear for 2, then
  // disappear for 0, and nothing for 1. The old list must stay until both loops are done.
  for (int i : visible)
    if (std::ranges::find(visiblePages_, i) == visiblePages_.end()) onAppearPage.Raise(i, pageAt(i));
  // An index left over from a removed page reports no page.
  for (int i : visiblePages_)
    if (std::ranges::find(visible, i) == visible.end()) onDisappearPage.Raise(i, pageAt(i));
  visiblePages_ = visible;
  UpdateIndicator();
}

// Indicators --------------------------------------------------------------------------------------

void UScrollPage::BuildIndicator() {
  if (!indicatorRoot_.Get()) {
    rt::UiToggleGroup* group = CreateIndicatorToggleGroup();
    const float H = ViewSize().y;
    // With a view 800 high and an offset of 30, the row sits at -430 or 430. The pager's own local
    // position is added because the row hangs beside it, under the same parent.
    const float y = indicatorPosition_ == INDICATOR_POSITION::BOTTOM ? -(H * 0.5f) - indicatorFromScroll_
                                                                     : H * 0.5f + indicatorFromScroll_;
    group->Obj().SetLocalPosition({0, y + Obj().LocalPosition().y, Obj().LocalPosition().z});
  }
  rt::UiToggleGroup& group = *indicatorRoot_.Get();
  // Adds or drops toggles at the end until there is one per page, so this can run after any change
  // to the pages and keeps the toggles already made.
  while (static_cast<int>(indicators_.size()) != PageCount()) {
    if (static_cast<int>(indicators_.size()) < PageCount()) {
      indicators_.emplace_back(CreateIndicatorToggle(group));
    } else {
      if (rt::UiToggle* last = indicators_.back().Get()) rt::Object::Destroy(&last->Obj());
      indicators_.pop_back();
    }
  }
  const float n = static_cast<float>(indicators_.size()), s = indicatorSize_.x;
  for (size_t i = 0; i < indicators_.size(); ++i)
    if (rt::UiToggle* t = indicators_[i].Get())
      t->Obj().SetLocalPosition({s * static_cast<float>(i) - s * n * 0.5f, 0, 0});
}

void UScrollPage::UpdateIndicator() {
  // Also keeps CurrentIndex from logging its error when there is no content and so no indicators.
  if (indicators_.empty()) return;
  const int c = CurrentIndex();
  for (size_t i = 0; i < indicators_.size(); ++i)
    if (rt::UiToggle* t = indicators_[i].Get()) t->SetIsOn(static_cast<int>(i) == c);
}

rt::UiToggleGroup* UScrollPage::CreateIndicatorToggleGroup() {
  rt::Object* root = rt::Object::Create("Indicators", Obj().Parent());
  auto* group = root->Add<rt::UiToggleGroup>();
  // UpdateIndicator sets toggles in index order, so going from page 1 to 2 turns toggle 1 off
  // before 2 is on. With no live page, none is on.
  group->SetAllowNone(true);
  indicatorRoot_ = group;
  return group;
}

rt::UiToggle* UScrollPage::CreateIndicatorToggle(rt::UiToggleGroup& group) {
  rt::Object* o = rt::Object::Create("Indicator", &group.Obj());
  rt::Object* background = CreateToggleImage("Background", indicatorUnselected_, *o);
  rt::Object* mark = CreateToggleImage("Mark", indicatorSelected_, *background);
  mark->SetLocalPosition({0, 0, -0.01f});  // over its background
  auto* toggle = o->Add<rt::UiToggle>();
  // The toggles only display the page; UpdateIndicator sets them, not the player.
  toggle->SetInteractable(false);
  toggle->SetTransition(rt::ButtonTransition::None);
  toggle->SetOnGraphic(mark);
  toggle->SetGroup(&group);
  return toggle;
}

rt::Object* UScrollPage::CreateToggleImage(const char* name, const std::string& sprite, rt::Object& parent) {
  rt::Object* o = rt::Object::Create(name, &parent);
  // With no sprite name the object is still made, so the toggle has its parts but they draw
  // nothing.
  if (!sprite.empty()) o->Add<rt::SpriteRenderer>()->SetSprite(sprite);  // at its own size
  return o;
}
