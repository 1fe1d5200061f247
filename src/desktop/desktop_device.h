#pragma once
/// `DesktopDevice`: the desktop standing in for the phone that the companion library runs on.
///
/// It answers as a device would: the country given on the command line, else the one of the
/// player's locale (`LC_ALL`, `LC_MESSAGES`, `LANG`: "de_DE.UTF-8" is "DE"), else none; the window's
/// size; the memory the game uses; no camera and no advertising id. Outside screens are real where
/// the desktop has them: a web address is opened by the desktop's opener (`xdg-open`, started
/// directly, never through a shell), and an alert is a small panel inside the game window that
/// answers exactly once (its buttons, or Escape for a cancel). Share sheets, the camera and the
/// album do not exist here: a share closes as cancelled, a pick as cancelled. Around each outside
/// screen the game is paused and resumed, as a phone does when the player leaves and comes back.
///
/// It is also the device's notification scheduler: notifications are kept and written to the log
/// when they fall due.
///
/// A test can make it fail: the library's start answers false, and opening a URL fails.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/companion.h"
#include "platform/native/local_notification.h"

class DesktopDevice : public Kestrune::Native::Companion, public Kestrune::Native::LocalNotification {
 public:
  struct Settings {
    /// `--country`, upper case; empty: from the locale.
    std::string country;
    std::string versionName;
    std::string packageName = "com.pebblo.match";
    /// The profile folder: the persistent data folder of the app.
    std::filesystem::path dataDir;
    /// The program that opens web addresses; tests point it elsewhere.
    std::string urlOpener = "xdg-open";
  };
  enum class Failure { None, Init, OpenUrl };

  explicit DesktopDevice(Settings settings);
  ~DesktopDevice() override;

  /// The country code of a locale text ("de_DE.UTF-8" is "DE"); empty when it names none.
  static std::string CountryOfLocale(std::string_view locale);
  /// The country from the environment's locale variables, in their order of precedence.
  static std::string CountryFromEnvironment();

  void MakeFail(Failure failure) { failure_ = failure; }
  /// The notifications waiting to fall due, by request code.
  struct Scheduled {
    std::string title, message, date;
    bool announced = false;
  };
  const std::map<int, Scheduled>& Notifications() const { return notifications_; }
  /// Writes the notifications that are due to the log, once each. The frame loop calls it.
  void AnnounceDue();
  /// The alert panel answered (the positive button's text, or none for a cancel).
  void AnswerAlert(std::optional<std::string> pressed);
  bool AlertOpen() const { return alert_ != nullptr; }

  // Companion --------------------------------------------------------------------------------------
  bool init() override;
  Kestrune::Native::DevicePoint GetDeviceSize() override;
  bool CanOpenURL(std::string_view url) override;
  void OpenURL(std::string_view url) override;
  void OpenStore(std::string_view appid) override;
  void setListener(std::shared_ptr<Kestrune::Native::NativeInterfaceListener> listener) override;
  void showAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                 std::string_view negativeButton) override;
  void showShare(std::string_view title, std::string_view message) override;
  void takePhoto(int width, int height, std::string_view fileName) override;
  void selectAlbum(int width, int height, std::string_view fileName) override;
  void grantPermission(std::string_view permission) override;
  int HasPermission(std::string_view permission) override;
  int64_t getPSS() override;
  int GetMediaVolume() override { return mediaVolume_; }
  void SetMediaVolume(int volume) override { mediaVolume_ = volume; }
  bool isRotationLock() override { return false; }
  void makeRecommendButton(std::string_view, int, int, int, int) override {}
  void removeRecommendButton() override {}
  void SetMemoryListener(std::shared_ptr<Kestrune::Native::MemoryListener> listener) override;
  std::string LocaleCountry() override;
  std::string PackageName() override { return settings_.packageName; }
  std::string VersionName() override { return settings_.versionName; }
  Kestrune::Native::DevicePoint ContentSize() override;
  std::optional<std::string> AdvertisingId() override { return std::string(); }
  int NumberOfCameras() override { return 0; }
  Kestrune::Native::DisplayMetrics Metrics() override;
  bool HasSystemFeature(std::string_view) override { return false; }
  int GetBannerHeightInPixel(std::string_view bannerSize) override;
  void ShareImage(std::string_view title, std::string_view message, std::string_view imagePath) override;
  std::string PersistentDataPath() override { return settings_.dataDir.string(); }

  // LocalNotification ------------------------------------------------------------------------------
  bool registNotification(std::string_view message, std::string_view title, std::string_view date,
                          std::string_view pictureName, int requestCode, bool isSoundEnabled) override;
  bool unregistNotification(int requestCode) override;

 private:
  // Pauses the game now and resumes it, then runs `answer`, a frame later: the player left for
  // a screen of the desktop and came back.
  void LeaveAndComeBack(std::function<void()> answer);
  // Nothing left the game after all: the outside trip the bridge marked does not happen.
  void StayedIn();

  Settings settings_;
  Failure failure_ = Failure::None;
  std::shared_ptr<Kestrune::Native::NativeInterfaceListener> listener_;
  std::shared_ptr<Kestrune::Native::NativeInterfaceListener> alert_;
  std::shared_ptr<Kestrune::Native::MemoryListener> memoryListener_;
  std::map<int, Scheduled> notifications_;
  int mediaVolume_ = 10;
  int frameHook_ = 0;
  std::vector<std::function<void()>> comingBack_;
};
