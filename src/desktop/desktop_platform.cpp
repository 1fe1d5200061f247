#include "desktop/desktop_platform.h"

#include "app/diagnostics_hooks.h"
#include "desktop/analytics/desktop_analytics.h"
#include "desktop/desktop_device.h"
#include "desktop/desktop_services.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/attribution_service.h"
#include "platform/gdpr_agree_advertisement.h"
#include "platform/native/companion.h"
#include "platform/native/local_notification.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "platform/push_service.h"
#include "platform/remote_config.h"
#include "platform/service_dependencies.h"

DesktopPlatform DesktopPlatform::Install(const Settings& settings) {
  DesktopPlatform p;
  DesktopDevice::Settings device;
  device.country = settings.country;
  device.versionName = settings.versionName;
  device.dataDir = settings.profileDir;
  p.device = std::make_shared<DesktopDevice>(std::move(device));
  p.check = std::make_shared<DesktopServiceCheck>();
  p.push = std::make_shared<DesktopPush>(settings.profileDir);
  p.remoteConfig = std::make_shared<DesktopRemoteConfig>(settings.profileDir);
  p.partners = std::make_shared<DesktopPartnerConsent>();
  // One object fills both this slot and the next, so the companion calls and the notifications
  // work on the same device state.
  Kestrune::Native::Companion::Install(p.device);
  Kestrune::Native::LocalNotification::Install(p.device);
  Kestrune::ServiceDependencies::Install(p.check);
  Kestrune::PushService::Install(p.push);
  Kestrune::RemoteConfig::Install(p.remoteConfig);
  Kestrune::GDPR::Promotion::PartnerConsent::Install(p.partners);
  Kestrune::AnalyticsService::Install(std::make_unique<desktop::DesktopAnalytics>(settings.profileDir));
  Kestrune::CrashReportService::Install(std::make_unique<desktop::DesktopCrashReporter>(settings.profileDir));
  Kestrune::AttributionService::Install(std::make_unique<desktop::DesktopAttribution>(settings.profileDir));

  // The hooks capture nothing and ask the platform at the moment of the call, so later changes of
  // region or consent are seen.
  Kestrune::Diagnostics::DiagnosticsHooks hooks;
  hooks.isEU = [] { return Kestrune::Platform::IsEU(); };
  hooks.isTOSAgreed = [] { return Kestrune::Platform::IsTOSAgreed(); };
  hooks.finishedCheckServices = [] { return Kestrune::Platform::FinishedCheckServices(); };
  hooks.checkAndFixedServices = [] { return Kestrune::Platform::CheckAndFixedServices(); };
  hooks.crashLog = [](std::string_view line) {
    // The reporter is looked up for each line rather than kept, because Uninstall or another
    // Install can take it away; without one the line is dropped.
    if (auto* crash = Kestrune::CrashReportService::Current()) crash->Log(line);
  };
  hooks.crashException = [](std::string_view what) {
    if (auto* crash = Kestrune::CrashReportService::Current()) crash->RecordException(what);
  };
  hooks.crashSetUser = [] {
    if (auto* crash = Kestrune::CrashReportService::Current()) {
      // The profile is read when the hook runs, not at Install, so the values are those in force
      // at that time.
      crash->SetUserId(Kestrune::Profile::ADID());
      crash->SetCustomKey("it", Kestrune::Profile::InstallTimeStr());
      crash->SetCustomKey("iv", Kestrune::Profile::InstallVersion());
    }
  };
  Kestrune::Diagnostics::SetDiagnosticsHooks(std::move(hooks));
  return p;
}

void DesktopPlatform::Uninstall() {
  // The hooks go first, as they forward to services that are removed below.
  Kestrune::Diagnostics::SetDiagnosticsHooks({});
  Kestrune::AttributionService::Install(nullptr);
  Kestrune::CrashReportService::Install(nullptr);
  Kestrune::AnalyticsService::Install(nullptr);
  Kestrune::GDPR::Promotion::PartnerConsent::Install(nullptr);
  Kestrune::RemoteConfig::Install(nullptr);
  Kestrune::PushService::Install(nullptr);
  Kestrune::ServiceDependencies::Install(nullptr);
  Kestrune::Native::LocalNotification::Install(nullptr);
  // This releases only the slot's share: a DesktopPlatform still held by a caller keeps the device
  // and the push service alive, with their frame hooks.
  Kestrune::Native::Companion::Install(nullptr);
}
