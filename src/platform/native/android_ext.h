#pragma once
/// `Kestrune::Native::AndroidExt`: the native bridge's device implementation. Every operation goes
/// to the companion library (`Companion`); where no library is plugged in (off the device) it
/// answers the fixed values written beside each operation and opens nothing.
///
/// At most one alert is pending: a second one while the first is open is ignored, and its action is
/// never called. A second share, photo, album or permission request replaces the pending action of
/// its kind. Each pending action is called at most once, on the thread the library answers on.
#include <functional>
#include <string>
#include <string_view>

#include "platform/native/companion.h"
#include "runtime/draw/texture.h"

namespace Kestrune::Native {

class AndroidExt {
 public:
  using BoolAction = std::function<void(bool)>;
  using TextAction = std::function<void(std::string)>;
  using IntAction = std::function<void(int)>;

  /// The companion library's start; true off the device.
  static bool Init();
  /// The device's country code: "KR" off the device; else the cached one, or the locale's (cached
  /// once not empty). Logs "Current Locale : " + the code.
  static std::string GetCurrentLocaleID();
  /// "1.0" off the device.
  static std::string GetBundleVersion();
  /// "com.kestrune.unknown" off the device.
  static std::string GetBundleIdentifier();
  static DevicePoint GetContentSize();
  static DevicePoint GetDeviceSize();
  static bool CanOpenURL(std::string_view url);
  static void OpenURL(std::string_view url);
  static void OpenStore(std::string_view appid);
  /// The advertising id, or "empty" when the device gives none or the query fails (logged as a
  /// warning).
  static std::string AdvertiserIdentifier();
  /// The alert; `action` gets true for the positive button, false for the other or a cancel.
  static void ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                        std::string_view negativeButton, BoolAction action);
  static void ShowShare(std::string_view title, std::string_view message);
  /// `action` gets the library's cancelled flag when the share closes.
  static void ShowShare(std::string_view title, std::string_view message, BoolAction action);
  /// Writes the image to "shot.png" in the persistent data folder and starts the image share once
  /// the storage permission is granted (`action` is then never called); without the permission it
  /// falls back to the plain share with `action`.
  static void ShowShare(std::string_view title, std::string_view message, rt::TextureId image,
                        BoolAction action);
  /// `action` gets the file path; a cancelled pick leaves it uncalled.
  static void TakePhoto(int width, int height, std::string_view fileName, TextAction action);
  static void SelectAlbum(int width, int height, std::string_view fileName, TextAction action);
  static void GrantPermission(std::string_view permission, IntAction action);
  static int HasPermission(std::string_view permission);
  static int GetBannerHeightInPixel(std::string_view bannerSize);
  static float GetUsedMemoryByMegabytes();
  static bool HasCamera();
  static bool HasSystemFeature(std::string_view feature);
  static int GetMediaVolume();
  static void SetMediaVolume(int volume);
  static void MakeRecommendButton(std::string_view url, int annotation, int size, int x, int y);
  static void RemoveRecommendButton();
  static DisplayMetrics Metrics();
  /// A diagonal of 6 inches or more; false off the device.
  static bool IsTablet();
  static float GetScreenDPI();

  /// Forgets the pending actions and the cached country code (a test's fresh game).
  static void Reset();
};

}  // namespace Kestrune::Native
