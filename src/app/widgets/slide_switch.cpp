/*
 * Slides a handle between the two ends of a back plate and keeps the on/off state in `isOn_`. The
 * UI item's down and up events begin and end a press; in between, Update compares the pointer with
 * the switch's centre and writes the state through SetIsOn, while a tap arrives through Switch.
 * Both ways lead to AnimateSwitchHandler, whose tween hands over to RestHandle when it lands. The
 * stretch of the handle is a separate task on the sprite's size, so it can run during a slide.
 * InitData has to measure the parts first, since the slide's ends and the stretch's sizes come
 * from it.
 */
#include "app/widgets/slide_switch.h"

#include <cmath>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sprites/spr_sliced_sprite.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/bounds.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/tween/tween_engine.h"
#include "runtime/ui/ui_item.h"

RT_DESCRIBE(SlideSwitch, rt::Component) {
  d.Field("uiItem", &SlideSwitch::uiItem_);
  d.Field("canButtonBeHeldDown", &SlideSwitch::canButtonBeHeldDown_);
  d.Field("useOnReleaseInsteadOfOnUp", &SlideSwitch::useOnReleaseInsteadOfOnUp_);
  d.Field("bgFront", &SlideSwitch::bgFront_);
  d.Field("bgBack", &SlideSwitch::bgBack_);
  d.Field("handler", &SlideSwitch::handler_);
  d.Field("bgBackOffColor", &SlideSwitch::bgBackOffColor_);
  d.Field("bgBackOnColor", &SlideSwitch::bgBackOnColor_);
  d.Field("showOffScaleTween", &SlideSwitch::showOffScaleTween_);
  d.Field("useOnOverlay", &SlideSwitch::useOnOverlay_);
  d.Field("handlerMovingTweenSec", &SlideSwitch::handlerMovingTweenSec_);
  d.Field("handlerOffsetX", &SlideSwitch::handlerOffsetX_);
  d.Field("handlerScaleTweenSec", &SlideSwitch::handlerScaleTweenSec_);
  d.Message("Switch", &SlideSwitch::Switch);
}

namespace {

constexpr float kFrontPlateSeconds = 0.3f;
constexpr float kWideStretch = 1.2f;

/// The camera nearest the viewer whose view holds the object: for a switch on no screen of the
/// scene framework.
rt::Camera* CameraSeeing(const rt::Object& o) {
  auto cameras = rt::Camera::AllByDepth();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    rt::Camera* c = *it;
    // The layer is checked to be within 0 to 31 before the shift, because shifting a 32-bit mask
    // further is undefined. Cameras that draw into a target are passed over.
    if (c->Target() || o.Layer() < 0 || o.Layer() >= 32 || !((c->CullingMask() >> o.Layer()) & 1u)) continue;
    // The object's position alone is tested, so a switch whose centre is outside the view does not
    // count even if an edge of it shows.
    if (c->WorldRect().Contains(o.Position())) return c;
  }
  return nullptr;
}

/// The width of a renderer's box grown from its object's position, as the render bound of the
/// object alone measures it; read from the renderer itself, so that it answers before the parts
/// are active.
float RenderWidth(const rt::Renderer& r) {
  rt::Bounds b{r.Obj().Position(), glm::vec3(0)};
  b.Encapsulate(r.WorldBounds());
  return b.size.x;
}

rt::UiItem* ItemOf(SprSlicedSprite* handle) { return handle ? handle->Obj().Get<rt::UiItem>() : nullptr; }

}  // namespace

// The order matters: InitData measures the new handle before OnEnable writes `handlerSmallSize_`
// to it, otherwise the new handle would get the old one's size.
void SlideSwitch::SetParts(rt::SpriteRenderer* bgFront, rt::SpriteRenderer* bgBack, SprSlicedSprite* handler,
                           rt::UiItem* uiItem) {
  const bool live = IsActiveAndEnabled();
  if (live) OnDisable();
  bgFront_ = bgFront;
  bgBack_ = bgBack;
  handler_ = handler;
  uiItem_ = uiItem;
  InitData();
  if (live) OnEnable();
}

void SlideSwitch::Awake() { InitData(); }

// Without a handle or a back plate the earlier measures stay as they are. The handle should be at
// its rest size when this runs, because its current size is stored as the rest size.
void SlideSwitch::InitData() {
  SprSlicedSprite* handle = handler_.Get();
  rt::SpriteRenderer* back = bgBack_.Get();
  if (!handle || !back) return;
  const float a = RenderWidth(*handle);
  const float b = RenderWidth(*back);
  handlerPos_ = handle->Obj().LocalPosition();
  // With a back plate 3 wide, a handle 1 wide and an offset of 0.1, the slide ends at 3 - 2 - 0.2
  // = 0.8 and the rest place is 3 - 1 - 0.1 = 1.9. The sign of the offset counts in the rest place
  // but not here.
  handlerWidePosX_ = b - 2 * a - 2 * std::abs(handlerOffsetX_);
  handlerSmallPosX_ = b - a - handlerOffsetX_;
  if (rt::SpriteRenderer* front = bgFront_.Get()) front->Obj().SetActive(showOffScaleTween_);
  handlerSmallSize_ = handle->Size();
  // The stretch is in width alone: a handle of 2 by 1 becomes 2.4 by 1.
  handlerWideSize_ = {handlerSmallSize_.x * kWideStretch, handlerSmallSize_.y};
  tweenTargetScale_ = tweenStartingScale_ = handlerSmallSize_;
}

void SlideSwitch::OnEnable() {
  if (rt::UiItem* item = uiItem_.Get()) {
    // The item and the choice of event are remembered, so that OnDisable unsubscribes from the
    // same places even if `uiItem_` or the release setting changes in the meantime.
    listened_ = item;
    downListener_ = item->onDown.Subscribe(this, [this](rt::UiItem&) { ButtonDown(); });
    if (canButtonBeHeldDown_) {
      upOnRelease_ = useOnReleaseInsteadOfOnUp_;
      auto& up = upOnRelease_ ? item->onRelease : item->onUp;
      upListener_ = up.Subscribe(this, [this](rt::UiItem&) { ButtonUp(); });
    }
  }
  // A press cut short by disabling may have left the flag set and the handle stretched; both start
  // afresh here.
  internalTweenInProgress_ = false;
  tweenTimeElapsed_ = 0;
  if (handler_.Get()) SetHandleSize(handlerSmallSize_);
}

void SlideSwitch::OnDisable() {
  if (rt::UiItem* item = listened_.Get()) {
    item->onDown.Unsubscribe(downListener_);
    if (upListener_) (upOnRelease_ ? item->onRelease : item->onUp).Unsubscribe(upListener_);
  }
  listened_ = nullptr;
  // An id of 0 stands for no listener, which is how OnDisable knows whether an up listener was
  // added.
  downListener_ = upListener_ = 0;
}

void SlideSwitch::Start() { ChooseCamera(); }

void SlideSwitch::ChooseCamera() {
  if (useOnOverlay_) {
    rt::Camera* overlay = Scene::TopOverlayCamera();
    Kestrune::Diagnostics::Debugger::Assert(overlay != nullptr, "You don't have Overlay Camera.");
    // A missing overlay leaves `cam_` empty here without trying the other cameras; GetSwitchState
    // chooses again on its next call.
    cam_ = overlay;
    return;
  }
  if (Scene::CurrentPopup()) {
    cam_ = Scene::PopupCamera();
  } else if (Scene::CurrentScene()) {
    cam_ = Scene::SceneCamera();
  }
  if (cam_.Empty()) cam_ = CameraSeeing(Obj());
}

void SlideSwitch::Update() { TrackingTouchForSwitch(); }

void SlideSwitch::SetIsOn(bool on) {
  // A write dropped during a slide is not lost to a drag: while the press lasts, Update asks for
  // the side each frame and tries again once the slide has ended.
  if (tweener_.IsPlaying() || on == isOn_) return;
  isOn_ = on;
  AnimateSwitchHandler(on);
}

void SlideSwitch::Switch() {
  isOn_ = !isOn_;
  AnimateSwitchHandler(isOn_);
}

void SlideSwitch::InitWithOnState(bool enable) {
  // A slide still running would drop the write below and leave the opposite state.
  tweener_.Complete();
  // The state is first set to the opposite, because SetIsOn ignores a value that is already
  // current and the handle would then not be placed.
  isOn_ = !enable;
  SetIsOn(enable);
  AnimateBgFrontToDownSize(enable);
  // Completing the new slide runs its end callback, which puts the handle at rest. The id is
  // shared, so slides of other switches that are under way finish here too.
  rt::TweenEngine::Complete(kSlideTweenId);
}

void SlideSwitch::AnimateSwitchHandler(bool on) {
  SprSlicedSprite* handle = handler_.Get();
  // Without a handle the back plate's colour is not changed either, though the caller has already
  // stored the new state.
  if (!handle) return;
  rt::Object* h = &handle->Obj();
  // The slide moves x alone, between plus and minus `handlerWidePosX_`; y and z keep the values
  // measured in InitData.
  const glm::vec3 target{on ? handlerWidePosX_ : -handlerWidePosX_, handlerPos_.y, handlerPos_.z};
  tweener_ =
      rt::tween::To([h] { return h->LocalPosition(); }, [h](const glm::vec3& p) { h->SetLocalPosition(p); },
                    target, handlerMovingTweenSec_, h)
          .SetId(kSlideTweenId)
          .SetEase(rt::Ease::InOutQuad)
          .OnStart([this] { FixHandlerColliderBounds(); })
          .OnComplete([this, on] {
            RestHandle(on);
            FixHandlerColliderBounds();
          });
  if (rt::SpriteRenderer* back = bgBack_.Get())
    rt::tween::To([back] { return back->GetColor(); }, [back](const rt::Color& c) { back->SetColor(c); },
                  on ? bgBackOnColor_ : bgBackOffColor_, ANIMATION_SEC, back)
        .SetEase(rt::Ease::InOutQuad);
}

void SlideSwitch::RestHandle(bool on) {
  SprSlicedSprite* handle = handler_.Get();
  if (!handle) return;
  // The anchor and the position change together, since either alone would make the drawn handle
  // jump. With the handle held by its outer end, a later stretch grows towards the middle of the
  // switch.
  handle->SetAnchor(on ? anchorMR : anchorML);
  handle->Obj().SetLocalPosition({on ? handlerSmallPosX_ : -handlerSmallPosX_, handlerPos_.y, handlerPos_.z});
}

void SlideSwitch::AnimateBgFrontToDownSize(bool state) {
  if (!showOffScaleTween_) return;
  if (rt::SpriteRenderer* front = bgFront_.Get())
    front->Obj().ScaleTo(state ? glm::vec3(0) : glm::vec3(1), kFrontPlateSeconds).SetEase(rt::Ease::OutQuad);
}

void SlideSwitch::FixHandlerColliderBounds() {
  SprSlicedSprite* handle = handler_.Get();
  if (!handle) return;
  if (auto* box = handle->Obj().Get<rt::BoxCollider>()) {
    // A handle anchored by one end is drawn to one side of its object, so the box's centre is
    // moved by the offset between the two to stay under the picture.
    glm::vec3 c = handle->WorldBounds().center - handle->Obj().Position();
    box->SetCenter({c.x, c.y});
  }
}

glm::vec2 SlideSwitch::HandleSize() const { return handler_.Get() ? handler_.Get()->Size() : glm::vec2(0); }

void SlideSwitch::SetHandleSize(const glm::vec2& size) {
  if (SprSlicedSprite* handle = handler_.Get()) handle->SetSize(size);
}

void SlideSwitch::ButtonDown() {
  isPressed_ = true;
  // The running task reads `scaleTweenSec_` each frame, so a press and a release can each set
  // their own duration for it.
  scaleTweenSec_ = handlerScaleTweenSec_;
  if (scaleTweenSec_ <= 0) {
    SetHandleSize(handlerWideSize_);
    if (!canButtonBeHeldDown_) {  // nothing follows the release: back at once, and the press is over
      SetHandleSize(handlerSmallSize_);
      EndPress();
    }
  } else {
    // The handle goes back to its rest size first, so that a press during the previous shrink
    // starts from there and the next lines read that size as the start.
    SetHandleSize(handlerSmallSize_);
    tweenTargetScale_ = handlerWideSize_;
    tweenStartingScale_ = HandleSize();
    // If the task is still in the shrink of an earlier press, clearing this makes it treat the new
    // stretch as a first pass and shrink again afterwards.
    shrinkingBack_ = false;
    StartScaleTween();
  }
  AnimateBgFrontToDownSize(true);
}

void SlideSwitch::ButtonUp() {
  isPressed_ = false;
  // Clearing the start point makes the next press record its own; a stale one could count as a
  // drag at once.
  startTouchPos_ = OUTOFSCREEN_POS;
  FixHandlerColliderBounds();
  // Gives back the message target that a drag took away in GetSwitchState, so that the next tap
  // reaches the switch again.
  if (rt::UiItem* item = ItemOf(handler_.Get())) item->SetMessageTarget(&Obj());
  // The way back takes eight times as long as the stretch: 0.05 s down gives 0.4 s up.
  scaleTweenSec_ = handlerScaleTweenSec_ * SCALE_UP_TWEEN_MULTIPLE;
  if (scaleTweenSec_ <= 0) {
    SetHandleSize(handlerSmallSize_);
    RestHandle(isOn_);
  } else {
    tweenTargetScale_ = handlerSmallSize_;
    tweenStartingScale_ = HandleSize();
    StartScaleTween();
  }
  if (!isOn_) AnimateBgFrontToDownSize(false);
}

void SlideSwitch::EndPress() {
  isPressed_ = false;
  startTouchPos_ = OUTOFSCREEN_POS;
  FixHandlerColliderBounds();
  if (rt::UiItem* item = ItemOf(handler_.Get())) item->SetMessageTarget(&Obj());
  if (!isOn_) AnimateBgFrontToDownSize(false);
}

void SlideSwitch::StartScaleTween() {
  // The elapsed time runs on when the ends are replaced: a release 0.02 s into a 0.05 s stretch
  // continues at 0.02 / 0.4, or 5% of the way back. Testing the task as well as the flag lets a
  // new one start when the flag outlived its task.
  if (internalTweenInProgress_ && scaleTask_.IsRunning()) return;  // it takes the new ends over
  // Set before the task starts, because the task clears the flag itself when it is done.
  internalTweenInProgress_ = true;
  scaleTask_ = StartTask(ScaleTween());
}

rt::Task SlideSwitch::ScaleTween() {
  for (;;) {
    tweenTimeElapsed_ = 0;
    // With the default 0.05 s and frames of 0.02 s the fractions are 0, 0.4 and 0.8, and the line
    // after the loop sets the exact target. A duration of 0 or less skips the loop, so nothing is
    // divided by zero.
    while (tweenTimeElapsed_ < scaleTweenSec_) {
      const float t = tweenTimeElapsed_ / scaleTweenSec_;
      SetHandleSize(tweenStartingScale_ + (tweenTargetScale_ - tweenStartingScale_) * t);
      co_await rt::NextFrame();
      // Unscaled time keeps the stretch at its own speed whatever the game's time scale is.
      tweenTimeElapsed_ += rt::time::UnscaledDelta();
    }
    SetHandleSize(tweenTargetScale_);
    internalTweenInProgress_ = false;
    if (canButtonBeHeldDown_) co_return;
    // Nothing follows the release: shrink back once, then the press is over.
    if (shrinkingBack_ || scaleTweenSec_ <= 0) {
      shrinkingBack_ = false;
      EndPress();
      co_return;
    }
    shrinkingBack_ = true;
    tweenStartingScale_ = HandleSize();
    tweenTargetScale_ = handlerSmallSize_;
    internalTweenInProgress_ = true;
  }
}

void SlideSwitch::TrackingTouchForSwitch() {
  if (!isPressed_) return;
  SWITCH_STATE s = GetSwitchState();
  if (isOn_ && s == SWITCH_STATE::OFF) SetIsOn(false);
  if (!isOn_ && s == SWITCH_STATE::ON) SetIsOn(true);
}

SlideSwitch::SWITCH_STATE SlideSwitch::GetSwitchState() {
  if (cam_.Empty()) ChooseCamera();
  rt::Camera* cam = cam_.Get();
  if (!cam) return SWITCH_STATE::NOTHING;
  const glm::vec3 w = cam->ScreenToWorld(rt::Input::PointerPosition());
  // The start point is taken at the first call after a press, not in ButtonDown, so calling this
  // has a side effect.
  if (startTouchPos_ == OUTOFSCREEN_POS) startTouchPos_ = w;
  // Distance decides whether it is a drag, and the side of the centre decides the state. With the
  // centre at x = 2 and a start at 1.0, a finger at 1.2 gives NOTHING and one at 1.4 gives OFF,
  // although it moved right.
  if (std::abs(w.x - startTouchPos_.x) <= kDragThreshold) return SWITCH_STATE::NOTHING;
  const float x0 = Obj().Position().x;
  SWITCH_STATE s = w.x > x0 ? SWITCH_STATE::ON : w.x < x0 ? SWITCH_STATE::OFF : SWITCH_STATE::NOTHING;
  // The target is dropped even when the side matches the current state; otherwise the lift would
  // arrive as a tap and flip the switch.
  if (s != SWITCH_STATE::NOTHING)
    if (rt::UiItem* item = ItemOf(handler_.Get())) item->SetMessageTarget(nullptr);
  return s;
}
