/*
 * Drives one banner view of the advertising service from creation and subscription through
 * loading, showing and hiding to its destruction. Requests go out through the public methods;
 * results come back through the subscribed notifications, which run on the main thread, update the
 * state and call the listener's load action. `visible` is kept apart from `status`, so a load that
 * finishes does not change whether the banner was asked to be on screen. `Initialize` has to come
 * before `Load`, `Show` or `Hide`, since these do nothing useful without a view.
 */
#include "platform/ads/adhub_banner.h"

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"

namespace Kestrune::Promotion {
namespace {

using Kestrune::Diagnostics::Debugger;

}  // namespace

AdHubBannerImpl::AdHubBannerImpl(bool bannerOnBottom_, std::string adHubId_)
    : AdHubBannerImpl(std::string(kAdHubNetwork), bannerOnBottom_, std::move(adHubId_)) {}

// The listener is not made here: `Banner::Create` sets it after construction, and it must be in
// place before `Load` stores a callback in it.
AdHubBannerImpl::AdHubBannerImpl(std::string network, bool bannerOnBottom_, std::string adHubId_)
    : onBottom(bannerOnBottom_), adHubId(std::move(adHubId_)), networkInConfig(std::move(network)) {
  bannerOnBottom = bannerOnBottom_;
}

void AdHubBannerImpl::Initialize() {
  if (!adhub) {
    if (AdService* service = AdService::Current()) adhub = service->CreateBanner(adHubId, onBottom);
    if (adhub) {
      AdEvents events;
      events.loaded = OnMainThread(life_.Token(), [this] { OnLoaded(); });
      std::weak_ptr<int> life = life_.Token();
      // Written out because `OnMainThread` takes a step without arguments. The message is captured
      // by value, so it outlives the notification that brought it.
      events.failedToLoad = [this, life](std::string message) {
        TaskManager::ExecuteOnMainThread([this, life, message] {
          if (!life.expired()) OnFailedToLoad(message);
        });
      };
      events.opening = OnMainThread(life_.Token(), [] { Debugger::Log("AdHubBannerImpl] OnAdOpening"); });
      events.closed = OnMainThread(life_.Token(), [this] { OnClosed(); });
      events.leavingApplication = OnMainThread(life_.Token(), [this] { OnLeavingApplication(); });
      adhub->Subscribe(std::move(events));
    }
  }
  // None is below Loading, so a unit that has a view counts as loadable from here on.
  status = Status::None;
}

void AdHubBannerImpl::Load(std::function<void(bool)> callback) {
  Debugger::Assert(adhub != nullptr, "AdHubBannerImpl] Load : Banner Instance is null");
  if (!adhub) return;
  if (callback) admanagerCallback->OnAdLoad = std::move(callback);
  status = Status::Loading;
  adhub->LoadAd(BuildRequest(adHubId));
}

void AdHubBannerImpl::OnLoaded() {
  networkAdapterName = AdapterName(networkInConfig, adhub.get());
  // A view that finishes loading before `Show` is hidden here; one that was already asked for
  // stays up.
  if (!visible && adhub) adhub->Hide();
  Platform::SafeCallback(admanagerCallback->OnAdLoad, true);
  status = Status::Loaded;
  Debugger::Log("AdHubBannerImpl] Banner.LResult : success");
  Debugger::Log("AdHubBannerImpl] adapterName : " + *networkAdapterName);
}

void AdHubBannerImpl::OnFailedToLoad(const std::string& message) {
  Platform::SafeCallback(admanagerCallback->OnAdLoad, false);
  Debugger::Log("AdHubBannerImpl] Banner.LResult : " + message);
}

void AdHubBannerImpl::OnLeavingApplication() {
  const std::string adapter = networkAdapterName.value_or("");
  Debugger::Log("AdHubBannerImpl] OnAdLeavingApplication - AdapterClassName : " + adapter);
  SendImpression("delay", "banner", adapter, Promotion::AdType::BANNER, 0.0f);
  Platform::SetRecoverPoint("click");
}

void AdHubBannerImpl::OnClosed() {
  Debugger::Log("AdHubBannerImpl] OnAdClosed");
  const std::string adapter = networkAdapterName.value_or("");
  SendImpression("success", "banner", adapter, Promotion::AdType::BANNER);
  SendAdClicked("banner", adapter, "banner");
}

void AdHubBannerImpl::Show() {
  Debugger::Assert(adhub != nullptr, "AdHubBannerImpl] Show : Banner Instance is null");
  if (!adhub) return;
  Debugger::Log("AdHubBannerImpl] Banner.Show");
  if (!visible) adhub->Show();
  status = Status::Show;
  visible = true;
}

void AdHubBannerImpl::Hide() {
  Debugger::Assert(adhub != nullptr, "AdHubBannerImpl] Hide : Banner Instance is null");
  if (!adhub) return;
  Debugger::Log("AdHubBannerImpl] OnHide");
  if (visible) adhub->Hide();
  visible = false;
}

void AdHubBannerImpl::Destroy() {
  Debugger::Log("AdHubBannerImpl] Destroy()");
  if (!adhub) return;
  // `Hide` needs the view, so it runs before the reset. It also clears `visible`, so a view made
  // later waits for a new `Show`.
  Hide();
  adhub->Subscribe({});
  adhub->Destroy();
  adhub.reset();
  // Subscribing to nothing detaches the old view's handlers; renewing the life drops those steps
  // of theirs that already wait for the main thread.
  life_.Renew();
  status = Status::Init;
}

void AdHubBannerImpl::Reload() {
  if (!adhub) {
    Debugger::Log("AdHubBannerImpl] Reload() : adhub instance is null");
    return;
  }
  Destroy();
  Initialize();
  // The empty callback leaves the stored load action in place, so that action hears the result of
  // this load too.
  Load({});
}

int AdHubBannerImpl::GetBannerHeightInPixel() {
  int height = NativeInterface::GetBannerHeightInPixel(kSmartBanner);
  Debugger::Log("AdHubBannerImpl] GetBannerHeightInPixelImpl :" + std::to_string(height));
  return height;
}

}  // namespace Kestrune::Promotion
