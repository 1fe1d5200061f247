#pragma once
/// `InputManager`: the finger as four plain events, and a back key that ignores quick repeats.
///
/// Once a frame, while game time runs, the manager raises `onMouseDown` and `onMouseUp` when the
/// finger goes down or lifts, and, while it is held, `onMousePress` with the position last reported
/// and then `onMouseDrag` with the new one when the pointer moved. Positions are the pointer's
/// pixels in the game area (z = 0). A release of the back key (Escape) raises `onEscape`, unless
/// it comes within `timeEscapeInterval` seconds of game time after the last one accepted. A
/// paused game (time scale 0) raises nothing at all.
///
/// The events are static and outlive any manager; listeners keep their subscriptions and drop
/// them when they go. `ResetStatics` clears them, for a test that boots a fresh game.
#include <glm/vec3.hpp>

#include "app/singleton.h"
#include "runtime/core/event.h"

class InputManager : public SingletonComponent<InputManager> {
  RT_COMPONENT(InputManager)
 public:
  using PointerEvent = rt::Event<glm::vec3>;

  static PointerEvent& onMouseDown();
  static PointerEvent& onMouseUp();
  static PointerEvent& onMousePress();
  static PointerEvent& onMouseDrag();
  static rt::Event<>& onEscape();
  /// Seconds of game time within which a second back key is dropped.
  static inline float timeEscapeInterval = 0.6f;
  /// Forgets every listener and restores the interval.
  static void ResetStatics();

  /// True when the back key was released this frame, long enough after the last one accepted;
  /// it then becomes the last one accepted.
  bool CheckAndroidEscapeKeyState();
  /// Counts now as the last back key, so a press within the interval is dropped.
  void ResetAndroidEscapeKeyState();

  const glm::vec3& MousePosition() const { return mousePosition_; }

 protected:
  void Update() override;

 private:
  void PointerStep();

  bool buttonDown_ = false;
  glm::vec3 mousePosition_{0, 0, 0};
  double timeEscape_ = 0;
};
