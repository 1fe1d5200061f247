/*
 * Keeps the one companion library the process talks to and relays its later results to the
 * caller's actions. Install fills a slot that Current reads as a borrowed pointer, null until
 * something is plugged in. On the result side, the device calls a listener method, which forwards
 * the value to the matching action if one was set.
 */
#include "platform/native/companion.h"

namespace Kestrune::Native {
namespace {

// Built on the first call, so start-up code can install from any translation unit without
// depending on static initialisation order.
std::shared_ptr<Companion>& Installed() {
  static std::shared_ptr<Companion> installed;
  return installed;
}

}  // namespace

Companion* Companion::Current() { return Installed().get(); }

void Companion::Install(std::shared_ptr<Companion> companion) { Installed() = std::move(companion); }

// The test matters in all these methods: calling an empty std::function throws
// std::bad_function_call.
void NativeInterfaceListener::alertButtonClicked(const std::string& positiveButton) const {
  if (onAlertButtonClicked) onAlertButtonClicked(positiveButton);
}
void NativeInterfaceListener::alertButtonCanceled() const {
  if (onAlertButtonCanceled) onAlertButtonCanceled();
}
void NativeInterfaceListener::showShareClosed(bool isCanceled) const {
  if (onShareClosed) onShareClosed(isCanceled);
}
void NativeInterfaceListener::takePhotoSucceeded(const std::string& filePath) const {
  if (onTakePhotoSucceeded) onTakePhotoSucceeded(filePath);
}
void NativeInterfaceListener::takePhotoCanceled() const {
  if (onTakePhotoCanceled) onTakePhotoCanceled();
}
void NativeInterfaceListener::selectAlbumSucceeded(const std::string& filePath) const {
  if (onSelectAlbumSucceeded) onSelectAlbumSucceeded(filePath);
}
void NativeInterfaceListener::selectAlbumCanceled() const {
  if (onSelectAlbumCanceled) onSelectAlbumCanceled();
}
// The code passes through unchanged and is not a yes or no: kPermissionMayRequest is 1, so only a
// comparison with kPermissionGranted (2) means granted.
void NativeInterfaceListener::OnPermissionGranted(int granted) const {
  if (onPermissionGranted) onPermissionGranted(granted);
}

}  // namespace Kestrune::Native
