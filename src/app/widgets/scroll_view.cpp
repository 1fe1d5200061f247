/*
 * Scrolls a list by moving its root object so that the current item comes to rest at the root's
 * starting place. Update turns the pointer into a press, drag and release: the press records where
 * pointer and root stood, the drag moves the root from there, and the release picks the item to
 * settle on. Each settling goes through SetScrollIndex, which makes currentIndex_ and targetIndex_
 * equal again; between settlings, the drag points targetIndex_ at the neighbour being pulled in.
 * Each stage is reported through Raise, first as a message to the target object and then as an
 * event.
 */
#include "app/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "app/debugger.h"
#include "app/sprites/device_screen.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/input/picking.h"
#include "runtime/tween/tween.h"

RT_DESCRIBE(ScrollView, rt::Component) {
  d.Field("viewCamera", &ScrollView::viewCamera_);
  d.Field("haveExpendSlot", &ScrollView::haveExpendSlot_);
  d.Field("itemRoot", &ScrollView::itemRoot_);
  d.Field("items", &ScrollView::items_);
  d.Field("margin", &ScrollView::margin_);
  d.Field("scrollSensitivity", &ScrollView::scrollSensitivity_);
  d.Field("bounceBackSpeed", &ScrollView::bounceBackSpeed_);
  d.Field("bounceBackRate", &ScrollView::bounceBackRate_);
  d.Field("defaultDirection", &ScrollView::defaultDirection_);
  d.Field("targetObject", &ScrollView::targetObject_);
  d.Field("messageScrollBegin", &ScrollView::messageScrollBegin_);
  d.Field("messageScroll", &ScrollView::messageScroll_);
  d.Field("messageScrollEnd", &ScrollView::messageScrollEnd_);
}

namespace {

using Debugger = Kestrune::Diagnostics::Debugger;

/// The settled root stands this much lower when the view keeps an extra slot.
constexpr glm::vec3 kExpendSlotShift{0, -2, 0};
/// A drag whose direction is further than this cosine (60 degrees) from the axis moves nothing.
constexpr float kAxisCosine = 0.5f;
// Pulling away from the neighbour moves the root by only half the drag, which feels like
// resistance at the ends of the list.
constexpr float kAgainstAxis = 0.5f;

}  // namespace

void ScrollView::SetViewCamera(rt::Camera* camera) { viewCamera_ = camera; }

void ScrollView::SetItems(rt::Object* itemRoot, const std::vector<rt::Object*>& items) {
  itemRoot_ = itemRoot;
  items_.clear();
  for (rt::Object* o : items) items_.emplace_back(o);
}

void ScrollView::SetMessages(rt::Object* target, std::string begin, std::string scroll, std::string end) {
  targetObject_ = target;
  messageScrollBegin_ = std::move(begin);
  messageScroll_ = std::move(scroll);
  messageScrollEnd_ = std::move(end);
}

void ScrollView::Awake() {
  if (rt::Object* root = itemRoot_.Get()) {
    if (root->Parent() != &Obj()) Debugger::LogWarning("Item Root's Parent must be ScrollView!!!");
    // Differences between item positions are used directly as distances for the root to move,
    // which holds only while the root is unscaled. These checks only warn; nothing is corrected.
    if (root->LocalScale() != glm::vec3(1))
      Debugger::LogWarning("Item Root's LocalScale must be (1.0, 1.0, 1.0)!!!");
    for (auto& item : items_)
      if (item.Get() && item.Get()->Parent() != root)
        Debugger::LogWarning("Scroll Items Root's Parent must be ItemRoot!!!");
    // Must be read before Start settles the first item, since every later position of the root is
    // computed from it.
    initPosition_ = root->LocalPosition();
  }
  if (viewCamera_.Empty()) viewCamera_ = DeviceScreen::MainCamera();
}

void ScrollView::Start() { SetScrollIndex(currentIndex_, 0); }

void ScrollView::Raise(const std::string& message, rt::Event<ScrollView&>& event) {
  if (rt::Object* target = targetObject_.Get(); target && !message.empty())
    target->SendMessage(message, std::any(&Obj()), rt::Receiver::Required);
  event.Raise(*this);
}

void ScrollView::ScrollEnd() { Raise(messageScrollEnd_, onScrollEnd); }

glm::vec3 ScrollView::ItemLocal(int index) const {
  // The index is not checked here, so callers must keep it within the list. An empty reference
  // counts as an item at the root's origin.
  const rt::Object* o = items_[static_cast<size_t>(index)].Get();
  return o ? o->LocalPosition() : glm::vec3(0);
}

void ScrollView::SetScrollIndex(int index, float time) {
  rt::Object* root = itemRoot_.Get();
  // A move still under way is finished first, so that it cannot go on pulling the root away from
  // the place set below.
  if (root) root->CompleteTweens(true);
  const int i = std::min(LastIndex(), index);
  // Listeners run while currentIndex_ still holds the old index.
  if (i != currentIndex_) Raise(messageScroll_, onScroll);
  currentIndex_ = targetIndex_ = i;
  if (items_.empty() || !root || i < 0) return;  // a negative index from outside settles nowhere
  const rt::Object* item = items_[static_cast<size_t>(i)].Get();
  if (!item) return;
  // The world offset from item to root is what brings the item to the starting place. With
  // initPosition_ at 0, no extra slot and item 1 three units below the root, p.y is 3, and the
  // next step but one raises it to 4.
  glm::vec3 p = root->Position() - item->Position() + initPosition_;
  if (haveExpendSlot_) p += kExpendSlotShift;
  if ((p.y > 10 || i >= 1) && p.x >= 0) p.y += 1;
  if (time <= 0) {
    root->SetLocalPosition(p);
    ScrollEnd();
    return;
  }
  // The end of the scroll is reported only when the tween completes; without a duration it is
  // reported before this method returns.
  root->MoveLocal(p, time).SetEase(rt::Ease::InOutCubic).OnComplete([this] { ScrollEnd(); });
}

glm::vec3 ScrollView::PointerWorld() const {
  const rt::Camera* cam = viewCamera_.Get();
  return cam ? cam->ScreenToWorld(rt::Input::PointerPosition()) : glm::vec3(0);
}

bool ScrollView::HitsView() const {
  rt::Camera* cam = viewCamera_.Get();
  auto* own = Obj().Get<rt::Collider>();
  if (!cam || !own) return false;
  rt::Ref<rt::Camera> ref(cam);
  rt::PickView view;
  view.camera = cam;
  view.cullingMask = cam->CullingMask();
  view.contains = [ref](const glm::vec2& pixel) { return ref.Get() && ref.Get()->ContainsPixel(pixel); };
  view.toWorld = [ref](const glm::vec2& pixel) -> std::optional<glm::vec3> {
    if (!ref.Get()) return std::nullopt;
    return ref.Get()->ScreenToWorld(pixel);
  };
  auto hit = rt::Picking::PickIn(view, rt::Input::PointerPosition());
  // Only a hit on this view's own collider counts, so another collider that takes the pick keeps
  // the view from scrolling.
  return hit && hit->collider == own;
}

void ScrollView::Update() {
  const rt::Camera* cam = viewCamera_.Get();
  const auto* collider = Obj().Get<rt::Collider>();
  if (rt::time::Scale() <= 0 || rt::time::Delta() <= 0) return;
  if (!cam || !cam->Obj().ActiveSelf() || !cam->Enabled()) return;
  if (!collider || !collider->Enabled()) return;
  if (rt::Input::WasPressed() && !buttonDown_) {
    buttonDown_ = true;
    PressStep();
  }
  // The frame of the release is left out, so ReleaseStep works with the position of the last drag
  // step.
  if (rt::Input::IsHeld() && !rt::Input::WasReleased() && buttonDown_) DragStep();
  if (rt::Input::WasReleased() && buttonDown_) {
    buttonDown_ = false;
    ReleaseStep();
  }
}

void ScrollView::PressStep() {
  if (!HitsView()) return;
  // The running move has to end before rootPosition_ is read, or the drag would start from a point
  // halfway through it.
  if (rt::Object* root = itemRoot_.Get()) root->CompleteTweens(true);
  marginLock = true;
  downPosition_ = PointerWorld();
  rootPosition_ = itemRoot_.Get() ? itemRoot_.Get()->LocalPosition() : glm::vec3(0);
  Raise(messageScrollBegin_, onScrollBegin);
}

void ScrollView::DragStep() {
  if (!HitsView()) return;
  const glm::vec3 w = PointerWorld();
  currentPosition_ = w;
  glm::vec3 d = (w - downPosition_) * scrollSensitivity_;
  d.z = 0;
  if (d == glm::vec3(0)) return;
  const float dl = glm::length(d);
  // With a margin of 0.2, a drag of 0.1 does nothing and one of 0.3 reports the scroll once and
  // lifts the lock. Until the next press the root then follows even when the finger returns to
  // 0.1.
  if (dl > margin_) {
    if (marginLock) Raise(messageScroll_, onScroll);
    marginLock = false;
  } else if (marginLock) {
    return;
  }
  rt::Object* root = itemRoot_.Get();
  if (items_.empty() || !root) return;
  currentIndex_ = std::min(LastIndex(), currentIndex_);
  if (currentIndex_ < 0) return;
  const glm::vec3 c = ItemLocal(currentIndex_);
  if (items_.size() > 1) {
    // The first and last items have one neighbour each, so it is the target whichever way the drag
    // goes; the sign of f below tells pulling it in from pulling away.
    if (currentIndex_ == 0) {
      targetIndex_ = 1;
    } else if (currentIndex_ == LastIndex()) {
      targetIndex_ = LastIndex() - 1;
    } else {
      const glm::vec3 P = ItemLocal(currentIndex_ - 1) - c, N = ItemLocal(currentIndex_ + 1) - c, u = d / dl;
      const glm::vec3 A = glm::normalize(P) + u, B = glm::normalize(N) + u;
      // The longer sum belongs to the neighbour lying in the direction of the drag, and the
      // opposite one is chosen, since dragging brings in the item from behind. In a list running
      // down, an upward drag gives A length 2 and B length 0, so the next item is the target.
      targetIndex_ = glm::dot(B, B) > glm::dot(A, A) ? currentIndex_ - 1 : currentIndex_ + 1;
    }
  }
  glm::vec3 a{defaultDirection_, 0};
  // With a single item there is no neighbour, so the axis is turned against the drag. f then comes
  // out negative and the item always moves with resistance.
  if (glm::dot(a, d) > 0) a = -a;
  if (currentIndex_ != targetIndex_) a = c - ItemLocal(targetIndex_);
  const float al = glm::length(a);
  if (al <= 0) return;
  float f = glm::dot(a / al, d / dl);
  if (std::abs(f) < kAxisCosine) return;
  if (f < 0) f *= kAgainstAxis;
  // The move is measured from the root's place at the press, not from the last frame, so it does
  // not add up. A drag of 2 straight against the axis gives f -0.5 and shifts the root by 1.
  root->SetLocalPosition(rootPosition_ + (a / al) * f * dl);
  // A drag longer than the gap to the neighbour settles on it at once, raising the scroll and end
  // events in mid-drag. The starting points are then reset, so one long stroke can pass several
  // items.
  if (f > 0 && glm::dot(a, a) < glm::dot(d, d)) {
    SetScrollIndex(targetIndex_, 0);
    downPosition_ = w;
    rootPosition_ = root->LocalPosition();
  }
}

void ScrollView::ReleaseStep() {
  rt::Object* root = itemRoot_.Get();
  if (items_.empty() || !root || currentIndex_ < 0) return;
  int k = currentIndex_;
  const glm::vec3 s = ItemLocal(currentIndex_) - ItemLocal(targetIndex_);
  const glm::vec3 d = (currentPosition_ - downPosition_) * scrollSensitivity_;
  // With items 4 apart and a rate of 0.25, a drag of more than 1 towards the target moves on to
  // it; a shorter one goes back. After a plain tap both indices are equal, s is zero and the
  // current item stays.
  if (glm::dot(d, s) > 0 && glm::length(d) > glm::length(s) * bounceBackRate_) k = targetIndex_;
  float time = 0;
  // The vector is what separates the root from the settled place of item k. A distance of 4 at
  // speed 2 takes sqrt(4) / 2 = 1 second, so longer ways take less than proportionally longer; a
  // speed of 0 or less snaps at once.
  if (bounceBackSpeed_ > 0)
    time = std::sqrt(glm::length(root->LocalPosition() - initPosition_ + ItemLocal(k))) / bounceBackSpeed_;
  SetScrollIndex(k, time);
}
