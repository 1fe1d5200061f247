/*
 * Answers layout questions from one shared state, created on first use, and from live readings of
 * the screen size and the active cameras. Setters write that state directly and a reset replaces
 * it whole with the defaults, so a value set by one caller is seen by all the others.
 */
#include "app/sprites/device_screen.h"

#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// A direction's place in this list is its slot in `autoRotation`. `Unknown` and `AutoRotation`
// have no slot: reading them gives false and setting them does nothing.
constexpr ScreenOrientation kFixedDirections[4] = {
    ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown, ScreenOrientation::LandscapeLeft,
    ScreenOrientation::LandscapeRight};

struct DeviceState {
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool autoRotation[4] = {true, true, true, true};
  std::optional<glm::vec4> safeRect;
};

DeviceState& State() {
  static DeviceState s;
  return s;
}

}  // namespace

ScreenOrientation DeviceScreen::Orientation() { return State().orientation; }
void DeviceScreen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }
bool DeviceScreen::AutoRotation(ScreenOrientation o) {
  for (int i = 0; i < 4; ++i)
    if (kFixedDirections[i] == o) return State().autoRotation[i];
  return false;
}

void DeviceScreen::SetAutoRotation(ScreenOrientation o, bool allowed) {
  for (int i = 0; i < 4; ++i)
    if (kFixedDirections[i] == o) State().autoRotation[i] = allowed;
}

glm::vec4 DeviceScreen::SafeRect() {
  if (State().safeRect) return *State().safeRect;
  // The size is read anew on each call, not stored in the state.
  return {0, 0, static_cast<float>(rt::Screen::Width()), static_cast<float>(rt::Screen::Height())};
}

void DeviceScreen::SetSafeRect(std::optional<glm::vec4> rect) { State().safeRect = rect; }

rt::Camera* DeviceScreen::MainCamera() {
  for (rt::Camera* c : rt::Camera::AllByDepth())
    if (c->Obj().Tag() == kMainCameraTag) return c;
  return nullptr;
}

void DeviceScreen::Reset() { State() = DeviceState{}; }
