#pragma once
/// `OrientationObserver`: the game's idea of the screen orientation, portrait or landscape.
///
/// A scene object carries the component; its state is static, so the banner anchors read
/// `Orientation()` and subscribe to `onChange` without finding it. Every frame it compares the
/// orientation the game works in with the one it should be in (`IsPortrate`); when they differ it
/// switches at once, sets the sprite camera's native resolution, waits until the screen really has
/// the new shape and only then tells listeners: `onChange`, then "OnOrientationChanged" to the
/// open screen handlers. Several changes may run at once when the wanted value flips before the
/// screen has settled; each notifies on its own completion.
///
/// The device's rotation lock, read from the companion library at creation and on every focus
/// change, holds the game in portrait while it is on. Where the library is missing (the desktop)
/// or its call fails, the lock reads as off and the game carries on.
#include <functional>
#include <optional>

#include "app/sprites/device_screen.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"

namespace rt {
class Camera;
}

/// What the observer asks of the device and the screens. An empty hook takes the game's own way:
/// no companion library (the lock reads as off), `Scene::SendMessage` to every handler, and the
/// `SpriteCamera` on the main camera.
struct OrientationHooks {
  /// The companion library's `isRotationLock`. Empty, nothing, or an exception: the call failed.
  std::function<std::optional<bool>()> isRotationLock;
  /// `Scene.SendMessage` of "OnOrientationChanged" to the scene's, popups' and overlays' handlers.
  std::function<void(ScreenOrientation)> sendOrientationChanged;
  /// Sets the sprite camera on the main camera (or the one it inherits its settings from) to this
  /// native resolution and recomputes its projection; answers false when there is none.
  std::function<bool(rt::Camera& mainCamera, int width, int height)> setNativeResolution;
};

class OrientationObserver : public rt::Component {
  RT_COMPONENT(OrientationObserver)
 public:
  static constexpr const char* kChangedMessage = "OnOrientationChanged";
  /// The tag that marks the main camera's object.
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr int kPortraitWidth = 640;
  static constexpr int kPortraitHeight = 960;

  static ScreenOrientation Orientation();
  /// Raised once the screen has taken a new orientation, with that orientation.
  static rt::Event<ScreenOrientation>& onChange();
  /// The rotation lock as last read.
  static bool AndroidLock();

  /// Whether the game should be in portrait now: always while the rotation lock is on, else as
  /// the screen's setting and its allowed automatic directions say.
  static bool IsPortrate();
  /// Forbids (true) or allows (false) every automatic direction; allowing also sets the screen to
  /// auto-rotation. Allowing is refused while the rotation lock is on.
  static void OrientationLock(bool isLock);
  /// Sets the main camera's native resolution: 640 x 960 for portrait, 960 x 640 for landscape
  /// left, nothing for any other value. No main camera is a failed assertion; no sprite camera on
  /// it leaves the resolution as it is.
  static void UpdateCamResolution(ScreenOrientation o);

  /// Replaces the hooks; empty ones answer as if the device had nothing to offer.
  static void SetHooks(OrientationHooks hooks);
  /// Back to the state of a fresh start: portrait, lock off, no listeners, default hooks.
  static void Reset();

 protected:
  void Awake() override;
  void Update() override;
  void OnFocus(bool focused) override;

 private:
  void UpdateAndroidScreenLock();
  void SetOrientation(ScreenOrientation o);
  rt::Task CheckOrientationComplete(ScreenOrientation o);
};
