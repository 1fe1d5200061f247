/*
 * Loads and shows rewarded videos through one service object that is reused from one show to the
 * next. `Initialize` subscribes to it, `Load` requests an ad, and `Show` records the zone, time
 * and sound state before handing over to the service. The reward and click notifications only set
 * flags; `OnClosed` turns those flags into events and the caller's answer, then requests the next
 * ad. `Close` is the single way the caller's action gets its answer, whether the video ran, was
 * missing or was cut short.
 */
#include "platform/ads/adhub_video.h"

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/task_manager.h"
#include "platform/ads/ad_audio.h"
#include "platform/ads/ad_manager.h"
#include "platform/context.h"
#include "platform/platform.h"
#include "runtime/services/clock.h"

namespace Kestrune::Promotion {
namespace {

using Kestrune::Diagnostics::Debugger;

}  // namespace

AdHubVideoImpl::AdHubVideoImpl(std::string network, std::string key)
    : AdHubVideoImpl(std::move(network), std::move(key), std::nullopt) {}

AdHubVideoImpl::AdHubVideoImpl(std::string network, std::string key,
                               std::optional<std::vector<std::string>> placementIds)
    : videoKey(std::move(key)),
      placementID(placementIds.value_or(std::vector<std::string>{"none"})),
      networkInConfig(std::move(network)) {
  admanagerCallback = std::make_shared<AdManagerCallbackListener>();
}

AdHubVideoImpl::~AdHubVideoImpl() {
  // The video object is shared, so the unit only detaches its handlers and leaves the object
  // itself alive.
  if (adhub) adhub->Subscribe({});
  if (status == Status::Show) AdAudio::SetPaused(alBak);
  Close(false);
}

void AdHubVideoImpl::Initialize() {
  Debugger::Log("AdHubVideoImpl] Initialize()");
  if (!adhub) {
    AdService* service = AdService::Current();
    adhub = service ? service->RewardedVideo() : nullptr;
    if (adhub) {
      std::weak_ptr<int> life = life_.Token();
      AdEvents events;
      events.loaded = OnMainThread(life, [this] { OnLoaded(); });
      events.failedToLoad = [this, life](std::string message) {
        OnMainThread(life, [this, message] { OnFailedToLoad(message); })();
      };
      events.opening = OnMainThread(life, [this] { OnOpening(); });
      events.closed = OnMainThread(life, [this] { OnClosed(); });
      events.leavingApplication = OnMainThread(life, [this] {
        didClicked = true;
        Debugger::Log("AdHubVideoImpl] OnAdLeavingApplication");
      });
      events.rewarded = OnMainThread(life, [this] {
        Debugger::Log("AdHubVideoImpl] OnAdRewarded");
        isCompleteShow = true;
      });
      events.completed = OnMainThread(life, [] { Debugger::Log("AdHubVideoImpl] OnRewardVideoCompleted"); });
      adhub->Subscribe(std::move(events));
    }
  }
  // Set even when no service was found; `Load` then reports the failure.
  status = Status::Init;
}

void AdHubVideoImpl::Load(std::function<void(bool)> onLoaded) {
  Debugger::Log("AdHubVideoImpl] Load()");
  if (status == Status::None) Initialize();
  if (status != Status::Init) {
    // This caller gets its answer directly and its callback is not stored, so the load action
    // already in the listener stays as it is.
    Platform::SafeCallback(onLoaded, false);
    return;
  }
  Debugger::Assert(adhub != nullptr, "AdHubVideoImpl] Load() : adhub is null!!!");
  if (onLoaded) admanagerCallback->OnAdLoad = std::move(onLoaded);
  if (!adhub) {
    OnMainThread(life_.Token(), [this] { OnFailedToLoad("no advertising service"); })();
    return;
  }
  adhub->LoadAd(BuildRequest(videoKey));
}

void AdHubVideoImpl::OnLoaded() {
  Debugger::Log("AdHubVideoImpl] OnAdLoaded");
  status = Status::Loaded;
  didClicked = false;
  networkAdapterName = AdapterName(networkInConfig, adhub.get());
  SendImpression("loaded", "", *networkAdapterName, AdType);
  Platform::SafeCallback(admanagerCallback->OnAdLoad, true);
  Debugger::Log("AdHubVideoImpl] adapterName : " + *networkAdapterName);
}

// The service object and its subscription are kept after a failure, so the retry asks the same
// object again. The life is not renewed here, and the waiting retry ends only with `Destroy` or
// the unit itself.
void AdHubVideoImpl::OnFailedToLoad(const std::string& message) {
  Debugger::Log("AdHubVideoImpl] OnAdFailedToLoad");
  Platform::SafeCallback(admanagerCallback->OnAdLoad, false);
  TaskManager::DoSecondsAfter(
      [this, life = life_.Token()] {
        if (life.expired()) return;
        status = Status::Init;
        Load({});
      },
      kRetrySeconds);
  Debugger::Log("AdHubVideoImpl] OnAdFailedToLoad Reason : " + message);
}

void AdHubVideoImpl::Show(std::string_view zone, std::function<void(bool)> onClosed) {
  Debugger::Log("AdHubVideoImpl] Video.Show");
  SendImpression("chance", zone, networkAdapterName.value_or(""), AdType);
  // Stored before the check below, because the deferred `Close(false)` finds the action in the
  // listener.
  if (onClosed) admanagerCallback->OnRewarded = std::move(onClosed);
  if (!IsLoaded() || !adhub) {
    // Nothing to show: the caller hears false, so that its screen lock does not stay set.
    TaskManager::DoNextFrame(
        [this, life = life_.Token()] {
          if (!life.expired()) Close(false);
        },
        1);
    return;
  }
  // The order matters: read after the pause two lines down, the value would be true and the sound
  // would stay off once the video closed.
  alBak = AdAudio::Paused();
  status = Status::Show;
  AdAudio::SetPaused(true);
  showInvokeTime = rt::Clocks::RealTime();
  // Copied because `zone` is only a view, while the opening and close events are sent after this
  // call has returned.
  targetZone = std::string(zone);
  if (AdManager* manager = Kestrune::Context::AdManager.Get()) manager->SetVideoAdShown(true);
  adhub->Show();
}

void AdHubVideoImpl::OnOpening() {
  Debugger::Log("AdHubVideoImpl] OnAdOpening");
  SendImpression("delay", targetZone, networkAdapterName.value_or(""), AdType,
                 static_cast<float>(rt::Clocks::RealTime() - showInvokeTime));
  Platform::SetRecoverPoint("rewardvideoads");
}

void AdHubVideoImpl::OnClosed() {
  Debugger::Log("AdHubVideoImpl] Video.Close");
  const std::string adapter = networkAdapterName.value_or("");
  // Success here depends on the reward, unlike the interstitial, where it depends on a click. A
  // reward followed by the close gives "success" and true; a close without one gives "fail" and
  // false, even when the player tapped the ad.
  SendImpression(isCompleteShow ? "success" : "fail", targetZone, adapter, AdType);
  if (didClicked) SendAdClicked("rewardvideo", adapter, "rewardvideo");
  // The lock is released before `Close`, so the caller's action runs with the scene already
  // unlocked.
  if (Scene::IsLocked()) Scene::Unlock();
  status = Status::Init;
  AdAudio::SetPaused(alBak);
  Close(isCompleteShow);
  // Both flags are cleared only after `Close` has used the reward, and before the next load, so
  // one show's result cannot count for the next.
  didClicked = false;
  isCompleteShow = false;
  Load({});
}

void AdHubVideoImpl::Close(bool rewarded) {
  // Emptying the slot before the call makes the answer single: a later `Close` for the same show
  // has no action left.
  auto onRewarded = std::move(admanagerCallback->OnRewarded);
  admanagerCallback->OnRewarded = nullptr;
  Platform::SafeCallback(onRewarded, rewarded);
}

void AdHubVideoImpl::Destroy() {
  Debugger::Log("AdHubVideoImpl] Destroy()");
  life_.Renew();  // a retry still waiting is cancelled too
  if (!adhub) {
    Debugger::Log("AdHubVideoImpl] Destroy() : adhub instance is null");
    return;
  }
  // Remembered before the status is overwritten, since only a video on screen has sound to restore
  // and a caller to answer.
  const bool showing = status == Status::Show;
  adhub->Subscribe({});
  adhub.reset();
  // None makes the next `Load` run `Initialize` again, which fetches the object and subscribes
  // with the renewed life.
  status = Status::None;
  if (showing) {
    AdAudio::SetPaused(alBak);
    Close(false);
  }
}

bool AdHubVideoImpl::IsLoadedImpl() {
  Debugger::Log("AdHubVideoImpl] IsLoaded()");
  return status == Status::Loaded;
}

bool AdHubVideoImpl::IsLoadableImpl() {
  Debugger::Log("AdHubVideoImpl] IsLoadable()");
  return status < Status::Loading;
}

}  // namespace Kestrune::Promotion
