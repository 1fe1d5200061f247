// The full-screen decisions of the ad manager: when an interstitial is due, and showing it or a
// rewarded video with the caller's completion called exactly once.
#include <fmt/format.h>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/task_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/configuration.h"
#include "platform/ads/interstitial.h"
#include "platform/ads/video.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "runtime/services/clock.h"

using Kestrune::Diagnostics::Debugger;
namespace Promotion = Kestrune::Promotion;

namespace {

float Now() { return static_cast<float>(rt::Clocks::RealTime()); }

/// Locks the current scene for the advert; false when there is none to lock.
bool LockScene() {
  if (!Scene::CurrentScene()) return false;
  const Kestrune::Promotion::AdService* service = Kestrune::Promotion::AdService::Current();
  // The false result also tells the closing callback not to unlock a scene that was not locked
  // here.
  if (service && service->ShowsInGame()) return false;
  Kestrune::PlatformContext* info = Kestrune::Platform::Info();
  Scene::Lock(std::string_view(info ? info->appDisplayName : std::string()));
  return true;
}

// Waits a frame even though the answer is known, so the caller's action does not run inside the
// caller's own call.
void Refuse(AdManager::Completion onClose) {
  if (onClose) TaskManager::DoNextFrame([onClose = std::move(onClose)] { onClose(false); }, 1);
}

}  // namespace

AdManager::Completion AdManager::Once(Completion onClose) {
  // Spent slots are swept here, not when they run, so the map can hold empty ones in between.
  std::erase_if(pending_, [](const auto& entry) { return !*entry.second; });
  auto slot = std::make_shared<Completion>(std::move(onClose));
  if (*slot) pending_[nextPending_++] = slot;
  // The returned action and pending_ share one slot. The exchange empties it before the call, so
  // whichever comes first runs the action, and a repeat, even from within it, does nothing.
  return [slot](bool result) {
    if (*slot) std::exchange(*slot, nullptr)(result);
  };
}

// Reads the configuration without a test, so the caller checks for null first.
const Promotion::InterstitialZone* AdManager::IsTimeToShow(std::string_view zone, bool isEnter) const {
  const float now = Now();
  if (timeOfEndSkip > now) return nullptr;
  const Promotion::InterstitialZone* found = Config()->GetZoneByCondition(zone, isEnter);
  if (!found) return nullptr;
  // The interval must be exceeded, not just reached: with an Interval of 60 and a last close at
  // 100, 160 is refused and 161 passes. The starting value of -1000 lets the first ad through at
  // once for intervals below 1000.
  if (now - lastDisplayTime > static_cast<float>(found->Interval)) return found;
  Debugger::Log(fmt::format("AdManager.IsIntervalPassed fail. {} Wait for more {} seconds", zone,
                            lastDisplayTime + static_cast<float>(found->Interval) - now));
  return nullptr;
}

bool AdManager::IsPossibleToShowInterstitial(std::string_view zone, bool isEnter) {
  if (!running) {
    Debugger::LogWarning("AdManager.IsPossibleToShowInterstitial Running is false");
    return false;
  }
  // Asking is enough to spend the skip, even when a later check would have refused anyway; while
  // ads are stopped it is kept.
  if (skipInterstitial) {
    Debugger::Log("Flag skipInterstitial is true.");
    skipInterstitial = false;
    return false;
  }
  if (!interstitialInst) {
    Debugger::Log("AdManager.IsPossibleToShowInterstitial interstitial instance is null");
    return false;
  }
  Debugger::Assert(Config() != nullptr, "AdManager.IsPossibleToShowInterstitial configuration is null");
  if (!Config()) return false;
  if (!IsTimeToShow(zone, isEnter)) return false;
  return interstitialInst->IsLoaded();
}

void AdManager::AfterFullScreen(AdType type) {
  // Count and time are set before the notice, so subscribers read the new values.
  SetImpressionCount(impressionCount + 1);
  SetLastDisplayTime(Now());
  OnClosed.Fire(type);
}

void AdManager::ShowInterstitial(std::string_view zone, bool isEnter, Completion onClose) {
  if (!IsPossibleToShowInterstitial(zone, isEnter)) {
    Refuse(std::move(onClose));
    return;
  }
  OnPrevShow.Fire(AdType::INTERSTITIAL);
  videoAdShown = false;
  const bool locked = LockScene();
  Completion done = Once(std::move(onClose));
  rt::Ref<AdManager> self = this;
  // Copied now, so the callbacks need not touch the unit.
  const AdType type = interstitialInst->AdType;
  interstitialInst->Show(
      zone,
      [self, type] {
        if (!self) return;
        self->OnShown.Fire(type);
        self->interAdShown = true;
      },
      [self, done, type, locked](bool clicked) {
        // Unlocking and the caller's action need no manager, so they run even when it has gone;
        // the action still sees the old count and display time.
        if (locked) Scene::Unlock();
        done(clicked);
        if (self) self->AfterFullScreen(type);
      });
}

bool AdManager::IsPossibleToShowVideo() {
  Debugger::Assert(Config() != nullptr, "AdManager.IsPossibleToShowVideo configuration is null");
  if (!Config()) return false;
  if (!videoInst) {
    Debugger::Log("AdManager.IsPossibleToShowVideo video instance is null");
    return false;
  }
  return videoInst->IsLoaded();
}

void AdManager::ShowVideo(std::string_view zone, Completion onClose, int) {
  if (!IsPossibleToShowVideo()) {
    Refuse(std::move(onClose));
    return;
  }
  OnPrevShow.Fire(AdType::VIDEO);
  const bool locked = LockScene();
  Completion done = Once(std::move(onClose));
  rt::Ref<AdManager> self = this;
  const AdType type = videoInst->AdType;
  videoInst->Show(zone, [self, done, type, locked](bool rewarded) {
    if (locked) Scene::Unlock();
    done(rewarded);
    // This also moves the last display time, so a rewarded video holds back the next interstitial
    // for its zone's interval.
    if (self) self->AfterFullScreen(type);
  });
}
