#pragma once
/// Plugs every desktop stand-in into the platform's outside services at once: the device (companion
/// library and notifications), the services' dependency check, the push inbox, the remote
/// configuration, the ad networks' consent, and the analytics, crash and attribution records. All of
/// them read and write only in the profile folder; nothing leaves the machine. The diagnostics are
/// pointed at the platform's region, consent and service flags and at the crash record.
#include <filesystem>
#include <memory>
#include <string>

class DesktopDevice;
class DesktopServiceCheck;
class DesktopPush;
class DesktopRemoteConfig;
class DesktopPartnerConsent;

struct DesktopPlatform {
  struct Settings {
    std::filesystem::path profileDir;
    /// `--country`, upper case; empty: from the locale.
    std::string country;
    std::string versionName;
  };

  std::shared_ptr<DesktopDevice> device;
  std::shared_ptr<DesktopServiceCheck> check;
  std::shared_ptr<DesktopPush> push;
  std::shared_ptr<DesktopRemoteConfig> remoteConfig;
  std::shared_ptr<DesktopPartnerConsent> partners;

  /// Installs the stand-ins, replacing whatever was installed.
  static DesktopPlatform Install(const Settings& settings);
  /// Removes every stand-in.
  static void Uninstall();
};
