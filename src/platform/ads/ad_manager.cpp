/*
 * Turns the configuration's orders into ad units, starts and stops them, and keeps the
 * configuration and the banner's backdrop in static state that outlives the manager. Awake
 * publishes the manager, builds the units, then measures the backdrop and may start the video
 * load; Run later narrows the kinds in use and loads the banner and the interstitial. The use
 * flags and the unit pointers vary separately, since a mode can ask for a kind that has no unit,
 * so code that uses a unit tests its pointer first.
 */
#include "platform/ads/ad_manager.h"

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "app/tools/kx_screen.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/banner.h"
#include "platform/ads/configuration.h"
#include "platform/ads/interstitial.h"
#include "platform/ads/video.h"
#include "platform/context.h"
#include "platform/native/native_interface.h"
#include "platform/profile.h"
#include "runtime/core/describe.h"
#include "runtime/draw/immediate.h"
#include "runtime/services/clock.h"

using Kestrune::Diagnostics::Debugger;
namespace Promotion = Kestrune::Promotion;

namespace {

struct Statics {
  std::shared_ptr<Promotion::Configuration> config;
  AdManager::Rect bannerBgRect;
};

// Built on first use, so it does not depend on the order in which other source files set up their
// statics.
Statics& S() {
  static Statics s;
  return s;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

RT_DESCRIBE(AdManager, rt::Component) { d.Field("adhubID", &AdManager::adhubID); }

// Ids count up from 1 and are not reused, so the map's key order is the order of subscription.
int AdManager::Notice::Add(std::function<void(AdType)> subscriber) {
  subscribers_[next_] = std::move(subscriber);
  return next_++;
}

void AdManager::Notice::Remove(int id) { subscribers_.erase(id); }

// Walks a copy, so a subscriber may add or remove subscribers while it runs: one removed during
// the round is still called in it, one added waits for the next.
void AdManager::Notice::Fire(AdType type) const {
  auto snapshot = subscribers_;
  for (const auto& [id, subscriber] : snapshot)
    if (subscriber) subscriber(type);
}

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

std::shared_ptr<Promotion::Configuration> AdManager::Config() { return S().config; }
void AdManager::SetConfig(std::shared_ptr<Promotion::Configuration> config) {
  S().config = std::move(config);
}
AdManager::Rect AdManager::BannerBackdrop() { return S().bannerBgRect; }
void AdManager::ResetStatics() { S() = {}; }

// The order matters: BuildBackdrop asks GetBannerHeightInPixel, which finds the manager through
// the context and reads its banner unit, so both must be set first. Without a configuration the
// manager stays registered but has no units.
void AdManager::Awake() {
  Kestrune::Context::AdManager = this;
  S().config = Promotion::Configuration::GetConfig();
  if (!S().config) {
    Debugger::Assert(false, "AdManager.Awake : configuration is null");
    return;
  }
  if (Promotion::AdService* service = Promotion::AdService::Current()) {
    service->Initialize([](std::string status) {
      TaskManager::ExecuteOnMainThread(
          [status] { Debugger::Log("AdManager.Awake : ads initialized " + status); });
    });
  }
  BuildUnits();
  BuildBackdrop();
  if (useVideo) {
    Debugger::Log("AdManager.RunVideoAds");
    if (videoInst && videoInst->IsLoadable()) videoInst->Load({});
  }
}

void AdManager::LateUpdate() {
  if (!running || !bannerInst || !bannerInst->IsVisible()) return;
  const Rect& r = S().bannerBgRect;
  rt::Immediate::Rect({r.x, r.y}, {r.x + r.width, r.y + r.height}, rt::Color{0, 0, 0, kBackdropAlpha});
}

void AdManager::OnDestroy() {
  // Units with an ad up report it closed with false; so does every completion still waiting.
  interstitialInst.reset();
  videoInst.reset();
  if (bannerInst) bannerInst->Destroy();
  bannerInst.reset();
  // The units go first, so an open ad can still answer through its slot. Taking the map and
  // emptying each slot before its call means an action that comes back here finds nothing left to
  // run twice.
  auto pending = std::move(pending_);
  for (auto& [id, slot] : pending)
    if (*slot) std::exchange(*slot, nullptr)(false);
  // A manager that registered itself later keeps its place.
  if (Kestrune::Context::AdManager.Get() == this) Kestrune::Context::AdManager = nullptr;
}

void AdManager::BuildUnits() {
  // A later order of the same kind replaces the earlier unit: with two VIDEO orders switched on,
  // the second one's unit stays.
  for (const Promotion::Order& order : S().config->order) {
    if (order.IsOff()) continue;
    switch (order.adType) {
      case AdType::INTERSTITIAL:
        useInterstitial = true;
        interstitialInst =
            Promotion::Interstitial::Create(order.adNetwork, order.primaryKey, order.placementID);
        break;
      case AdType::VIDEO:
        useVideo = true;
        videoInst = Promotion::Video::Create(order.adNetwork, order.primaryKey, order.placementID);
        break;
      case AdType::BANNER:
        useBanner = true;
        bannerInst = Promotion::Banner::Create(order.adNetwork, order.primaryKey, true);
        break;
      case AdType::NONE:
        break;
    }
  }
}

void AdManager::BuildBackdrop() {
  const glm::vec2 screen = KXCommon::KXTool::GetScreenPixelSize();
  const float height = static_cast<float>(GetBannerHeightInPixel());
  S().bannerBgRect = {0, screen.y - height, screen.x, screen.y};
}

void AdManager::Run(int m) {
  Debugger::Log("AdManager.Run");
  if (Kestrune::Profile::IsBigMouth()) {
    Debugger::Log("AdManager.Run - Stop because user is BigMouth.");
    return;
  }
  if (running) {
    Debugger::Log("AdManager.Run Already Running!!");
    return;
  }
  running = true;
  Debugger::Assert(S().config != nullptr, "AdManager.Run configuration is null");
  mode = m;
  Debugger::Log(fmt::format("AdManager.Run - Mode : {} Ads Type", m));
  // A mode of 17 is 16 + 1: interstitial and banner on, video off. 273, all three bits, leaves the
  // flags as they are.
  if (m != AdManagerMode::kAsConfigured) {
    useVideo = (m & AdManagerMode::Video) != 0;
    useInterstitial = (m & AdManagerMode::Interstitial) != 0;
    useBanner = (m & AdManagerMode::Banner) != 0;
  }
  Debugger::Log(fmt::format("AdManager.Run use Video : {}, Interstiial : {}, Banner : {}",
                            TrueFalse(useVideo), TrueFalse(useInterstitial), TrueFalse(useBanner)));
  // Awake may have started the video load before a mode was known.
  if (!useVideo && videoInst) videoInst->Destroy();
  if (useBanner && bannerInst) {
    Debugger::Log("AdManager.RunBannerAds");
    bannerInst->Initialize();
    if (bannerInst->IsLoadable()) {
      Promotion::Banner* banner = bannerInst.get();
      // The answer can come after the manager or the unit has gone, so both are checked before the
      // raw pointer is used.
      rt::Ref<AdManager> self = this;
      bannerInst->Load([self, banner](bool loaded) {
        if (loaded && self && self->bannerInst.get() == banner) banner->Show();
      });
    }
  }
  if (useInterstitial && interstitialInst) {
    Debugger::Log("AdManager.RunInterstitialAds");
    if (interstitialInst->IsLoadable()) interstitialInst->Load({});
  }
}

void AdManager::Stop() {
  Debugger::Log("AdManager.Stop");
  if (!running) {
    Debugger::LogWarning("AdManager.Stop AdManager is not running..");
    return;
  }
  if (useBanner && bannerInst) bannerInst->Destroy();
  if (useInterstitial && interstitialInst) interstitialInst->Destroy();
  running = false;
}

void AdManager::SkipInterstitial(float seconds) {
  Debugger::Log(fmt::format("AdManager.SkipInterstitialForSeconds : {}", seconds));
  // Called at 100 seconds with 30, it refuses until 130; at 130 exactly the window is over. Zero
  // or less ends an open window.
  timeOfEndSkip = static_cast<float>(rt::Clocks::RealTime()) + seconds;
}

void AdManager::ShowBanner() {
  Debugger::Log("AdManager.ShowBanner");
  if (!bannerInst) {
    Debugger::Log("AdManager.ShowBanner : Banner Instance is null");
  } else if (bannerInst->IsLoaded()) {
    bannerInst->Show();
  } else {
    Debugger::Log("AdManager.ShowBanner : The banner hasn't loaded yet!");
  }
}

void AdManager::HideBanner() {
  Debugger::Log("AdManager.HideBanner");
  if (bannerInst)
    bannerInst->Hide();
  else
    Debugger::Log("AdManager.HideBanner : Banner Instance is null");
}

void AdManager::BannerReload() {
  if (bannerInst) bannerInst->Reload();
}

void AdManager::SetAdsMuted(bool muted) {
  Promotion::AdService* service = Promotion::AdService::Current();
  if (!service) return;
  service->SetApplicationVolume(muted ? 0.0f : 1.0f);
  service->SetApplicationMuted(muted);
}

bool AdManager::HasDisplayedFullScreen() const { return interstitialInst || videoInst; }

void AdManager::SetImpressionCount(int count) {
  impressionCount = count;
  Debugger::Log(fmt::format("AdManager.ImpressionCount : {}", count));
}

void AdManager::SetLastDisplayTime(float seconds) {
  lastDisplayTime = seconds;
  Debugger::Log(fmt::format("AdManager.LastDisplayTime : {}", seconds));
}

int AdManager::GetBannerHeightInPixel() {
  AdManager* manager = Kestrune::Context::AdManager.Get();
  if (!manager || !manager->bannerInst || !manager->useBanner) return 0;
  const int native = Kestrune::NativeInterface::GetBannerHeightInPixel("SMART_BANNER");
  // The margin is scaled by density and cut to whole pixels: at 400 dpi it is 400 / 160 * 3 = 7.5,
  // so 7 are added.
  return native + static_cast<int>(KXCommon::KXTool::GetScreenDPI() / kBaseDpi * kBannerMarginDp);
}

std::string AdManager::GetFirstPrimaryKey() {
  if (!S().config) return {};
  // The kind of ad does not matter: with the first order off and a BANNER order next, the banner's
  // key is returned.
  for (const Promotion::Order& order : S().config->order)
    if (!order.IsOff()) return order.primaryKey;
  return {};
}
