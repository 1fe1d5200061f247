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

#include "app/popup/popup_animation_base.h"
#include "app/popup/popup_direction.h"

namespace rt {
class Camera;
class Object;
}  // namespace rt

class PopupAnimation : public PopupAnimationBase {
  RT_COMPONENT(PopupAnimation)
 public:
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
  DIRECTION ShowDirection() const { return showDirection_; }
  void SetShowDirection(DIRECTION d) { showDirection_ = d; }
  DIRECTION CloseDirection() const { return closeDirection_; }
  void SetCloseDirection(DIRECTION d) { closeDirection_ = d; }
  const glm::vec3& OriginalPos() const { return originalPos_; }
  const glm::vec2& ScreenSize() const { return screenSize_; }

 protected:
  void Awake() override;

 private:
  glm::vec3 Offset(DIRECTION d, bool entering) const;

  rt::Ref<rt::Camera> cam_;
  DIRECTION showDirection_ = DIRECTION::NONE;
  DIRECTION closeDirection_ = DIRECTION::NONE;
  std::vector<glm::vec3> directions_{{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
  glm::vec3 originalPos_{0};
  glm::vec2 screenSize_{0};
};
