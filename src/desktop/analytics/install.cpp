/*
 * Installs the three services, then connects the crash reporter to the diagnostics through hooks;
 * removal runs the other way round, hooks first. The hooks keep no pointer to the reporter but ask
 * for the current one on each call, so they do nothing when none is installed and follow a
 * replacement.
 */
#include "desktop/analytics/install.h"

#include "app/diagnostics_hooks.h"
#include "desktop/analytics/desktop_analytics.h"
#include "platform/profile.h"

namespace desktop {

void InstallAnalytics(const std::filesystem::path& profileDir) {
  Kestrune::AnalyticsService::Install(std::make_unique<DesktopAnalytics>(profileDir));
  Kestrune::CrashReportService::Install(std::make_unique<DesktopCrashReporter>(profileDir));
  Kestrune::AttributionService::Install(std::make_unique<DesktopAttribution>(profileDir));

  // The present hooks are copied and only the three crash ones changed, so hooks set by others
  // survive the write back.
  Kestrune::Diagnostics::DiagnosticsHooks hooks = Kestrune::Diagnostics::Hooks();
  hooks.crashLog = [](std::string_view line) {
    if (Kestrune::CrashReportService* crash = Kestrune::CrashReportService::Current()) crash->Log(line);
  };
  hooks.crashException = [](std::string_view what) {
    if (Kestrune::CrashReportService* crash = Kestrune::CrashReportService::Current())
      crash->RecordException(what);
  };
  // The profile values are read when the hook runs, not at installation, so they are the ones
  // current at that moment.
  hooks.crashSetUser = [] {
    Kestrune::CrashReportService* crash = Kestrune::CrashReportService::Current();
    if (!crash) return;
    crash->SetUserId(Kestrune::Profile::ADID());
    crash->SetCustomKey("it", Kestrune::Profile::InstallTimeStr());
    crash->SetCustomKey("iv", Kestrune::Profile::InstallVersion());
  };
  Kestrune::Diagnostics::SetDiagnosticsHooks(std::move(hooks));
}

void UninstallAnalytics() {
  // Cleared before the services go, so diagnostics stop calling the crash reporter before it is
  // removed.
  Kestrune::Diagnostics::DiagnosticsHooks hooks = Kestrune::Diagnostics::Hooks();
  hooks.crashLog = nullptr;
  hooks.crashException = nullptr;
  hooks.crashSetUser = nullptr;
  Kestrune::Diagnostics::SetDiagnosticsHooks(std::move(hooks));
  Kestrune::AttributionService::Install(nullptr);
  Kestrune::CrashReportService::Install(nullptr);
  Kestrune::AnalyticsService::Install(nullptr);
}

}  // namespace desktop
