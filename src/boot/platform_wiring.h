#pragma once
/// Plugs the desktop's stand-ins into the platform's outside services, and starts the platform
/// after the consent step.
#include <filesystem>

#include "boot/options.h"

namespace boot {

/// Installs the desktop device (companion library and notifications), the services' dependency
/// check, the push inbox, the remote configuration and the ad networks' consent, all reading and
/// writing only in `profileDir`; gives the run its `--user-level`; and points the diagnostics at the
/// platform's region, consent and service flags.
void InstallPlatform(const Options& options, const std::filesystem::path& profileDir);
/// The consent step, then the platform's start-up. The title screen's handler takes this over
/// once it exists.
void StartPlatform();
/// Removes what `InstallPlatform` plugged in.
void UninstallPlatform();

}  // namespace boot
