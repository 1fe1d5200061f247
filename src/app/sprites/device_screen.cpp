#include "app/sprites/device_screen.h"

#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

struct DeviceState {
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool rotateLeft = false, rotateRight = false;
  std::optional<glm::vec4> safeRect;
};

DeviceState& State() {
  static DeviceState s;
  return s;
}

}  // namespace

ScreenOrientation DeviceScreen::Orientation() { return State().orientation; }
void DeviceScreen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }
bool DeviceScreen::AutoRotateToLandscapeLeft() { return State().rotateLeft; }
bool DeviceScreen::AutoRotateToLandscapeRight() { return State().rotateRight; }

void DeviceScreen::SetAutoRotateToLandscape(bool left, bool right) {
  State().rotateLeft = left;
  State().rotateRight = right;
}

glm::vec4 DeviceScreen::SafeRect() {
  if (State().safeRect) return *State().safeRect;
  return {0, 0, static_cast<float>(rt::Screen::Width()), static_cast<float>(rt::Screen::Height())};
}

void DeviceScreen::SetSafeRect(std::optional<glm::vec4> rect) { State().safeRect = rect; }

rt::Camera* DeviceScreen::MainCamera() {
  for (rt::Camera* c : rt::Camera::AllByDepth())
    if (c->Obj().Tag() == kMainCameraTag) return c;
  return nullptr;
}

void DeviceScreen::Reset() { State() = DeviceState{}; }
