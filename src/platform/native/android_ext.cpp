/*
 * Passes the game's requests to the companion library's current device and brings later answers
 * back to the callers. Plain queries go straight through, with a fixed answer when there is no
 * device. Requests answered later store the caller's action in a shared record, install a listener
 * and only then start the native call, so that even an immediate answer finds its action. Sharing
 * an image may first pass through a permission request, and writes the picture to a file before
 * the share opens.
 */
#include "platform/native/android_ext.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "runtime/core/log.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/png_file.h"

namespace Kestrune::Native {
namespace {

constexpr std::string_view kImageSharePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr const char* kShotFile = "shot.png";
constexpr double kTabletInches = 6.0;

// One slot for each kind of request, shared by all calls; an empty action means that nothing is
// waiting. The listeners capture nothing and look here when the answer arrives, so an answer that
// comes after Reset finds an empty slot and calls nothing.
struct Pending {
  AndroidExt::BoolAction alert;
  // The library reports the pressed button by its label, and this copy is what the label is
  // compared with. The two labels of an alert must therefore differ.
  std::string positiveButton;
  AndroidExt::BoolAction share;
  AndroidExt::TextAction photo;
  AndroidExt::TextAction album;
  AndroidExt::IntAction permission;
  std::string locale;
};

Pending& P() {
  static Pending p;
  return p;
}

Companion* Device() { return Companion::Current(); }

// Calls a pending action once: it is taken out of its slot before it runs.
template <class Action, class... Args>
void Fire(Action& slot, Args&&... args) {
  // Emptying the slot first lets the action start a request of the same kind: a ShowAlert made
  // inside an alert's action is accepted, and its new action is not wiped afterwards. The explicit
  // null is needed because a moved-from std::function is left in an unspecified state.
  Action action = std::move(slot);
  slot = nullptr;
  if (action) action(std::forward<Args>(args)...);
}

void SharePng(std::string title, std::string message, rt::TextureId image, AndroidExt::BoolAction action) {
  Companion* device = Device();
  if (!device) return;
  // The file name is fixed, so each share overwrites the picture of the one before.
  std::filesystem::path path = std::filesystem::path(device->PersistentDataPath()) / kShotFile;
  glm::ivec2 size = rt::Textures::Size(image);
  std::vector<uint8_t> pixels = rt::Textures::Read(image);
  if (pixels.empty() || !rt::SavePng(path.string(), size.x, size.y, pixels)) {
    // Nothing to attach: the share goes out without a picture, as one whose file is missing.
    std::error_code ec;
    // A picture from an earlier share may still be there. Left in place, it would pass the exists
    // test below and go out instead of this image.
    std::filesystem::remove(path, ec);
  }
  std::error_code ec;
  // The error_code overload answers false on a file system error and does not throw, so such a
  // failure also ends in an empty path and a share without a picture.
  device->ShareImage(title, message, std::filesystem::exists(path, ec) ? path.string() : std::string());
  (void)action;
}

}  // namespace

void AndroidExt::Reset() { P() = {}; }

bool AndroidExt::Init() { return Device() ? Device()->init() : true; }

std::string AndroidExt::GetCurrentLocaleID() {
  std::string code;
  if (!Device()) {
    // This value is not cached, so a device that becomes current later is still asked for its own
    // code.
    code = "KR";
  } else if (!P().locale.empty()) {
    code = P().locale;
  } else {
    code = Device()->LocaleCountry();
    P().locale = code;
  }
  rt::log::Info("Current Locale : {}", code);
  return code;
}

std::string AndroidExt::GetBundleVersion() { return Device() ? Device()->VersionName() : "1.0"; }

std::string AndroidExt::GetBundleIdentifier() {
  return Device() ? Device()->PackageName() : "com.kestrune.unknown";
}

DevicePoint AndroidExt::GetContentSize() { return Device() ? Device()->ContentSize() : DevicePoint{}; }

DevicePoint AndroidExt::GetDeviceSize() { return Device() ? Device()->GetDeviceSize() : DevicePoint{}; }

bool AndroidExt::CanOpenURL(std::string_view url) { return Device() ? Device()->CanOpenURL(url) : false; }

void AndroidExt::OpenURL(std::string_view url) {
  if (Device()) Device()->OpenURL(url);
}

void AndroidExt::OpenStore(std::string_view appid) {
  if (Device()) Device()->OpenStore(appid);
}

std::string AndroidExt::AdvertiserIdentifier() {
  // A missing device and a missing id are thrown to the handler below, so they share its warning
  // and its answer with a query that throws. An id that is present but blank gives the same answer
  // without a warning.
  try {
    if (!Device()) throw std::runtime_error("no current activity");
    std::optional<std::string> id = Device()->AdvertisingId();
    if (!id) throw std::runtime_error("no advertising id info");
    return id->empty() ? "empty" : *id;
  } catch (const std::exception& e) {
    rt::log::Warning("AndroidExt.AdvertiserIdentifier fail : {}", e.what());
    return "empty";
  }
}

void AndroidExt::ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                           std::string_view negativeButton, BoolAction action) {
  if (P().alert) {
    rt::log::Info("alertCallBack is not null!! 2nd call is ignored..");
    return;
  }
  // Has to come before the slot is filled: with no device no answer would ever empty it, and later
  // alerts would be ignored as second ones.
  if (!Device()) return;
  // The filled slot is also the sign that an alert is open. A caller without an action gets one
  // that does nothing, since a null here would let a second alert through.
  P().alert = action ? std::move(action) : BoolAction([](bool) {});
  P().positiveButton = std::string(positiveButton);
  auto listener = std::make_shared<NativeInterfaceListener>();
  listener->onAlertButtonClicked = [](std::string pressed) {
    rt::log::Info("alertButtonClickedEvent: {}", pressed);
    bool positive = pressed == P().positiveButton;
    Fire(P().alert, positive);
  };
  listener->onAlertButtonCanceled = [] {
    rt::log::Info("alertCanceledEvent");
    Fire(P().alert, false);
  };
  Device()->setListener(listener);
  Device()->showAlert(title, message, positiveButton, negativeButton);
}

void AndroidExt::ShowShare(std::string_view title, std::string_view message) {
  if (Device()) Device()->showShare(title, message);
}

void AndroidExt::ShowShare(std::string_view title, std::string_view message, BoolAction action) {
  if (!Device()) return;
  P().share = std::move(action);
  auto listener = std::make_shared<NativeInterfaceListener>();
  listener->onShareClosed = [](bool cancelled) {
    rt::log::Info("shareClosedEvent");
    Fire(P().share, cancelled);
  };
  Device()->setListener(listener);
  Device()->showShare(title, message);
}

void AndroidExt::ShowShare(std::string_view title, std::string_view message, rt::TextureId image,
                           BoolAction action) {
  if (!Device()) return;
  rt::log::Info("AndroidExt.HasImageSharePermission : permissionKey - {}", kImageSharePermission);
  // Owned copies, because the permission answer may arrive after the caller's text behind the
  // views is gone.
  std::string t(title), m(message);
  // Three outcomes: granted shares the picture at once, may-request asks the user first, and any
  // other state falls back to sharing the text alone.
  int state = HasPermission(kImageSharePermission);
  if (state == kPermissionGranted) {
    SharePng(t, m, image, std::move(action));
  } else if (state == kPermissionMayRequest) {
    // The answer comes later; the main thread goes on meanwhile.
    GrantPermission(kImageSharePermission, [t, m, image, action](int answer) mutable {
      // Only the texture id was captured, and the pixels are read when SharePng runs. The texture
      // has to stay readable until the user has answered.
      if (answer == kPermissionGranted)
        SharePng(t, m, image, std::move(action));
      else
        ShowShare(t, m, std::move(action));
    });
  } else {
    ShowShare(t, m, std::move(action));
  }
}

void AndroidExt::TakePhoto(int width, int height, std::string_view fileName, TextAction action) {
  if (!Device()) return;
  P().photo = std::move(action);
  auto listener = std::make_shared<NativeInterfaceListener>();
  listener->onTakePhotoSucceeded = [](std::string path) {
    rt::log::Info("takePhotoSucceededEvent: {}", path);
    Fire(P().photo, path);
  };
  // Cancelling only logs. The stored action, with whatever it captured, stays in its slot until
  // the next TakePhoto or Reset.
  listener->onTakePhotoCanceled = [] { rt::log::Info("takePhotoCanceledEvent: "); };
  Device()->setListener(listener);
  Device()->takePhoto(width, height, fileName);
}

void AndroidExt::SelectAlbum(int width, int height, std::string_view fileName, TextAction action) {
  if (!Device()) return;
  // Album picks have a slot apart from photos, so a request of one kind does not replace the
  // action of the other.
  P().album = std::move(action);
  auto listener = std::make_shared<NativeInterfaceListener>();
  listener->onSelectAlbumSucceeded = [](std::string path) {
    rt::log::Info("selectAlbumSucceededEvent: {}", path);
    Fire(P().album, path);
  };
  listener->onSelectAlbumCanceled = [] { rt::log::Info("selectAlbumCanceledEvent: "); };
  Device()->setListener(listener);
  Device()->selectAlbum(width, height, fileName);
}

void AndroidExt::GrantPermission(std::string_view permission, IntAction action) {
  if (!Device()) return;
  rt::log::Info("AndroidExt.GrantPermission : {}", permission);
  // There is one slot whatever the permission, so a request made before the last answer takes over
  // the slot even if it names another permission. The listener passes the library's code on
  // unchanged, and the caller has to interpret it.
  P().permission = std::move(action);
  auto listener = std::make_shared<NativeInterfaceListener>();
  listener->onPermissionGranted = [](int code) {
    rt::log::Info("AndroidExt.PermissionRequestCallback : permissionGranted - {}", code);
    Fire(P().permission, code);
  };
  Device()->setListener(listener);
  Device()->grantPermission(permission);
}

int AndroidExt::HasPermission(std::string_view permission) {
  rt::log::Info("AndroidExt.HasPermission: {}", permission);
  return Device() ? Device()->HasPermission(permission) : 0;
}

int AndroidExt::GetBannerHeightInPixel(std::string_view bannerSize) {
  return Device() ? Device()->GetBannerHeightInPixel(bannerSize) : 0;
}

float AndroidExt::GetUsedMemoryByMegabytes() {
  return Device() ? static_cast<float>(Device()->getPSS()) : 0.0f;
}

bool AndroidExt::HasCamera() {
  if (!Device()) return false;
  int count = Device()->NumberOfCameras();
  rt::log::Info("AndroidExt.Camera.getNumberOfCameras : {}", count);
  return count > 0;
}

bool AndroidExt::HasSystemFeature(std::string_view feature) {
  if (!Device()) return false;
  bool answer = Device()->HasSystemFeature(feature);
  rt::log::Info("AndroidExt.hasSystemFeature for {} returned {}", feature, answer);
  return answer;
}

int AndroidExt::GetMediaVolume() { return Device() ? Device()->GetMediaVolume() : 0; }

void AndroidExt::SetMediaVolume(int volume) {
  if (Device()) Device()->SetMediaVolume(volume);
}

void AndroidExt::MakeRecommendButton(std::string_view url, int annotation, int size, int x, int y) {
  if (Device()) Device()->makeRecommendButton(url, annotation, size, x, y);
}

void AndroidExt::RemoveRecommendButton() {
  if (Device()) Device()->removeRecommendButton();
}

DisplayMetrics AndroidExt::Metrics() { return Device() ? Device()->Metrics() : DisplayMetrics{}; }

bool AndroidExt::IsTablet() {
  if (!Device()) return false;
  DisplayMetrics m = Metrics();
  // Densities of zero or less give no usable size, and zero must not reach the divisions below;
  // such a device counts as no tablet.
  if (m.xdpi <= 0 || m.ydpi <= 0) return false;
  double w = m.widthPixels / m.xdpi, h = m.heightPixels / m.ydpi;
  // Pixels over density are inches. 1200 x 1920 at 240 is 5 by 8 inches with a diagonal of about
  // 9.4, a tablet; 960 x 1280 at 320 is 3 by 4 with a diagonal of 5, not one.
  return std::sqrt(w * w + h * h) >= kTabletInches;
}

// On the device this is the vertical density alone; without one, the runtime's own screen value is
// used.
float AndroidExt::GetScreenDPI() { return Device() ? Metrics().ydpi : rt::Screen::Dpi(); }

}  // namespace Kestrune::Native
