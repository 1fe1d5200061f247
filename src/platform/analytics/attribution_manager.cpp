/*
 * Sets up install tracking and carries the campaign name from the attribution service's report to
 * the analytics service. Awake or TrackingONOFF leads to Initialize, which starts the service with
 * a listener; each report then hops to the main thread before a callbacks method handles it.
 * Conversion data is parsed into the campaign name, and a task waits for the services' check
 * before passing the name on. The name is static state shared by both classes, so it can be read
 * without either component.
 */
#include "platform/analytics/attribution_manager.h"

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/attribution_service.h"
#include "platform/context.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

RT_DESCRIBE(AttributionManager, rt::Component) {
  d.Field("AppKey", &AttributionManager::AppKey);
  d.Field("AppID", &AttributionManager::AppID);
}
RT_DESCRIBE(AttributionTrackerCallbacks, rt::Component) {}

namespace {

using Debugger = Kestrune::Diagnostics::Debugger;
using Kestrune::Platform;

// Being local to the function, the name is built at first use, so a caller running during static
// initialisation still finds "none".
std::string& Campaign() {
  static std::string name = "none";
  return name;
}

// The service reports from its own thread; the callbacks object is reached on the main thread,
// and only while it lives.
template <class Handler>
std::function<void(std::string)> OnMainThread(rt::Ref<AttributionTrackerCallbacks> target, Handler handler) {
  // Both closures copy the target and the handler, because the service may call the same listener
  // function more than once. The text is moved along, so it outlives the service's call.
  return [target, handler](std::string text) {
    TaskManager::ExecuteOnMainThread([target, handler, text = std::move(text)] {
      if (AttributionTrackerCallbacks* callbacks = target.Get()) (callbacks->*handler)(text);
    });
  };
}

// The name is read after the wait, not when the report arrived: if a second report changes it
// meanwhile, the newer name is sent. A finished check can still have found the services unusable,
// hence the second test.
rt::Task CoSetCampaignProperty() {
  co_await rt::Until([] { return Platform::FinishedCheckServices(); });
  Kestrune::AnalyticsService* service =
      Platform::CheckAndFixedServices() ? Kestrune::AnalyticsService::Current() : nullptr;
  if (service) {
    service->SetUserProperty("c", Campaign());
  } else {
    Debugger::Log("AttributionTrackerCallbacks - the analytics service cannot be used");
  }
}

}  // namespace

const std::string& AttributionManager::CampaignName() { return Campaign(); }
void AttributionManager::SetCampaignName(std::string name) { Campaign() = std::move(name); }
void AttributionManager::ResetStatics() { Campaign() = "none"; }

void AttributionManager::Awake() {
  // An EU player who has not agreed leaves the component idle here; a later TrackingONOFF(false)
  // then does the setup.
  if ((Platform::IsEU() && !Platform::IsTOSAgreed()) || initialized_) return;
  Initialize();
}

// There is no guard inside, so callers test first: a second run would make another callbacks
// object and start the service again. With no service installed the component still counts as
// initialised.
void AttributionManager::Initialize() {
  rt::log::Info("AttributionManager.Initialize");
  Kestrune::Context::AttributionHelper = this;
  rt::Object* object = rt::Object::Create(std::string(AttributionTrackerCallbacks::kObjectName));
  rt::Ref<AttributionTrackerCallbacks> callbacks = object->Add<AttributionTrackerCallbacks>();
  if (Kestrune::AttributionService* service = Kestrune::AttributionService::Current()) {
    // Identity and app id go in before Start, so the service has both when it begins to report.
    service->SetDeviceIdentity(Kestrune::Profile::ADID());
    service->SetAppId(AppID);
    Kestrune::AttributionService::Listener listener;
    listener.conversionData = OnMainThread(callbacks, &AttributionTrackerCallbacks::didReceiveConversionData);
    listener.conversionDataError =
        OnMainThread(callbacks, &AttributionTrackerCallbacks::didRecieveConversionDataWithError);
    listener.appOpenAttribution = OnMainThread(callbacks, &AttributionTrackerCallbacks::onAppOpenAttribution);
    listener.appOpenAttributionFailure =
        OnMainThread(callbacks, &AttributionTrackerCallbacks::onAppOpenAttributionFailure);
    service->Start(AppKey, std::move(listener));
  }
  initialized_ = true;
}

void AttributionManager::TrackingONOFF(bool turnOff) {
  Kestrune::AttributionService* service = Kestrune::AttributionService::Current();
  if (turnOff) {
    rt::log::Info("AttributionManager.TrackingONOFF - tracking is off");
    if (service) service->StopTracking(true);
    return;
  }
  // Initialize fills this context entry, so it doubles as the mark that setup has run.
  if (!Kestrune::Context::AttributionHelper) Initialize();
  rt::log::Info("AttributionManager.TrackingONOFF - tracking is on");
  if (service) service->StopTracking(false);
}

// The listener reaches this object through a reference; if a scene load destroyed it, later
// reports would be dropped.
void AttributionTrackerCallbacks::Awake() { Obj().KeepAcrossLoads(); }

void AttributionTrackerCallbacks::Start() { rt::log::Info("AttributionTrackerCallbacks on Start"); }

void AttributionTrackerCallbacks::didReceiveConversionData(std::string json) {
  Debugger::Log("AttributionTrackerCallbacks::didReceiveConversionData: " + json);
  try {
    nlohmann::json data = nlohmann::json::parse(json);
    std::string status = data.at("at_status").get<std::string>();
    // "campaign" is looked up just for a status other than "Organic", so organic data may lack it.
    // A missing or non-text field throws before the name is set, and the return below then skips
    // the analytics update.
    AttributionManager::SetCampaignName(status == "Organic" ? "organic"
                                                            : data.at("campaign").get<std::string>());
  } catch (const std::exception& e) {
    Debugger::LogError(std::string("didReceiveConversionData Exception: ") + e.what());
    return;
  }
  StartTask(CoSetCampaignProperty());
}

void AttributionTrackerCallbacks::didRecieveConversionDataWithError(std::string /*error*/) {
  rt::log::Info("AttributionTrackerCallbacks::didRecieveConversionDataWithError");
}

void AttributionTrackerCallbacks::onAppOpenAttribution(std::string text) {
  rt::log::Info("onAppOpenAttribution : {}", text);
}

void AttributionTrackerCallbacks::onAppOpenAttributionFailure(std::string error) {
  rt::log::Info("onAppOpenAttributionFailure : {}", error);
}
