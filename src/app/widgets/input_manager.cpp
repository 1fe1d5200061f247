/*
 * Turns the runtime's polled pointer and Escape key into events, which live in one function-local
 * struct shared by listeners and instances alike. In each frame the pointer step runs before the
 * back key check, and both are skipped while the time scale is zero or less. buttonDown_ pairs the
 * events: an up, press or drag is raised only after a down that this instance has raised.
 */
#include "app/widgets/input_manager.h"

#include "runtime/core/describe.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"

RT_DESCRIBE(InputManager, rt::Component) {}

namespace {

struct Statics {
  InputManager::PointerEvent down, up, press, drag;
  rt::Event<> escape;
};

Statics& Events() {
  static Statics s;
  return s;
}

glm::vec3 Pointer() {
  glm::vec2 p = rt::Input::PointerPosition();
  return {p.x, p.y, 0};
}

/// A finger is on the glass: down now, held, or lifting in this frame.
bool AnyTouch() { return rt::Input::IsHeld() || rt::Input::WasPressed() || rt::Input::WasReleased(); }

}  // namespace

InputManager::PointerEvent& InputManager::onMouseDown() { return Events().down; }
InputManager::PointerEvent& InputManager::onMouseUp() { return Events().up; }
InputManager::PointerEvent& InputManager::onMousePress() { return Events().press; }
InputManager::PointerEvent& InputManager::onMouseDrag() { return Events().drag; }
rt::Event<>& InputManager::onEscape() { return Events().escape; }

void InputManager::ResetStatics() {
  Events().down.Clear();
  Events().up.Clear();
  Events().press.Clear();
  Events().drag.Clear();
  Events().escape.Clear();
  timeEscapeInterval = 0.6f;
}

void InputManager::Update() {
  if (rt::time::Scale() <= 0) return;
  PointerStep();
  if (CheckAndroidEscapeKeyState()) onEscape().Raise();
}

// A tap that begins and ends within one frame raises down and then up but no press, because the
// release step clears buttonDown_ before the held step tests it.
void InputManager::PointerStep() {
  if (!AnyTouch()) return;
  const glm::vec3 prev = mousePosition_;
  if (rt::Input::WasPressed() && !buttonDown_) {
    buttonDown_ = true;
    mousePosition_ = Pointer();
    onMouseDown().Raise(mousePosition_);
  }
  if (rt::Input::WasReleased() && buttonDown_) {
    buttonDown_ = false;
    mousePosition_ = Pointer();
    onMouseUp().Raise(mousePosition_);
  }
  if (rt::Input::IsHeld() && buttonDown_) {
    onMousePress().Raise(mousePosition_);
    mousePosition_ = Pointer();
    if (prev != Pointer()) onMouseDrag().Raise(mousePosition_);
  }
}

bool InputManager::CheckAndroidEscapeKeyState() {
  if (!rt::Input::WasKeyReleased(rt::Key::Escape)) return false;
  // After a release accepted at 10.0 s, with the interval at 0.6, one at 10.5 is dropped and one
  // at 10.7 passes. A dropped release leaves timeEscape_ alone, so it does not prolong the wait.
  if (rt::time::Now() - timeEscape_ <= timeEscapeInterval) return false;
  timeEscape_ = rt::time::Now();
  return true;
}

void InputManager::ResetAndroidEscapeKeyState() { timeEscape_ = rt::time::Now(); }
