/*
 * Starts the platform layer and keeps its shared state: service flags, the push token and the
 * persistent holder object. Init reads country and consent, starts the dependency check, then
 * builds the holder and starts the profile and companion library. The check's answer may arrive
 * during or after those later steps, on another thread; it configures analytics and push before
 * publishing the flags. Push tokens take a further hop to the main thread, where they are reported
 * and stored. Consent lives in the preferences and is read afresh on each query.
 */
#include "platform/platform.h"

#include <array>
#include <mutex>

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/attribution_manager.h"
#include "platform/analytics/attribution_service.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/control_center.h"
#include "platform/gdpr_agree_advertisement.h"
#include "platform/native/android_ext.h"
#include "platform/native/native_interface.h"
#include "platform/platform_context.h"
#include "platform/profile.h"
#include "platform/push_service.h"
#include "platform/service_dependencies.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using Diagnostics::Debugger;

// Characters per reported piece of the push token.
constexpr size_t kTokenPiece = 64;
constexpr std::array<std::string_view, 28> kEUCountries{
    "BE", "FR", "IT", "LU", "NL", "DE", "DK", "IE", "GB", "GR", "PT", "ES", "AT", "FI",
    "SE", "HU", "CY", "CZ", "EE", "LV", "LT", "MT", "PL", "SK", "SI", "BG", "RO", "HR"};

// Shared across threads in part: the flags are atomic and the token has its mutex, while the
// holder has no guard of its own.
struct State {
  // Written by the services' answer on any thread, read by pollers on the main thread.
  std::atomic<bool> checkAndFixedServices{false};
  std::atomic<bool> finishedCheckServices{false};
  std::mutex tokenMutex;
  std::optional<std::string> pushDeviceToken;
  rt::Ref<rt::Object> holder;
};

State& S() {
  static State s;
  return s;
}

// The same text is the preference key and the analytics event name, so renaming it would orphan
// decisions already stored on devices.
const char* ConsentKey(Platform::CONSENT type) {
  return type == Platform::CONSENT::TOS_Agreed ? "TOS_Agreed" : "Targeting_Ads_Agreed";
}

// Outside the listed countries no consent is needed here; inside them the terms must be agreed. It
// is evaluated at each call, so a changed decision counts at once.
bool MayRecord() { return !Platform::IsEU() || Platform::IsTOSAgreed(); }

}  // namespace

void Platform::Reset() {
  State& s = S();
  s.checkAndFixedServices = false;
  s.finishedCheckServices = false;
  {
    std::lock_guard lock(s.tokenMutex);
    s.pushDeviceToken.reset();
  }
  Module::Reset();
}

// Acquire here pairs with the release in the setters. A reader that sees the finished flag as true
// therefore also sees the result stored before it.
bool Platform::CheckAndFixedServices() { return S().checkAndFixedServices.load(std::memory_order_acquire); }
void Platform::SetCheckAndFixedServices(bool v) {
  S().checkAndFixedServices.store(v, std::memory_order_release);
}
bool Platform::FinishedCheckServices() { return S().finishedCheckServices.load(std::memory_order_acquire); }
void Platform::SetFinishedCheckServices(bool v) {
  S().finishedCheckServices.store(v, std::memory_order_release);
}

// Returns a copy made under the lock, so the caller's string stays valid when a new token replaces
// the stored one.
std::optional<std::string> Platform::PushDeviceToken() {
  std::lock_guard lock(S().tokenMutex);
  return S().pushDeviceToken;
}

void Platform::Init() {
  // The answer may come on another thread; what it needs of the store is read here.
  bool isEU = IsEU(), tosAgreed = IsTOSAgreed();
  // The lambda carries both values by copy, because Init may have returned by the time the check
  // answers.
  if (ServiceDependencies* check = ServiceDependencies::Current()) {
    check->CheckAndFixDependencies([isEU, tosAgreed](ServiceDependencies::Status status) {
      OnDependencyAnswer(status == ServiceDependencies::Status::Available, isEU, tosAgreed);
    });
  } else {
    // Without a check the answer is given at once as unavailable, so pollers waiting on the
    // finished flag are released.
    OnDependencyAnswer(false, isEU, tosAgreed);
  }
  Module::Init();
  ControlCenter::GetControlCenterInfo();
  Profile::Init();
  if (!Native::AndroidExt::Init()) ZEPTAHelper::logEvent("TS_AsycTaskNotExist", {"", ""});
}

// The two consent values are a snapshot from Init; a decision made while the check was running is
// not reflected in them.
void Platform::OnDependencyAnswer(bool available, bool isEU, bool tosAgreed) {
  if (available) {
    // Analytics collection is switched only for the listed countries; elsewhere its setting is
    // left untouched.
    if (isEU)
      if (AnalyticsService* analytics = AnalyticsService::Current())
        analytics->SetCollectionEnabled(tosAgreed);
    if (PushService* push = PushService::Current())
      push->AddTokenReceived([](const std::string& token) { OnPushTokenReceived(token); });
  }
  // The result must be stored before the finished flag. Reversed, a poller could see finished as
  // true and still read the old result.
  SetCheckAndFixedServices(available);
  SetFinishedCheckServices(true);
}

PlatformContext* Platform::Info() { return Context::KXPlatform.Get(); }

rt::Object* Platform::Holder() { return Module::Holder(); }

// An empty or unknown country code matches nothing and counts as outside, as does "de" in lower
// case.
bool Platform::IsEU() {
  std::string code = NativeInterface::GetCurrentLocaleID();
  for (std::string_view eu : kEUCountries)
    if (code == eu) return true;
  return false;
}

// Reading also writes: if either older key holds 1, the "yes" and both older keys are stored
// before the answer is read. With only KX_TermsAgree at 1, the call leaves TOS_Agreed as "yes",
// sets GDPR_Agreed to 1 and returns true.
bool Platform::IsTOSAgreed() {
  rt::PrefStore& prefs = rt::Prefs::Get();
  if (prefs.GetInt("GDPR_Agreed") == 1 || prefs.GetInt("KX_TermsAgree") == 1) {
    prefs.SetString("TOS_Agreed", "yes");
    prefs.SetInt("GDPR_Agreed", 1);
    prefs.SetInt("KX_TermsAgree", 1);
  }
  return GetConsentAgree(CONSENT::TOS_Agreed);
}

void Platform::SetIsTOSAgreed(bool value) { SetConsentAgree(CONSENT::TOS_Agreed, value); }
bool Platform::IsTargetingAdsAgreed() { return GetConsentAgree(CONSENT::Targeting_Ads_Agreed); }
void Platform::SetIsTargetingAdsAgreed(bool value) { SetConsentAgree(CONSENT::Targeting_Ads_Agreed, value); }

// A player who was never asked has no key and reads as not agreed, the same as a stored "no".
bool Platform::GetConsentAgree(CONSENT type) {
  rt::PrefStore& prefs = rt::Prefs::Get();
  return prefs.HasKey(ConsentKey(type)) && prefs.GetString(ConsentKey(type)) == "yes";
}

void Platform::SetConsentAgree(CONSENT type, bool isAgree) {
  PlatformModulesGDPRStateChange(isAgree);
  rt::Prefs::Get().SetString(ConsentKey(type), isAgree ? "yes" : "no");
  ZEPTALight::logEvent(ConsentKey(type), {isAgree ? 1 : 0});
  GDPR::Promotion::GDPRAgreeAdvertisement::ConsentAgree(isAgree);
}

void Platform::PlatformModulesGDPRStateChange(bool isAgreed) {
  rt::log::Info("Platform::PlatformModulesGDPRStateChange");
  if (AttributionManager* attribution = Context::AttributionHelper.Get())
    attribution->TrackingONOFF(!isAgreed);
}

void Platform::SystemAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                           std::optional<std::string_view> negativeButton,
                           std::function<void(bool)> callback) {
  NativeInterface::SystemAlert(title, message, positiveButton, negativeButton, std::move(callback));
}

void Platform::BroadcastMessage(std::string_view msg, const std::any& param) {
  for (rt::Object* root : rt::Engine::Roots())
    if (root->ActiveInHierarchy()) root->BroadcastMessage(msg, param, rt::Receiver::Optional);
}

void Platform::SetRecoverPoint(std::string_view name) {
  PlatformContext* info = Info();
  if (!info) {
    rt::log::Warning("Platform.SetRecoverPoint : no platform context for {}", name);
    return;
  }
  // Copied into a string of its own, since the context keeps the name after the caller's view may
  // have ended.
  info->recoverPoint = std::string(name);
}

std::vector<std::string> Platform::TokenPieces(std::string_view token) {
  std::vector<std::string> pieces;
  // One more than the number of full pieces, to cover the remainder. A token of 150 characters
  // gives 150 / 64 + 1 = 3 pieces of 64, 64 and 22; one of 128 gives 64, 64 and 0; an empty token
  // gives a single empty piece.
  size_t count = token.size() / kTokenPiece + 1;
  for (size_t i = 0; i < count; ++i)
    pieces.emplace_back(token.substr(std::min(token.size(), i * kTokenPiece), kTokenPiece));
  return pieces;
}

// The lambda owns a copy of the token, because the work can run after this call has returned.
void Platform::OnPushTokenReceived(std::string token) {
  // The service calls from its own thread; the analytics and the store belong to the main one.
  TaskManager::ExecuteOnMainThread([token] {
    Debugger::Log("devicetoken:" + token);
    EventParams pieces;
    for (std::string& piece : TokenPieces(token)) pieces.emplace_back(std::move(piece));
    ZEPTALight::logEvent("devicetoken", pieces);
    // Attribution gets the token only where recording is allowed; the log, the analytics event and
    // the stored copy do not depend on consent.
    if (MayRecord())
      if (AttributionService* attribution = AttributionService::Current())
        attribution->SetUninstallToken(token);
    // Taken last, so the lock covers only the assignment and not the calls to the outside services
    // above.
    std::lock_guard lock(S().tokenMutex);
    S().pushDeviceToken = token;
  });
}

void Module::Reset() { S().holder = {}; }

// The holder is remembered only after every step has succeeded. A missing template or a failed
// instantiation leaves the slot empty, so a later call tries again.
void Module::Init() {
  State& s = S();
  if (s.holder.Get()) {
    rt::log::Warning("Kestrune.Module.Init : the platform module was initialised twice");
    return;
  }
  // Checked ahead of instantiating so that a missing resource is logged by name.
  if (!rt::SceneLoader::HasTemplate(ModuleCntx)) {
    rt::log::Error("Kestrune.Module.Init : no template named {} among the resources", ModuleCntx);
    return;
  }
  rt::Object* holder = rt::SceneLoader::Instantiate(ModuleCntx);
  if (!holder) return;
  holder->SetLocalPosition({0, 0, 0});
  holder->SetName(std::string(kHolderName));
  // Keeps the object alive through scene changes, which the stored reference and Holder rely on.
  holder->KeepAcrossLoads();
  s.holder = holder;
}

// Still returns the pointer after a failed assertion, so where Assert lets execution continue the
// caller receives null.
rt::Object* Module::Holder() {
  rt::Object* holder = S().holder.Get();
  Debugger::Assert(holder != nullptr, "Kestrune.Module.Holder : the platform holder does not exist");
  return holder;
}

}  // namespace Kestrune
