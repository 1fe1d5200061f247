#pragma once
/// `DeviceScreen`: what the layout components ask of the device beyond the drawable size: its
/// orientation (with the automatic-rotation allowances), the safe rectangle that keeps clear of
/// notches and system bars, and the main camera.
///
/// The desktop window is a portrait rectangle with no cut-outs, so out of the box the orientation
/// is portrait and the safe rectangle is the whole game area. A test (or a device layer) sets other
/// values here; `Reset` returns to the desktop's.
#include <optional>

#include <glm/vec4.hpp>

namespace rt {
class Camera;
}

enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

class DeviceScreen {
 public:
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  /// Under `AutoRotation`: whether turning to `o` (one of the four fixed directions) is allowed.
  static bool AutoRotation(ScreenOrientation o);
  static void SetAutoRotation(ScreenOrientation o, bool allowed);
  static bool AutoRotateToLandscapeLeft() { return AutoRotation(ScreenOrientation::LandscapeLeft); }
  static bool AutoRotateToLandscapeRight() { return AutoRotation(ScreenOrientation::LandscapeRight); }
  static void SetAutoRotateToLandscape(bool left, bool right) {
    SetAutoRotation(ScreenOrientation::LandscapeLeft, left);
    SetAutoRotation(ScreenOrientation::LandscapeRight, right);
  }

  /// The safe rectangle in pixels: x, y of its bottom-left corner (y up), width, height. The whole
  /// screen unless one was set.
  static glm::vec4 SafeRect();
  /// Sets a safe rectangle; nothing goes back to the whole screen.
  static void SetSafeRect(std::optional<glm::vec4> rect);

  /// The first active camera (lowest depth first) whose object is tagged "MainCamera"; null
  /// when there is none.
  static rt::Camera* MainCamera();

  /// Back to the desktop: portrait, every direction allowed to automatic rotation, the whole screen
  /// safe.
  static void Reset();
};
