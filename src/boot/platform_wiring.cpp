/*
 * Connects the game's hooks and service holders to the desktop's implementations at start-up.
 * `InstallPlatform` takes in the settings file, installs the desktop platform, passes on the
 * automation address and the user level, then plugs the hooks and asks for the task runner last.
 * `PlugDirectorAds` is a separate step that `InstallPlatform` does not take. The lambdas set here
 * capture nothing, so they hold no pointer to the options or to a service.
 */
#include "boot/platform_wiring.h"

#include <memory>

#include "app/scene/scene_hooks.h"
#include "app/task_manager.h"
#include "app/tools/kx_random.h"
#include "automation/server.h"
#include "boot/director_ads.h"
#include "desktop/desktop_platform.h"
#include "desktop/desktop_support_desk.h"
#include "economy/ad_free.h"
#include "economy/gift_wallet_plug.h"
#include "economy/heart_system.h"
#include "meta/services/score_reporters.h"
#include "meta/services/support_desk.h"
#include "platform/ads/ad_hooks.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/banner_anchor.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/context.h"
#include "platform/gift_wallet.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "platform/service_settings.h"
#include "play/score_reports.h"
#include "runtime/core/object.h"

namespace boot {

namespace {

/// The lower floors reach the profile, the analytics, the ad manager, the wallet and the score
/// boards above them through hooks of their own.
void PlugFloorsIntoServices() {
  KXCommon::KXTool::SetAdidSource([] { return Kestrune::Profile::ADID(); });
  // Starts from the hooks already in place, so the fields not assigned here keep their values when
  // the struct is set back whole.
  SceneHooks scene = GetSceneHooks();
  scene.isAdFree = Economy::IsAdFree;
  scene.reportBootTime = [](std::string_view seconds) {
    ZEPTAHelper::logEvent("BootTime", {std::string(seconds), std::string()});
  };
  // Has to come before `SetSceneHooks`, which is handed `scene` by move and leaves nothing to rely
  // on in it.
  Kestrune::Promotion::PlugAdHooks(scene);
  SetSceneHooks(std::move(scene));
  Kestrune::GiftWallet::Set(Economy::GiftWalletFunctions());
  ScoreReports::Set({
      .reportBestScore = LeaderBoardReporter::ReportBestScore,
      .reportTotalStarCount = LeaderBoardReporter::ReportTotalStarCount,
      .reportBestStage = LeaderBoardReporter::ReportBestStage,
      .reportBombLollipopCount = LeaderBoardReporter::ReportBombLollipopCount,
      .reportRainbowLollipopCount = LeaderBoardReporter::ReportRainbowLollipopCount,
      .reportProgressUnlockTheme = AchievementReporter::ReportProgressUnlockTheme,
      .reportProgressStarCount = AchievementReporter::ReportProgressStarCount,
  });
  Services::SupportDesk::Set(std::make_unique<DesktopSupportDesk>());
}

}  // namespace

void PlugDirectorAds() {
  // The entry object's switches reach the ad manager registered on the platform holder.
  SetDirectorAds({
      .stop =
          [] {
            // The manager is looked up when the switch is used, not when it is plugged, so it may
            // be registered later or replaced. While the holder is empty the switch does nothing;
            // the next two work the same way.
            if (AdManager* ads = Kestrune::Context::AdManager.Get()) ads->Stop();
          },
      .run =
          [](int mode) {
            if (AdManager* ads = Kestrune::Context::AdManager.Get()) ads->Run(mode);
          },
      .skipInterstitial =
          [](float seconds) {
            if (AdManager* ads = Kestrune::Context::AdManager.Get()) ads->SkipInterstitial(seconds);
          },
      .bannerActive = [] { return BannerAnchor::BannerActive(); },
      .setBannerActive = BannerAnchor::SetBannerActive,
      .setUseCheckBannerAnchorAutomatically = BannerAnchor::SetUseCheckBannerAnchorAutomatically,
  });
}

void InstallPlatform(const Options& options, const std::filesystem::path& profileDir) {
  if (options.settingsFile)
    Kestrune::ServiceSettings::Set(Kestrune::ServiceSettings::ReadFile(*options.settingsFile));
  DesktopPlatform::Install(
      {.profileDir = profileDir, .country = options.country, .versionName = PEBBLO_VERSION});
  // Assigns the whole struct, so a setting other than host and port goes back to its default.
  Automation::ServerSettings::Current() = {.host = options.automationHost, .port = options.automationPort};
  // This stores a function; no server is created until the hook is called with an object to carry
  // it.
  Kestrune::Profile::AddAutomationServer() = [](rt::Object& o) { o.Add<Automation::Server>(); };
  // Tests whether the option was given, not its number: a level of 0 is passed on too.
  if (options.userLevel) Kestrune::Profile::SetRunUserLv(*options.userLevel);
  PlugFloorsIntoServices();
  TaskManager::EnsureRunner();
}

void UninstallPlatform() { DesktopPlatform::Uninstall(); }

}  // namespace boot
