#pragma once
/// `Kestrune::NativeInterface`: what the game asks of the device that the engine does not give:
/// the country, the package and version, sizes and density, the advertising id, memory, and the
/// screens that leave the game (store page, URL, alert, share, camera, album, permission).
///
/// Everything goes to the device implementation (`Native::AndroidExt`). Each operation that opens an
/// outside screen first sets the platform's recover point under its own name, so that the pause and
/// resume around that screen do not count as the player leaving. Results that come later (alert
/// buttons, share closed, photo, album, permission) arrive on whatever thread the device answers on;
/// a caller that touches the scene moves its work to the main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/companion.h"
#include "runtime/draw/texture.h"

namespace Kestrune {

class NativeInterface {
 public:
  using BoolAction = std::function<void(bool)>;
  using TextAction = std::function<void(std::string)>;
  using IntAction = std::function<void(int)>;
  using TextureAction = std::function<void(rt::TextureId)>;

  static bool IsMusicPlaying();
  /// The device's country code, cached once it is not empty.
  static std::string GetCurrentLocaleID();
  static std::string GetBundleVersion();
  static std::string GetBundleIdentifier();
  static Native::DevicePoint GetContentSize();
  static Native::DevicePoint GetDeviceSize();
  static bool CanOpenURL(std::string_view url);
  /// Recover point "openurl".
  static void OpenURL(std::string_view url);
  /// Recover point "openReviewPage"; the store page of `appid`.
  static void OpenReviewPage(std::string_view appid);
  static bool IsCloudAvailable();
  static void OpenStore(std::string_view appid);
  /// The profile's fixed advertising id (stored, fetched, or generated).
  static std::string StaticAdvertiserIdentifier();
  /// The device's advertising id; the UUID where it gives none.
  static std::string AdvertiserIdentifier();
  /// Recover point "alert"; a null negative button shows a one-button alert.
  static void SystemAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                          std::optional<std::string_view> negativeButton, BoolAction action);
  /// Recover point "showalert"; a second alert while one is open is ignored.
  static void ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                        BoolAction action);
  static void ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                        std::string_view negativeButton, BoolAction action);
  /// Recover point "webpage"; the device has no web module, so this only logs an error.
  static void ShowWebPage(std::string_view url);
  /// Recover point "photoalbum"; the device has no chooser, so this only logs an error.
  static void ChoosePhotoAlbum(TextureAction action);
  static bool HasCamera();
  /// Recover point "showshare" for the three shares.
  static void ShowShare(std::string_view title, std::string_view message);
  static void ShowShare(std::string_view title, std::string_view message, BoolAction action);
  static void ShowShare(std::string_view title, std::string_view message, rt::TextureId image,
                        BoolAction action);
  /// Recover point "takephoto".
  static void TakePhoto(int width, int height, std::string_view fileName, TextAction action);
  /// Recover point "selectalbum".
  static void SelectAlbum(int width, int height, std::string_view fileName, TextAction action);
  static void GrantPermission(std::string_view permission, IntAction action);
  static int HasPermission(std::string_view permission);
  static int GetBannerHeightInPixel(std::string_view bannerSize);
  static float GetUsedMemoryByMegabytes();
  static void InitWebReloadManager();
  static Native::DisplayMetrics DisplayMetrics();
  static bool IsTablet();
  /// The density, asked once it is not 0.
  static float ScreenDPI();
  static float GetScreenDPI();

  /// Forgets the cached answers (a test's fresh game).
  static void Reset();
};

}  // namespace Kestrune
