/*
 * Fronts the device bridge for the game: most calls pass straight to AndroidExt, and the country
 * code and screen density are kept in a small cache. Calls that lead to an outside screen mostly
 * name a recover point on the platform first, then hand over the caller's action. Where the bridge
 * has nothing to offer, the method gives a fixed answer or only logs. The advertising ids lean on
 * Profile, either directly or as the fallback.
 */
#include "platform/native/native_interface.h"

#include "platform/native/android_ext.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "runtime/core/log.h"

namespace Kestrune {
namespace {

using Native::AndroidExt;

// The initial values double as "not known yet": an empty locale or a density of 0 makes the next
// call ask the device again.
struct Cache {
  std::string locale;
  float dpi = 0;
};

Cache& C() {
  static Cache c;
  return c;
}

}  // namespace

// Clears both layers, since a value left in the bridge could otherwise refill this cache with an
// old answer.
void NativeInterface::Reset() {
  C() = {};
  AndroidExt::Reset();
}

bool NativeInterface::IsMusicPlaying() { return false; }

// An empty answer is returned but not stored, so a device that names no country at first can still
// supply one later. Once "DE" has been seen, for example, it stays until Reset, even if the
// device's locale changes.
std::string NativeInterface::GetCurrentLocaleID() {
  if (!C().locale.empty()) return C().locale;
  std::string code = AndroidExt::GetCurrentLocaleID();
  if (!code.empty()) C().locale = code;
  return code;
}

std::string NativeInterface::GetBundleVersion() { return AndroidExt::GetBundleVersion(); }
std::string NativeInterface::GetBundleIdentifier() { return AndroidExt::GetBundleIdentifier(); }
Native::DevicePoint NativeInterface::GetContentSize() { return AndroidExt::GetContentSize(); }
Native::DevicePoint NativeInterface::GetDeviceSize() { return AndroidExt::GetDeviceSize(); }
bool NativeInterface::CanOpenURL(std::string_view url) { return AndroidExt::CanOpenURL(url); }

// The recover point is set before the screen opens, so that it is already in place if the pause
// arrives while the call is still running. The same order holds in the other methods that set one.
void NativeInterface::OpenURL(std::string_view url) {
  Platform::SetRecoverPoint("openurl");
  AndroidExt::OpenURL(url);
}

void NativeInterface::OpenReviewPage(std::string_view appid) {
  Platform::SetRecoverPoint("openReviewPage");
  AndroidExt::OpenStore(appid);
}

bool NativeInterface::IsCloudAvailable() { return false; }

void NativeInterface::OpenStore(std::string_view appid) { AndroidExt::OpenStore(appid); }

std::string NativeInterface::StaticAdvertiserIdentifier() { return Profile::ADID(); }

// The bridge reports a missing id as the literal text "empty", not as an empty string. Only that
// exact text is swapped for the profile's UUID; any other answer is returned as it is.
std::string NativeInterface::AdvertiserIdentifier() {
  std::string id = AndroidExt::AdvertiserIdentifier();
  return id == "empty" ? Profile::UUID() : id;
}

// The optional must be tested before it is dereferenced. A null negative button takes the shorter
// overload, which passes "" on, so null and "" reach the bridge as the same request.
void NativeInterface::SystemAlert(std::string_view title, std::string_view message,
                                  std::string_view positiveButton,
                                  std::optional<std::string_view> negativeButton, BoolAction action) {
  Platform::SetRecoverPoint("alert");
  if (negativeButton)
    ShowAlert(title, message, positiveButton, *negativeButton, std::move(action));
  else
    ShowAlert(title, message, positiveButton, std::move(action));
}

void NativeInterface::ShowAlert(std::string_view title, std::string_view message,
                                std::string_view positiveButton, BoolAction action) {
  ShowAlert(title, message, positiveButton, "", std::move(action));
}

void NativeInterface::ShowAlert(std::string_view title, std::string_view message,
                                std::string_view positiveButton, std::string_view negativeButton,
                                BoolAction action) {
  Platform::SetRecoverPoint("showalert");
  AndroidExt::ShowAlert(title, message, positiveButton, negativeButton, std::move(action));
}

void NativeInterface::ShowWebPage(std::string_view) {
  Platform::SetRecoverPoint("webpage");
  rt::log::Error("ShowWebPage need Web Module Installed");
}

void NativeInterface::ChoosePhotoAlbum(TextureAction) {
  Platform::SetRecoverPoint("photoalbum");
  rt::log::Error("ChoosePhotoAlbum need Web Module Installed");
}

bool NativeInterface::HasCamera() { return AndroidExt::HasCamera(); }

void NativeInterface::ShowShare(std::string_view title, std::string_view message) {
  Platform::SetRecoverPoint("showshare");
  AndroidExt::ShowShare(title, message);
}

void NativeInterface::ShowShare(std::string_view title, std::string_view message, BoolAction action) {
  Platform::SetRecoverPoint("showshare");
  AndroidExt::ShowShare(title, message, std::move(action));
}

void NativeInterface::ShowShare(std::string_view title, std::string_view message, rt::TextureId image,
                                BoolAction action) {
  Platform::SetRecoverPoint("showshare");
  AndroidExt::ShowShare(title, message, image, std::move(action));
}

void NativeInterface::TakePhoto(int width, int height, std::string_view fileName, TextAction action) {
  Platform::SetRecoverPoint("takephoto");
  AndroidExt::TakePhoto(width, height, fileName, std::move(action));
}

void NativeInterface::SelectAlbum(int width, int height, std::string_view fileName, TextAction action) {
  Platform::SetRecoverPoint("selectalbum");
  AndroidExt::SelectAlbum(width, height, fileName, std::move(action));
}

void NativeInterface::GrantPermission(std::string_view permission, IntAction action) {
  AndroidExt::GrantPermission(permission, std::move(action));
}

int NativeInterface::HasPermission(std::string_view permission) {
  return AndroidExt::HasPermission(permission);
}

int NativeInterface::GetBannerHeightInPixel(std::string_view bannerSize) {
  int height = AndroidExt::GetBannerHeightInPixel(bannerSize);
  rt::log::Info("NativeInterface.GetBannerHeightInPixel : {} => {}", bannerSize, height);
  return height;
}

float NativeInterface::GetUsedMemoryByMegabytes() { return AndroidExt::GetUsedMemoryByMegabytes(); }

void NativeInterface::InitWebReloadManager() { rt::log::Info("AndroidExt.InitWebManager no implemented"); }

Native::DisplayMetrics NativeInterface::DisplayMetrics() { return AndroidExt::Metrics(); }

bool NativeInterface::IsTablet() { return AndroidExt::IsTablet(); }

// A density of 0 counts as not yet known and is asked for again on the next call; the first other
// value is kept until Reset.
float NativeInterface::ScreenDPI() {
  if (C().dpi == 0) C().dpi = GetScreenDPI();
  return C().dpi;
}

// Bypasses the cache and neither reads nor fills it; ScreenDPI is the cached form.
float NativeInterface::GetScreenDPI() { return AndroidExt::GetScreenDPI(); }

}  // namespace Kestrune
