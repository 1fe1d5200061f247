#include "boot/platform_wiring.h"

#include "app/task_manager.h"
#include "desktop/desktop_platform.h"
#include "platform/consent/kx_consent.h"
#include "platform/platform.h"
#include "platform/profile.h"

namespace boot {

void InstallPlatform(const Options& options, const std::filesystem::path& profileDir) {
  DesktopPlatform::Install(
      {.profileDir = profileDir, .country = options.country, .versionName = PEBBLO_VERSION});
  if (options.userLevel) Kestrune::Profile::SetRunUserLv(*options.userLevel);
  TaskManager::EnsureRunner();
}

void StartPlatform() {
  KXConsent::Begin([] { Kestrune::Platform::Init(); });
}

void UninstallPlatform() { DesktopPlatform::Uninstall(); }

}  // namespace boot
