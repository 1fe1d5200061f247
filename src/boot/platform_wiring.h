#pragma once
/// Plugs the desktop's stand-ins into the platform's outside services.
#include <filesystem>

#include "boot/options.h"

namespace boot {

/// Installs the desktop's stand-ins for every outside service (see desktop/desktop_platform.h), all
/// reading and writing only in `profileDir`, and gives the run its `--user-level`.
void InstallPlatform(const Options& options, const std::filesystem::path& profileDir);
/// Gives the entry object's ad switches to the ad manager on the platform holder (tests that count
/// those switches leave this out).
void PlugDirectorAds();
/// Removes what `InstallPlatform` plugged in.
void UninstallPlatform();

}  // namespace boot
