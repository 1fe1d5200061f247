#pragma once
/// `SlideSwitch`: an on/off slide switch of sprites.
///
/// A back plate tinted with the on or off colour, a front plate that shrinks away while the switch
/// is pressed or on, and a handle that slides from one end to the other. The switch follows a UI
/// item (`uiItem`, usually the handle's own): its down stretches the handle and shrinks the front
/// plate; its release (or its up, when `useOnReleaseInsteadOfOnUp` is off) puts the handle back to
/// its rest size and place and the front plate back when off. While pressed, a finger more than
/// 0.3 world units from where it first moved sets the state by the side of the switch's centre it
/// is on. A tap on the handle reaches the switch as the handle item's click message (the scene
/// binds it to `Switch`); once a drag has set the state the handle's item loses its message target
/// until the release, so the lift sends no tap.
///
/// The handle is a `SprSlicedSprite` that rests anchored by its middle-left end when off and its
/// middle-right end when on. Its slide is a tween with the id "slideSwitch" (shared by every switch);
/// state writes during a slide are dropped. Without a UI item the switch reacts only to `SetIsOn`,
/// `Switch` and `InitWithOnState`.
///
/// The camera that turns the pointer into the world is the top overlay's (`useOnOverlay`; a
/// failed assertion without one), else the open popup's, else the current scene's, else the
/// nearest camera that sees the switch.
///
/// With `canButtonBeHeldDown` off the release is not followed: the handle stretches, shrinks back
/// once by itself and the press then ends as a release would end it.
#include "app/sprites/spr_sprite_geom_gen.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rt {
class Camera;
class SpriteRenderer;
class UiItem;
}  // namespace rt
class SprSlicedSprite;

class SlideSwitch : public rt::Component {
  RT_COMPONENT(SlideSwitch)
 public:
  enum class SWITCH_STATE : int { NOTHING = 0, ON = 1, OFF = 2 };

  static constexpr float SCALE_UP_TWEEN_MULTIPLE = 8.0f;
  static constexpr float ANIMATION_SEC = 0.15f;
  static constexpr glm::vec3 OUTOFSCREEN_POS{-9999, -9999, -9999};
  /// How far, in world units, the finger must move before a drag sets the state.
  static constexpr float kDragThreshold = 0.3f;
  static constexpr const char* kSlideTweenId = "slideSwitch";
  /// The handle's anchors at rest: by its left end when off, by its right end when on.
  static constexpr SprAnchor anchorML = SprAnchor::MiddleLeft;
  static constexpr SprAnchor anchorMR = SprAnchor::MiddleRight;

  bool IsOn() const { return isOn_; }
  /// Ignored while the handle slides and when `on` is the state; otherwise stores it and slides.
  void SetIsOn(bool on);
  /// Flips the state and slides, whatever runs.
  void Switch();
  /// Shows `enable` without the slide: a slide still running is finished first, then the handle
  /// stands at its rest place at once, while the back plate's colour and the front plate follow in
  /// their own time.
  void InitWithOnState(bool enable);
  bool UseOnReleaseInsteadOfOnUp() const { return useOnReleaseInsteadOfOnUp_; }
  void InternalSetUseOnReleaseInsteadOfOnUp(bool use) { useOnReleaseInsteadOfOnUp_ = use; }
  bool IsPressed() const { return isPressed_; }

  void ButtonDown();
  void ButtonUp();
  /// Which side of the switch the finger is on, NOTHING until it moved far enough.
  SWITCH_STATE GetSwitchState();

  // Scene set-up, for code that builds a switch (a live switch follows the new item at once).
  void SetParts(rt::SpriteRenderer* bgFront, rt::SpriteRenderer* bgBack, SprSlicedSprite* handler,
                rt::UiItem* uiItem);
  void SetCanButtonBeHeldDown(bool can) { canButtonBeHeldDown_ = can; }
  void SetHandlerScaleTweenSec(float seconds) { handlerScaleTweenSec_ = seconds; }
  void SetUseOnOverlay(bool use) { useOnOverlay_ = use; }
  float HandlerWidePosX() const { return handlerWidePosX_; }
  float HandlerSmallPosX() const { return handlerSmallPosX_; }
  const glm::vec2& HandlerSmallSize() const { return handlerSmallSize_; }
  const glm::vec2& HandlerWideSize() const { return handlerWideSize_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void InitData();
  void ChooseCamera();
  void TrackingTouchForSwitch();
  void AnimateSwitchHandler(bool on);
  void AnimateBgFrontToDownSize(bool state);
  void FixHandlerColliderBounds();
  /// The handle at rest on its side: anchored at its end, at the rest place.
  void RestHandle(bool on);
  void StartScaleTween();
  rt::Task ScaleTween();
  /// What the release does apart from the handle's size: the front plate, the tap message.
  void EndPress();
  glm::vec2 HandleSize() const;
  void SetHandleSize(const glm::vec2& size);

  rt::Ref<rt::UiItem> uiItem_;
  bool canButtonBeHeldDown_ = true;
  bool useOnReleaseInsteadOfOnUp_ = true;
  rt::Ref<rt::SpriteRenderer> bgFront_;
  rt::Ref<rt::SpriteRenderer> bgBack_;
  rt::Ref<SprSlicedSprite> handler_;
  rt::Color bgBackOffColor_{0.5f, 0.5f, 0.5f, 1};
  rt::Color bgBackOnColor_{76 / 255.0f, 215 / 255.0f, 100 / 255.0f, 1};
  bool showOffScaleTween_ = true;
  bool useOnOverlay_ = false;
  float handlerMovingTweenSec_ = 0.2f;
  float handlerOffsetX_ = 0.1f;
  float handlerScaleTweenSec_ = 0.05f;

  bool isOn_ = false;
  bool isPressed_ = false;
  rt::Ref<rt::Camera> cam_;
  glm::vec3 handlerPos_{0};
  float handlerWidePosX_ = 0, handlerSmallPosX_ = 0;
  glm::vec2 handlerSmallSize_{0}, handlerWideSize_{0};
  glm::vec2 tweenStartingScale_{0}, tweenTargetScale_{0};
  float tweenTimeElapsed_ = 0;
  bool internalTweenInProgress_ = false;
  bool shrinkingBack_ = false;
  float scaleTweenSec_ = 0.05f;  // the duration of the running stretch
  glm::vec3 startTouchPos_ = OUTOFSCREEN_POS;
  rt::Tween tweener_;
  rt::TaskHandle scaleTask_;
  int downListener_ = 0, upListener_ = 0;
  bool upOnRelease_ = true;       // which of the item's events the up listener is on
  rt::Ref<rt::UiItem> listened_;  // the item the listeners were added to
};
