/*
 * Sends the game's events to the analytics service and closes the player's session on pause and at
 * quit. An event passes from logEvent, which tests consent and renames it, to LogEventToCloud,
 * which tests the service, and on to Send, which numbers the values. The stage timer, the version
 * suffix and the quit events sit in one static block shared by the static methods and the
 * component. At quit the order matters: session event, then registered events, then shutdown.
 */
#include "platform/analytics/cloud_analytics_helper.h"

#include "platform/analytics/stage_timer.h"

#include "app/debugger.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/attribution_service.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "runtime/core/describe.h"
#include "runtime/core/time.h"
#include "runtime/store/prefs.h"

RT_DESCRIBE(CloudAnalyticsHelper, rt::Component) {}

namespace {

using Debugger = Kestrune::Diagnostics::Debugger;
using Kestrune::Platform;
using Kestrune::Profile;

// Counts one-second waits in CoLogEventToCloud, including the first one made before the loop.
constexpr int kCheckWaits = 10;

struct Statics {
  std::vector<std::function<void()>> quitFunctions;
  Kestrune::StageTimer stage{"CloudAnalyticsHelper", CloudAnalyticsHelper::kPausedStageKey};
  std::string prefix;
};

Statics& S() {
  static Statics s;
  return s;
}

bool WithoutConsent() { return Platform::IsEU() && !Platform::IsTOSAgreed(); }

// Null covers both a failed or unanswered check and an empty slot, so callers need a single test.
// It is asked anew for each use, since the answer can change after start-up.
Kestrune::AnalyticsService* UsableService() {
  return Platform::CheckAndFixedServices() ? Kestrune::AnalyticsService::Current() : nullptr;
}

// Numbering follows position, so an absent value still takes its place: {nullptr, 3} is sent as v1
// "" and v2 "3".
void Send(Kestrune::AnalyticsService& service, std::string_view name, const Kestrune::EventParams& ps) {
  Kestrune::AnalyticsService::Params params;
  for (std::size_t i = 0; i < ps.size(); ++i) params.emplace_back("v" + std::to_string(i + 1), ps[i].Text());
  service.LogEvent(name, params);
}

}  // namespace

void CloudAnalyticsHelper::logEvent(std::string_view eventName, const Kestrune::EventParams& ps) {
  if (WithoutConsent()) {
    Debugger::Log("CloudAnalyticsHelper.logEvent - EU users without consent cannot use CloudAnalyticsHelper");
    return;
  }
  std::string name(eventName);
  // "Pursewell.Use" goes out, and is logged below, as "Pursewell_Use".
  for (char& c : name)
    if (c == '.') c = '_';
  LogEventToCloud(name, ps);
  std::string line = "[CloudAnalytics] " + name;
  for (std::size_t i = 0; i < ps.size(); ++i) line += " v" + std::to_string(i + 1) + ":" + ps[i].Text();
  Debugger::Log(line);
}

// Consent is not tested here but in logEvent, so a direct caller has to settle it beforehand.
void CloudAnalyticsHelper::LogEventToCloud(std::string_view eventName, const Kestrune::EventParams& ps) {
  Kestrune::AnalyticsService* service = UsableService();
  if (!service) {
    // A warning, not an error: at every first launch the consent events come before the services'
    // check has answered, and an error line is how the game reports a fault.
    Debugger::LogWarning("CloudAnalyticsHelper.LogEventToCloud - the analytics service cannot be used; " +
                         std::string(eventName) + " is dropped");
    return;
  }
  Send(*service, eventName, ps);
}

// Takes its arguments by value because they must survive the waits. As in LogEventToCloud, consent
// is the caller's to settle.
rt::Task CloudAnalyticsHelper::CoLogEventToCloud(std::string eventName, Kestrune::EventParams ps) {
  co_await rt::Seconds(1);
  // With the second already spent above, the loop adds at most nine more (waits 1 to 9), so the
  // event is sent or given up after about ten seconds.
  for (int waits = 1; waits < kCheckWaits && !Platform::FinishedCheckServices(); ++waits) {
    Debugger::Log("CloudAnalyticsHelper.CoLogEventToCloud - waiting for the services' check");
    co_await rt::Seconds(1);
  }
  if (Kestrune::AnalyticsService* service = UsableService()) {
    Send(*service, eventName, ps);
  } else {
    Debugger::Log("CloudAnalyticsHelper.CoLogEventToCloud - the analytics service cannot be used");
  }
}

// The values are fixed at registration, while consent and service are tested at quit. Registering
// the same event twice sends it twice.
void CloudAnalyticsHelper::logApplicationQuitEvent(std::string eventName, Kestrune::EventParams ps) {
  S().quitFunctions.push_back(
      [eventName = std::move(eventName), ps = std::move(ps)] { logEvent(eventName, ps); });
}

// The timer gets logEvent as its sender, so an interrupted stage that it reports passes the same
// consent gate as other events.
void CloudAnalyticsHelper::startStageEvent(std::string_view stage) { S().stage.Start(stage, logEvent); }

void CloudAnalyticsHelper::endStageEvent(bool state, int starCount) {
  std::optional<float> seconds = S().stage.End();
  if (!seconds) return;
  // A failed stage has no stars: endStageEvent(false, 3) sends "0", the seconds, the stage name
  // and -1.
  if (!state) starCount = -1;
  logEvent("clearinfo", {state ? "1" : "0", *seconds, S().stage.Name(), starCount});
  // Comes after the event, which still needs the stage name.
  S().stage.Forget();
}

const std::string& CloudAnalyticsHelper::StageName() { return S().stage.Name(); }

// The stage comes from the profile at the time of the call, not from the stage timer: using 2 of
// "key" with total 5 in "shop" sends v1 "key", v2 "2", v3 "5", v4 the last stage and v5 "shop".
void CloudAnalyticsHelper::logItemUse(std::string_view item, int count, int total, std::string_view where) {
  logEvent("Pursewell.Use", {item, count, total, Profile::LastStageName(), where});
}
void CloudAnalyticsHelper::logItemBuy(std::string_view item, int count, int total, std::string_view where) {
  logEvent("Pursewell.Buy", {item, count, total, Profile::LastStageName(), where});
}
void CloudAnalyticsHelper::logItemEarn(std::string_view item, int count, int total, std::string_view where) {
  logEvent("Pursewell.Earn", {item, count, total, Profile::LastStageName(), where});
}

void CloudAnalyticsHelper::SetPrefix(std::string prefix) { S().prefix = std::move(prefix); }
const std::string& CloudAnalyticsHelper::Prefix() { return S().prefix; }

// Assigning a fresh block resets every field, including ones added later.
void CloudAnalyticsHelper::ResetStatics() { S() = Statics{}; }

void CloudAnalyticsHelper::Start() {
  Debugger::Log("CloudAnalyticsHelper.Start");
  StartTask(CoSetUserProperties());
  Debugger::Log("CloudAnalyticsHelper.onStartSession");
}

rt::Task CloudAnalyticsHelper::CoSetUserProperties() {
  Debugger::Log("CloudAnalyticsHelper.SetUserProperties");
  // Tested before anything else, so without consent the install id is neither read nor logged.
  if (WithoutConsent()) {
    Debugger::Log(
        "CloudAnalyticsHelper.SetUserProperties - EU users without consent cannot use CloudAnalyticsHelper");
    co_return;
  }
  Kestrune::AttributionService* attribution = Kestrune::AttributionService::Current();
  std::string installId = attribution ? attribution->InstallId() : std::string();
  Debugger::Log("CloudAnalyticsHelper.SetUserProperties at_id : " + installId);
  // The check may finish with a negative answer, so the service is still tested after this wait.
  co_await rt::Until([] { return Platform::FinishedCheckServices(); });
  Kestrune::AnalyticsService* service = UsableService();
  if (!service) {
    Debugger::Log("CloudAnalyticsHelper.SetUserProperties - the analytics service cannot be used");
    co_return;
  }
  // The same id is given to the attribution service as the device identity, so the two must stay
  // in step.
  service->SetUserId(Profile::ADID());
  // The suffix is read after the wait, so a SetPrefix call made meanwhile still counts: "1.4" with
  // ".b" becomes "1.4.b".
  service->SetUserProperty("iv", Profile::InstallVersion() + S().prefix);
  service->SetUserProperty("v", Kestrune::NativeInterface::GetBundleVersion() + S().prefix);
  service->SetUserProperty("at_id", installId);
  Debugger::Log("CloudAnalyticsHelper.SetUserProperties done");
}

void CloudAnalyticsHelper::OnPause(bool paused) { StartTask(CoOnPause(paused)); }

rt::Task CloudAnalyticsHelper::CoOnPause(bool paused) {
  if (!paused) {
    Debugger::Log("CloudAnalyticsHelper.onStartSession");
    co_return;
  }
  // Runs before the session ends, so anything the timer puts in the preferences is there when
  // EndSessionNow commits them.
  S().stage.OnPause();
  co_await CoEndSession();
}

// Each pause and the quit count as one session end: two pauses and a quit add three to both
// counts.
void CloudAnalyticsHelper::EndSessionNow() {
  Debugger::Log("CloudAnalyticsHelper.onEndSession");
  // Read before the setters run, so the event carries the figure from before these updates.
  float daily = Profile::DailySessionTime();
  Profile::SetAccumSessionTime(Profile::AccumSessionTime());
  Profile::SetAccumSessionCount(Profile::AccumSessionCount() + 1);
  Profile::SetDailySessionCount(Profile::DailySessionCount() + 1);
  // Committed ahead of the event, so the totals are kept even when consent or the service check
  // drops it.
  rt::Prefs::Commit();
  logEvent("session", {Profile::ElapseTime(), daily, Profile::UsedMemory(), Profile::FPS()});
}

// All the work is done before the wait; OnQuit calls EndSessionNow directly instead.
rt::Task CloudAnalyticsHelper::CoEndSession() {
  EndSessionNow();
  co_await rt::NextFrame();
}

void CloudAnalyticsHelper::OnQuit() {
  // The app does not wait at quit, so the session ends at once.
  EndSessionNow();
  // Runs in order of registration, and before Shutdown, after which the service drops further
  // calls.
  for (const auto& f : S().quitFunctions) f();
  if (Kestrune::AnalyticsService* service = UsableService()) service->Shutdown();
}
