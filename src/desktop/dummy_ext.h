#pragma once
/// `Kestrune::Native::DummyExt`: the native bridge's fixed answers for a build without any device
/// behind it. The game itself always goes through the device implementation (`AndroidExt`), which
/// the desktop serves with `DesktopDevice`; these answers stay for tools and for comparison.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/companion.h"
#include "runtime/draw/texture.h"

namespace Kestrune::Native {

class DummyExt {
 public:
  static bool IsMusicPlaying() { return false; }
  static std::string GetCurrentLocaleID() { return "KR"; }
  static std::string GetBundleVersion() { return "1.0"; }
  static std::string GetBundleIdentifier() { return "com.kestrune.platform"; }
  static DevicePoint GetContentSize() { return {}; }
  static DevicePoint GetDeviceSize() { return {}; }
  static bool CanOpenURL(std::string_view) { return true; }
  static void OpenURL(std::string_view) {}
  static void OpenReviewPage(std::string_view) {}
  static bool IsCloudAvailable() { return false; }
  static void OpenStore(std::string_view) {}
  static std::string AdvertiserIdentifier() { return "empty"; }
  static std::string VendorIdentifier() { return "empty"; }
  /// Logs the engine error "DummyExt.SystemAlert Fail : Not Impl.".
  static void SystemAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                          std::optional<std::string_view> negativeButton, std::function<void(bool)> action);
  static void ShowAlert(std::string_view, std::string_view, std::string_view, std::string_view,
                        std::function<void(bool)>) {}
  /// Opens the address with the engine's URL opener.
  static void ShowWebPage(std::string_view url);
  /// Logs the engine error "ChoosePhotoAlbum is not implemented here" and calls `action` with no
  /// texture.
  static void ChoosePhotoAlbum(std::function<void(rt::TextureId)> action);
  static bool HasCamera() { return true; }
  static void ShowShare(std::string_view, std::string_view) {}
  static void TakePhoto(int, int, std::string_view, std::function<void(std::string)>) {}
  static void SelectAlbum(int, int, std::string_view, std::function<void(std::string)>) {}
  static void GrantPermission(std::string_view, std::function<void(int)>) {}
  static int HasPermission(std::string_view) { return 0; }
  static int GetBannerHeightInPixel(std::string_view) { return 60; }
  static float GetUsedMemoryByMegabytes() { return 0; }
  static bool IsTablet() { return false; }
  /// The engine's screen density, asked again while it is 0.
  static float ScreenDPI();
  static float GetScreenDPI();
};

}  // namespace Kestrune::Native
