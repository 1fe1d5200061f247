/*
 * Keeps one static state (orientation, rotation lock, listeners, hooks) and brings the camera's
 * resolution and the listeners into line with it. Update polls for the wanted orientation; a
 * difference goes through SetOrientation, which records the new value and starts a task that sets
 * the resolution, waits for the screen and then notifies. The rotation lock enters the same path
 * from Awake and OnFocus, and while it is on it overrides whatever the screen's settings say.
 */
#include "app/widgets/orientation_observer.h"

#include <array>
#include <exception>

#include "app/debugger.h"
#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/sprites/sprite_camera.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace {

constexpr std::array kFixedDirections = {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                                         ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight};

struct ObserverState {
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool androidLock = false;
  rt::Event<ScreenOrientation> onChange;
  OrientationHooks hooks;
};

// The state is built on first use, so other static code may call in here without depending on
// initialization order.
ObserverState& State() {
  static ObserverState s;
  return s;
}

/// The answer of the companion library, or nothing when the call failed in any way.
std::optional<bool> AskRotationLock() {
  const auto& ask = State().hooks.isRotationLock;
  if (!ask) return std::nullopt;
  try {
    return ask();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

rt::Camera* MainCamera() {
  // When several cameras carry the tag, the first one in depth order wins.
  for (rt::Camera* camera : rt::Camera::AllByDepth())
    if (camera->Obj().Tag() == OrientationObserver::kMainCameraTag) return camera;
  return nullptr;
}

// The sprite camera on the main camera, or the one it inherits from, takes the resolution; the
// screens' stretchers and anchors read it from there on their next refresh.
bool SetSpriteCameraResolution(rt::Camera& mainCamera, int width, int height) {
  auto* sprites = mainCamera.Obj().Get<SpriteCamera>();
  if (!sprites) return false;
  sprites->Config().SetNativeResolution({static_cast<float>(width), static_cast<float>(height)});
  return true;
}

void SendToHandlers(ScreenOrientation o) {
  Scene::SendMessage<IHandlerBase>(OrientationObserver::kChangedMessage, o, rt::Receiver::Optional);
}

bool HasScreenShape(ScreenOrientation o) {
  // Every direction other than landscape left is measured as portrait. A 960 x 640 screen passes
  // for landscape left and fails for portrait; a square one passes for neither, because both
  // comparisons are strict.
  if (o == ScreenOrientation::LandscapeLeft) return rt::Screen::Height() < rt::Screen::Width();
  return rt::Screen::Width() < rt::Screen::Height();
}

}  // namespace

RT_DESCRIBE(OrientationObserver, rt::Component) {}

ScreenOrientation OrientationObserver::Orientation() { return State().orientation; }
rt::Event<ScreenOrientation>& OrientationObserver::onChange() { return State().onChange; }
bool OrientationObserver::AndroidLock() { return State().androidLock; }

void OrientationObserver::SetHooks(OrientationHooks hooks) { State().hooks = std::move(hooks); }

void OrientationObserver::Reset() {
  State().orientation = ScreenOrientation::Portrait;
  State().androidLock = false;
  State().onChange.Clear();
  State().hooks = {};
}

bool OrientationObserver::IsPortrate() {
  // The lock comes before the screen's own setting, so Update keeps wanting portrait for as long
  // as it is on.
  if (State().androidLock) return true;
  switch (DeviceScreen::Orientation()) {
    case ScreenOrientation::Portrait:
    case ScreenOrientation::PortraitUpsideDown:
      return true;
    case ScreenOrientation::LandscapeLeft:
    case ScreenOrientation::LandscapeRight:
      return false;
    case ScreenOrientation::AutoRotation:
      // Under auto-rotation the answer is portrait only when both landscape directions are
      // forbidden; a single allowed one makes the game want landscape.
      return !DeviceScreen::AutoRotation(ScreenOrientation::LandscapeLeft) &&
             !DeviceScreen::AutoRotation(ScreenOrientation::LandscapeRight);
    case ScreenOrientation::Unknown:
      return true;  // any value other than auto-rotation
  }
  return true;
}

void OrientationObserver::OrientationLock(bool isLock) {
  // Refusing here keeps other callers from freeing the rotation while the device's lock holds it.
  if (State().androidLock && !isLock) return;
  for (ScreenOrientation o : kFixedDirections) DeviceScreen::SetAutoRotation(o, !isLock);
  if (!isLock) DeviceScreen::SetOrientation(ScreenOrientation::AutoRotation);
}

void OrientationObserver::UpdateCamResolution(ScreenOrientation o) {
  rt::Camera* camera = MainCamera();
  Kestrune::Diagnostics::Debugger::Assert(camera != nullptr);
  if (camera == nullptr) return;
  int width = 0, height = 0;
  if (o == ScreenOrientation::Portrait) {
    width = kPortraitWidth;
    height = kPortraitHeight;
  } else if (o == ScreenOrientation::LandscapeLeft) {
    width = kPortraitHeight;
    height = kPortraitWidth;
  } else {
    // Upside-down portrait, landscape right, auto-rotation and unknown leave the resolution
    // untouched.
    return;
  }
  if (const auto& set = State().hooks.setNativeResolution) {
    set(*camera, width, height);
  } else {
    SetSpriteCameraResolution(*camera, width, height);
  }
}

void OrientationObserver::Awake() {
  // The screen's raw setting may be a value such as AutoRotation, which Update never wants. The
  // first Update then sees a difference and runs a full change, which sets the resolution and
  // notifies the listeners.
  State().orientation = DeviceScreen::Orientation();
  UpdateCamResolution(State().orientation);
  UpdateAndroidScreenLock();
}

void OrientationObserver::OnFocus(bool) { UpdateAndroidScreenLock(); }

void OrientationObserver::Update() {
  const ScreenOrientation wanted =
      IsPortrate() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
  if (State().orientation != wanted) SetOrientation(wanted);
}

void OrientationObserver::UpdateAndroidScreenLock() {
  // A device without the companion library has no lock to honour.
  const bool lock = AskRotationLock().value_or(false);
  // Focus changes arrive often with the same answer; stopping here avoids overriding the allowed
  // directions again each time.
  if (lock == State().androidLock) return;
  // The new value must be stored before the calls below: OrientationLock(false) returns early
  // while androidLock is still true, and rotation would stay forbidden.
  State().androidLock = lock;
  if (lock) {
    OrientationLock(true);
    // A game already in portrait needs no change, so its listeners hear nothing when the lock
    // comes on.
    if (State().orientation != ScreenOrientation::Portrait) {
      DeviceScreen::SetOrientation(ScreenOrientation::Portrait);
      SetOrientation(ScreenOrientation::Portrait);
    }
  } else {
    OrientationLock(false);
  }
}

void OrientationObserver::SetOrientation(ScreenOrientation o) {
  // Recorded before the task starts, so that the next Update finds the wanted value in place and
  // does not start another task for the same change.
  State().orientation = o;
  StartTask(CheckOrientationComplete(o));
}

rt::Task OrientationObserver::CheckOrientationComplete(ScreenOrientation o) {
  UpdateCamResolution(o);
  bool settled = false;
  while (!settled) {
    // The shape is tested before the wait, so even a screen that already fits gets one more frame
    // before the listeners are told.
    settled = HasScreenShape(o);
    co_await rt::NextFrame{};
  }
  State().onChange.Raise(o);
  if (const auto& send = State().hooks.sendOrientationChanged) {
    send(o);
  } else {
    SendToHandlers(o);
  }
}
