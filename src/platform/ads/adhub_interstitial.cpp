/*
 * Runs an interstitial as a repeating cycle in which a fresh service object is loaded, shown,
 * closed and dropped before the next load starts. `Load` wires the object's notifications to the
 * private handlers, and those handlers advance `status`, send the events and call the caller's
 * actions. `Show` stores what the later handlers need: the zone, the start time, the sound state
 * and the two actions. Deferred work carries the current life token, and `DropService` renews the
 * life, so steps belonging to a dropped object no longer run.
 */
#include "platform/ads/adhub_interstitial.h"

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/ads/ad_audio.h"
#include "platform/platform.h"
#include "runtime/services/clock.h"

namespace Kestrune::Promotion {
namespace {

using Kestrune::Diagnostics::Debugger;

constexpr std::string_view kTypeName = "AdHubInterstitialImpl";

std::string_view StatusName(AdHubInterstitialImpl::Status status) {
  switch (status) {
    case AdHubInterstitialImpl::Status::None:
      return "None";
    case AdHubInterstitialImpl::Status::Init:
      return "Init";
    case AdHubInterstitialImpl::Status::Loading:
      return "Loading";
    case AdHubInterstitialImpl::Status::Loaded:
      return "Loaded";
    case AdHubInterstitialImpl::Status::Show:
      return "Show";
  }
  return "None";
}

}  // namespace

AdHubInterstitialImpl::AdHubInterstitialImpl(std::string key)
    : AdHubInterstitialImpl(std::move(key), std::nullopt) {}

AdHubInterstitialImpl::AdHubInterstitialImpl(std::string key,
                                             std::optional<std::vector<std::string>> placementIds)
    : interstitialKey(std::move(key)), placementID(placementIds.value_or(std::vector<std::string>{"none"})) {
  admanagerCallback = std::make_shared<AdManagerCallbackListener>();
}

// The view is silenced before it is destroyed. The sound is restored only from Show, because
// `alBak` holds a current value only during a show.
AdHubInterstitialImpl::~AdHubInterstitialImpl() {
  if (adhub) {
    adhub->Subscribe({});
    adhub->Destroy();
  }
  if (status == Status::Show) AdAudio::SetPaused(alBak);
  Close(false);
}

void AdHubInterstitialImpl::Initialize() { Debugger::Log("AdHubInterstitialImpl] OnInit()"); }

void AdHubInterstitialImpl::Load(std::function<void(bool)> onLoaded) {
  // The first call moves None to Init and goes on. Later calls pass only from Init (1 < 2);
  // Loading, Loaded and Show are turned away.
  if (status == Status::None) {
    status = Status::Init;
  } else if (!IsLoadable()) {
    Debugger::LogWarning(
        fmt::format("AdHubInterstitialImpl] Load(). Not loadable status : {}", StatusName(status)));
    return;
  }
  status = Status::Loading;
  if (onLoaded) admanagerCallback->OnAdLoad = std::move(onLoaded);
  AdService* service = AdService::Current();
  adhub = service ? service->CreateInterstitial(interstitialKey) : nullptr;
  std::weak_ptr<int> life = life_.Token();
  if (!adhub) {
    // The trailing parentheses call the handler at once, which hands the failure to the main
    // thread. A missing service thus takes the same path as a failed request, including the later
    // retry.
    OnMainThread(life, [this] { OnFailedToLoad("no advertising service"); })();
    return;
  }
  AdEvents events;
  events.loaded = OnMainThread(life, [this] { OnLoaded(); });
  events.failedToLoad = [this, life](std::string message) {
    OnMainThread(life, [this, message] { OnFailedToLoad(message); })();
  };
  events.opening = OnMainThread(life, [this] { OnOpening(); });
  events.leavingApplication = OnMainThread(life, [this] {
    Debugger::Log("AdHubInterstitialImpl] OnAdLeavingApplication");
    didClicked = true;
  });
  events.closed = OnMainThread(life, [this] { OnClosed(); });
  adhub->Subscribe(std::move(events));
  adhub->LoadAd(BuildRequest(interstitialKey));
}

void AdHubInterstitialImpl::OnLoaded() {
  // The fixed "adhub" name makes `AdapterName` look at the view, so the view must still exist
  // here.
  networkAdapterName = AdapterName(kAdHubNetwork, adhub.get());
  SendImpression("loaded", "", *networkAdapterName, AdType);
  Platform::SafeCallback(admanagerCallback->OnAdLoad, true);
  // Cleared for each loaded ad, not at the close, so `OnClosed` can still read the click of the
  // show that is ending.
  didClicked = false;
  status = Status::Loaded;
  Debugger::Log("AdHubInterstitialImpl] Interstitial.LResult : success");
  Debugger::Log("AdHubInterstitialImpl] adapterName : " + *networkAdapterName);
}

void AdHubInterstitialImpl::OnFailedToLoad(const std::string& message) {
  // This step runs from a copy held by the main-thread task, so detaching the handlers and
  // dropping the view does not destroy the code being run.
  if (adhub) DropService();
  status = Status::Init;
  Platform::SafeCallback(admanagerCallback->OnAdLoad, false);
  Debugger::Log("AdHubInterstitialImpl] Interstitial.LResult : " + message);
  // Dropping the service object renewed the unit's life: a `Destroy` from now on disowns this try.
  TaskManager::DoSecondsAfter(
      [this, life = life_.Token()] {
        if (life.expired()) return;
        status = Status::Init;
        Load({});
      },
      kRetrySeconds);
}

void AdHubInterstitialImpl::Show(std::string_view zone, std::function<void()> onShown,
                                 std::function<void(bool)> onClosed) {
  Debugger::Assert(adhub != nullptr,
                   fmt::format("AdHubInterstitialImpl] OnShow() : adhub is null{}", StatusName(status)));
  Debugger::Assert(IsLoaded(), "AdHubInterstitialImpl] OnShow() : adhub is not loaded");
  const std::string adapter = networkAdapterName.value_or("");
  SendImpression("chance", zone, adapter, AdType);
  Debugger::Log(fmt::format("name = {}, networkAdapterName : {}", networkInConfig, adapter));
  Debugger::Log(fmt::format("{}] Interstitial.Show", kTypeName));
  status = Status::Show;
  // Taken before the ad can open, because `OnOpening` pauses the sound and the earlier state would
  // then be lost.
  alBak = AdAudio::Paused();
  showInvokeTime = rt::Clocks::RealTime();
  targetZone = std::string(zone);
  admanagerCallback->OnAdShown = std::move(onShown);
  admanagerCallback->OnAdClosed = std::move(onClosed);
  // The service object is asked as well as `status`, since the assertions above do not end the
  // method. When it has no ad, the state stored above is undone on the next frame.
  if (adhub && adhub->IsLoaded()) {
    adhub->Show();
    return;
  }
  // Nothing to show: the caller hears false, and the unit starts over as after a close.
  TaskManager::DoNextFrame(
      [this, life = life_.Token()] {
        if (life.expired()) return;
        Close(false);
        if (adhub) DropService();
        status = Status::Init;
        Load({});
      },
      1);
}

void AdHubInterstitialImpl::OnOpening() {
  Debugger::Log("AdHubInterstitialImpl] OnAdOpening");
  // The fifth value is the wait between the call and the opening: a `Show` at 100.0 that opens at
  // 101.5 reports 1.5.
  SendImpression("delay", targetZone, networkAdapterName.value_or(""), AdType,
                 static_cast<float>(rt::Clocks::RealTime() - showInvokeTime));
  AdAudio::SetPaused(true);
  Platform::SafeCallback(admanagerCallback->OnAdShown);
}

void AdHubInterstitialImpl::OnClosed() {
  Debugger::Log("AdHubInterstitialImpl] OnAdClosed");
  Debugger::Log(fmt::format("{}] Interstitial.Close clicked : {}", kTypeName, didClicked ? "True" : "False"));
  const std::string adapter = networkAdapterName.value_or("");
  // Success here means that the player tapped through, not that the ad was seen to its end.
  SendImpression(didClicked ? "success" : "fail", targetZone, adapter, AdType);
  if (didClicked) SendAdClicked("interstitial", adapter, targetZone);
  status = Status::Init;
  // Status and sound are put back before the close action runs, so the caller's code finds the
  // game as it was before the show.
  AdAudio::SetPaused(alBak);
  Close(didClicked);
  if (adhub) DropService();
  Load({});
}

void AdHubInterstitialImpl::Close(bool clicked) {
  admanagerCallback->OnAdShown = nullptr;
  // The action is moved out and its slot emptied before the call, so a second `Close`, even one
  // made from inside the action, finds nothing to run.
  auto onClosed = std::move(admanagerCallback->OnAdClosed);
  admanagerCallback->OnAdClosed = nullptr;
  Platform::SafeCallback(onClosed, clicked);
}

void AdHubInterstitialImpl::DropService() {
  Debugger::Log("AdHubInterstitialImpl] Destroy()");
  Debugger::Assert(adhub != nullptr, "AdHubInterstitialImpl] Destroy() : adhub is null");
  if (adhub) {
    adhub->Subscribe({});
    adhub->Destroy();
    adhub.reset();
  }
  life_.Renew();
  status = Status::Init;
}

void AdHubInterstitialImpl::Destroy() {
  // Read first, because `DropService` sets the status to Init and the show could no longer be
  // recognised.
  const bool showing = status == Status::Show;
  DropService();
  if (showing) {
    AdAudio::SetPaused(alBak);
    Close(false);
  }
}

}  // namespace Kestrune::Promotion
