#include "platform/store/pursewell.h"

#include "platform/native/android_ext.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"

namespace Kestrune::Store::Pursewell {

// The store's details page carries its reviews, so the review page is that same page.
void OpenStore(const std::optional<std::string>& storeParam, [[maybe_unused]] bool reviewPage) {
  Platform::SetRecoverPoint("pursewell");
  Native::AndroidExt::OpenStore(storeParam.value_or(NativeInterface::GetBundleIdentifier()));
}

}  // namespace Kestrune::Store::Pursewell
