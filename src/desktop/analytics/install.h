#pragma once
/// Plugs the desktop's analytics, crash-report and attribution stand-ins in, all writing into the
/// profile folder, and points the diagnostics' crash-reporter hooks at the crash stand-in. Start-up
/// calls `InstallAnalytics` before the platform starts; `UninstallAnalytics` takes them out again.
#include <filesystem>

namespace desktop {

void InstallAnalytics(const std::filesystem::path& profileDir);
void UninstallAnalytics();

}  // namespace desktop
