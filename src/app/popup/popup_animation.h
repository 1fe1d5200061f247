#pragma once
/// `PopupAnimation`: slides a popup's body in from one side of the screen and out to a side, with
/// elastic eases; an optional background is switched on at the start of the show and off at the
/// start of the hide. The scene framework plays it around a popup's enter and leave (scene.h).
///
///     - type: PopupAnimation
///       cam: cam
///       target: Body
///       showDirection: UP        # rises into place from below
///       closeDirection: DOWN
///
/// The distance is one screen height for every side. With NONE nothing moves and the animation
/// completes at the sequence's first update. The body's resting place and the screen size are
/// measured once, when the component wakes. Each show or hide stops the one still running, which
/// then never completes.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/popup/popup_direction.h"
#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/tween/ease.h"

namespace rt {
class Camera;
class Object;
}  // namespace rt

class PopupAnimation : public rt::Component, public IAnimationHandler {
  RT_COMPONENT(PopupAnimation)
 public:
  using Action = std::function<void()>;
  static constexpr float timeAdjustment = 0.625f;
  /// The elastic eases' amplitude.
  static constexpr float kAmplitude = 0.8f;

  rt::Task CoShowAnimation() override;
  rt::Task CoHideAnimation() override;
  /// Starts the show; `onComplete` (may be empty) runs when it is done.
  void AnimateShow(Action onComplete);
  void AnimateClose(Action onComplete);

  /// The visible width and height in world units of the camera.
  glm::vec2 GetScreenSize() const;
  /// One of the four sides, at random, one screen height or width away.
  glm::vec3 GetRandomDestination() const;

  rt::Camera* Cam() const { return cam_.Get(); }
  void SetCam(rt::Camera* cam) { cam_ = cam; }
  rt::Object* Target() const { return target_.Get(); }
  void SetTarget(rt::Object* target) { target_ = target; }
  rt::Object* BG() const { return bg_.Get(); }
  void SetBG(rt::Object* bg) { bg_ = bg; }
  DIRECTION ShowDirection() const { return showDirection_; }
  void SetShowDirection(DIRECTION d) { showDirection_ = d; }
  DIRECTION CloseDirection() const { return closeDirection_; }
  void SetCloseDirection(DIRECTION d) { closeDirection_ = d; }
  float ShowDuration() const { return showDuration_; }
  void SetShowDuration(float s) { showDuration_ = s; }
  float CloseDuration() const { return closeDuration_; }
  void SetCloseDuration(float s) { closeDuration_ = s; }
  rt::Ease ShowEase() const { return showEase_; }
  void SetShowEase(rt::Ease e) { showEase_ = e; }
  rt::Ease CloseEase() const { return closeEase_; }
  void SetCloseEase(rt::Ease e) { closeEase_ = e; }
  float AdjustedShowTime() const { return showDuration_ * timeAdjustment; }
  float AdjustedCloseTime() const { return closeDuration_ + closeDuration_ * timeAdjustment; }
  const glm::vec3& OriginalPos() const { return originalPos_; }
  const glm::vec2& ScreenSize() const { return screenSize_; }

 protected:
  void Awake() override;

 private:
  glm::vec3 Offset(DIRECTION d, bool entering) const;

  rt::Ref<rt::Camera> cam_;
  rt::Ref<rt::Object> target_;
  rt::Ref<rt::Object> bg_;
  DIRECTION showDirection_ = DIRECTION::NONE;
  DIRECTION closeDirection_ = DIRECTION::NONE;
  float showDuration_ = 0.7f;
  float closeDuration_ = 0.3f;
  rt::Ease showEase_ = rt::Ease::OutElastic;
  rt::Ease closeEase_ = rt::Ease::InElastic;
  std::vector<glm::vec3> directions_{{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
  glm::vec3 originalPos_{0};
  glm::vec2 screenSize_{0};
};
