#pragma once
/// `Kestrune::Native::Companion`: the maker's companion library on the device, with the few system
/// facilities the native bridge reaches beside it (locale, package, display, advertising id).
///
/// The bridge (`AndroidExt`) calls it and nothing else; the device in use plugs itself in at
/// start-up with `Install`. With none plugged in, the bridge answers its fixed off-device values.
/// Operations with a later result answer through the listener set with `setListener` just before
/// them, exactly once per operation, on whatever thread the device uses.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune::Native {

/// The receiver of the companion library's later results. Each method calls its action when it is
/// set and does nothing otherwise; a new listener carries only the actions of its operation.
struct NativeInterfaceListener {
  std::function<void(std::string)> onAlertButtonClicked;
  std::function<void()> onAlertButtonCanceled;
  std::function<void(bool)> onShareClosed;
  std::function<void(std::string)> onTakePhotoSucceeded;
  std::function<void()> onTakePhotoCanceled;
  std::function<void(std::string)> onSelectAlbumSucceeded;
  std::function<void()> onSelectAlbumCanceled;
  std::function<void(int)> onPermissionGranted;

  void alertButtonClicked(const std::string& positiveButton) const;
  void alertButtonCanceled() const;
  void showShareClosed(bool isCanceled) const;
  void takePhotoSucceeded(const std::string& filePath) const;
  void takePhotoCanceled() const;
  void selectAlbumSucceeded(const std::string& filePath) const;
  void selectAlbumCanceled() const;
  void OnPermissionGranted(int granted) const;
};

/// The receiver of the system's memory-pressure warnings.
struct MemoryListener {
  virtual ~MemoryListener() = default;
  virtual void onTrimMemory(int level, const std::string& pss) = 0;
};

struct DevicePoint {
  int x = 0;
  int y = 0;
};

/// The display as the system measures it.
struct DisplayMetrics {
  int widthPixels = 0;
  int heightPixels = 0;
  float xdpi = 0;
  float ydpi = 0;
};

/// Permission state codes: the answer of `HasPermission` and of a permission request.
inline constexpr int kPermissionGranted = 2;
inline constexpr int kPermissionMayRequest = 1;

class Companion {
 public:
  virtual ~Companion() = default;

  // The companion library ---------------------------------------------------------------------
  /// False when the library cannot run its background work.
  virtual bool init() = 0;
  virtual DevicePoint GetDeviceSize() = 0;
  virtual bool CanOpenURL(std::string_view url) = 0;
  virtual void OpenURL(std::string_view url) = 0;
  virtual void OpenStore(std::string_view appid) = 0;
  virtual void setListener(std::shared_ptr<NativeInterfaceListener> listener) = 0;
  virtual void showAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                         std::string_view negativeButton) = 0;
  virtual void showShare(std::string_view title, std::string_view message) = 0;
  virtual void takePhoto(int width, int height, std::string_view fileName) = 0;
  virtual void selectAlbum(int width, int height, std::string_view fileName) = 0;
  virtual void grantPermission(std::string_view permission) = 0;
  virtual int HasPermission(std::string_view permission) = 0;
  /// Memory in use, in megabytes.
  virtual int64_t getPSS() = 0;
  virtual int GetMediaVolume() = 0;
  virtual void SetMediaVolume(int volume) = 0;
  virtual bool isRotationLock() = 0;
  virtual void makeRecommendButton(std::string_view url, int annotation, int size, int x, int y) = 0;
  virtual void removeRecommendButton() = 0;
  /// Hands the memory listener to the application object.
  virtual void SetMemoryListener(std::shared_ptr<MemoryListener> listener) = 0;

  // The system beside it ------------------------------------------------------------------------
  /// The default locale's country code; empty when the locale names none.
  virtual std::string LocaleCountry() = 0;
  virtual std::string PackageName() = 0;
  virtual std::string VersionName() = 0;
  /// The size of the app's content view, in pixels.
  virtual DevicePoint ContentSize() = 0;
  /// The advertising id; empty when the device gives none. Throws when the query fails.
  virtual std::optional<std::string> AdvertisingId() = 0;
  virtual int NumberOfCameras() = 0;
  virtual DisplayMetrics Metrics() = 0;
  virtual bool HasSystemFeature(std::string_view feature) = 0;
  /// The ad layer's banner height in screen pixels for a banner size.
  virtual int GetBannerHeightInPixel(std::string_view bannerSize) = 0;
  /// Starts the system's share sheet for an image file with a subject and a text.
  virtual void ShareImage(std::string_view title, std::string_view message, std::string_view imagePath) = 0;
  /// The app's persistent data folder.
  virtual std::string PersistentDataPath() = 0;

  /// The library in use, or null off the device.
  static Companion* Current();
  static void Install(std::shared_ptr<Companion> companion);
};

}  // namespace Kestrune::Native
