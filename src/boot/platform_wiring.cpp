#include "boot/platform_wiring.h"

#include <memory>

#include "app/diagnostics_hooks.h"
#include "app/task_manager.h"
#include "desktop/desktop_device.h"
#include "desktop/desktop_services.h"
#include "platform/consent/kx_consent.h"
#include "platform/gdpr_agree_advertisement.h"
#include "platform/native/companion.h"
#include "platform/native/local_notification.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "platform/push_service.h"
#include "platform/remote_config.h"
#include "platform/service_dependencies.h"

namespace boot {

void InstallPlatform(const Options& options, const std::filesystem::path& profileDir) {
  DesktopDevice::Settings device;
  device.country = options.country;
  device.versionName = PEBBLO_VERSION;
  device.dataDir = profileDir;
  auto desktop = std::make_shared<DesktopDevice>(std::move(device));
  Kestrune::Native::Companion::Install(desktop);
  Kestrune::Native::LocalNotification::Install(desktop);
  Kestrune::ServiceDependencies::Install(std::make_shared<DesktopServiceCheck>());
  Kestrune::PushService::Install(std::make_shared<DesktopPush>(profileDir));
  Kestrune::RemoteConfig::Install(std::make_shared<DesktopRemoteConfig>(profileDir));
  Kestrune::GDPR::Promotion::PartnerConsent::Install(std::make_shared<DesktopPartnerConsent>());

  Kestrune::Diagnostics::DiagnosticsHooks hooks = Kestrune::Diagnostics::Hooks();
  hooks.isEU = [] { return Kestrune::Platform::IsEU(); };
  hooks.isTOSAgreed = [] { return Kestrune::Platform::IsTOSAgreed(); };
  hooks.finishedCheckServices = [] { return Kestrune::Platform::FinishedCheckServices(); };
  hooks.checkAndFixedServices = [] { return Kestrune::Platform::CheckAndFixedServices(); };
  Kestrune::Diagnostics::SetDiagnosticsHooks(std::move(hooks));

  if (options.userLevel) Kestrune::Profile::SetRunUserLv(*options.userLevel);
  TaskManager::EnsureRunner();
}

void StartPlatform() {
  KXConsent::Begin([] { Kestrune::Platform::Init(); });
}

void UninstallPlatform() {
  Kestrune::GDPR::Promotion::PartnerConsent::Install(nullptr);
  Kestrune::RemoteConfig::Install(nullptr);
  Kestrune::PushService::Install(nullptr);
  Kestrune::ServiceDependencies::Install(nullptr);
  Kestrune::Native::LocalNotification::Install(nullptr);
  Kestrune::Native::Companion::Install(nullptr);
}

}  // namespace boot
