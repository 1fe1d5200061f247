/*
 * Passes game events to CloudAnalyticsHelper with a log line beside each, and adds stage, item and
 * session bookkeeping around that path. The static calls share one Statics object, which Awake
 * fills with app and device data and whose StageTimer carries the running stage. A separate HTTP
 * path builds a query from the same data; when the network is away it can park the entry as text
 * in the preference store, from where SendLogQueue takes entries one by one.
 */
#include "platform/analytics/zepta_helper.h"

#include "platform/analytics/stage_timer.h"

#include <sys/utsname.h>

#include <algorithm>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/analytics/attribution_manager.h"
#include "platform/analytics/attribution_service.h"
#include "platform/analytics/cloud_analytics_helper.h"
#include "platform/encryptor.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "platform/profile.h"
#include "platform/service_settings.h"
#include "platform/store_type_name.h"
#include "platform/url_escape.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/services/http_task.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"

RT_DESCRIBE(ZEPTAHelper, rt::Component) {}

namespace {

using Debugger = Kestrune::Diagnostics::Debugger;
using Kestrune::Profile;

struct Statics {
  std::string appID, version, OS, deviceModel, formatVersion = "2", storeType, prefix, adRevision;
  Kestrune::StageTimer stage{"ZEPTAHelper", ZEPTAHelper::kPausedStageKey};
};

Statics& S() {
  static Statics s;
  return s;
}

// Values are numbered from 1, so head "H:" with event "clearinfo" and values 1 and 20 gives
// "H:clearinfo v1:1 v2:20".
std::string DebugLine(std::string_view head, std::string_view eventName, const Kestrune::EventParams& ps) {
  std::string line = std::string(head) + std::string(eventName);
  for (std::size_t i = 0; i < ps.size(); ++i) line += " v" + std::to_string(i + 1) + ":" + ps[i].Text();
  return line;
}

std::string OsDescription() {
  // Zeroed first, so the fields read as empty strings if uname fails. The result is escaped
  // because it goes into a query string as it is, and the blank between name and release would not
  // be valid there.
  utsname system{};
  ::uname(&system);
  return Kestrune::EscapeURL(std::string(system.sysname) + " " + system.release);
}

std::string DeviceModel() {
  utsname system{};
  ::uname(&system);
  return Kestrune::EscapeURL(std::string("PC ") + system.machine);
}

// Made at the moment of sending and not part of a queued entry, so an entry that waited offline
// carries the time it went out.
std::string Stamp() {
  return "&ts=" + Kestrune::EscapeURL(
                      rt::formats::FormatDate(rt::Clocks::UtcNow(), rt::formats::DateFormat::GmtDateTime));
}

// A request whose reply nobody reads; the task keeps it alive until it is done.
rt::Task CoGetIgnored(std::string url) { co_await rt::Fetch(rt::HttpRequest::Get(std::move(url))); }

// The pieces that splitting at "|" gives: "a|b|" is three.
int Pieces(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '|')) + 1; }

}  // namespace

void ZEPTAHelper::logEvent(std::string_view eventName, const Kestrune::EventParams& ps) {
  std::string line = DebugLine("ZEPTAHelper.logEvent:", eventName, ps);
  CloudAnalyticsHelper::logEvent(eventName, ps);
  Debugger::Log(line);
}

// Passing logEvent as the report sends a cut-off stage down the same path as a finished one.
void ZEPTAHelper::startStageEvent(std::string_view stage) { S().stage.Start(stage, logEvent); }

void ZEPTAHelper::endStageEvent(bool state, int starCount, float narrowness) {
  std::optional<float> seconds = S().stage.End();
  // With no stage running there is nothing to report, and Forget is skipped too, so stored seconds
  // of an earlier pause stay for the next start.
  if (!seconds) return;
  // A lost stage reports -1 stars whatever the caller passed: state false with 2 stars gives "0",
  // the seconds, the name, -1.
  if (!state) starCount = -1;
  logEvent("clearinfo", {state ? "1" : "0", *seconds, S().stage.Name(), starCount, narrowness});
  // Has to follow logEvent, since it clears the name that the event reads.
  S().stage.Forget();
}

// The item events take the stage from the profile, not from the timer. Forget empties only the
// timer's name, so an item used between two stages is still booked under the last one started.
void ZEPTAHelper::logItemUse(std::string_view item, int count, int total, std::string_view where) {
  logEvent("Pursewell.Use", {item, count, total, Profile::LastStageName(), where});
}
void ZEPTAHelper::logItemBuy(std::string_view item, int count, int total, std::string_view where) {
  logEvent("Pursewell.Buy", {item, count, total, Profile::LastStageName(), where});
}
void ZEPTAHelper::logItemEarn(std::string_view item, int count, int total, std::string_view where) {
  logEvent("Pursewell.Earn", {item, count, total, Profile::LastStageName(), where});
}

void ZEPTAHelper::SetPrefix(std::string prefix) { S().prefix = std::move(prefix); }
const std::string& ZEPTAHelper::Prefix() { return S().prefix; }
const std::string& ZEPTAHelper::Version() { return S().version; }
void ZEPTAHelper::SetVersion(std::string version) { S().version = std::move(version); }
void ZEPTAHelper::SetAdRevision(std::string revision) { S().adRevision = std::move(revision); }
const std::string& ZEPTAHelper::StageName() { return S().stage.Name(); }
// Replaces the timer as well, so a running stage is dropped without a report; seconds already in
// the preference store are not touched.
void ZEPTAHelper::ResetStatics() { S() = Statics{}; }

void ZEPTAHelper::Awake() {
  Statics& s = S();
  Kestrune::PlatformContext* context = Kestrune::Platform::Info();
  s.formatVersion = "2";
  // Without a platform context the app id and the store type stay empty, and the query then
  // carries empty values for them.
  s.appID = context ? context->appID : std::string();
  s.version = Kestrune::NativeInterface::GetBundleVersion();
  s.OS = OsDescription();
  s.deviceModel = DeviceModel();
  s.storeType = context ? std::string(Kestrune::StoreTypeName(context->storeType)) : std::string();
}

void ZEPTAHelper::Start() {
  Debugger::Log("ZEPTAHelper.Start");
  Debugger::Log("ZEPTAHelper.onStartSession");
}

void ZEPTAHelper::OnPause(bool paused) {
  if (!paused) {
    Debugger::Log("ZEPTAHelper.onStartSession");
    return;
  }
  // Comes before EndSession, whose commit then covers the stage's seconds too.
  S().stage.OnPause();
  EndSession();
}

void ZEPTAHelper::OnQuit() { EndSession(); }

// Runs on every pause and again at quit, so one run of the game can count several times: two
// pauses and a quit add 3 to both session counts.
void ZEPTAHelper::EndSession() {
  Debugger::Log("ZEPTAHelper.onEndSession");
  Profile::SetAccumSessionTime(Profile::AccumSessionTime());
  Profile::SetAccumSessionCount(Profile::AccumSessionCount() + 1);
  Profile::SetDailySessionCount(Profile::DailySessionCount() + 1);
  rt::Prefs::Commit();
}

void ZEPTALight::logEvent(std::string_view eventName, const Kestrune::EventParams& ps) {
  std::string line = DebugLine("ZEPTALight.logEvent:", eventName, ps);
  CloudAnalyticsHelper::logEvent(eventName, ps);
  rt::log::Info("{}", line);
}

// The prefix is joined to the current and the install version alike: version "1.2" with prefix
// ".A" gives "v=1.2.A". OS and device model were escaped when Awake stored them; the campaign name
// is escaped here.
std::string ZEPTAHelper::CommonQuery() {
  const Statics& s = S();
  Kestrune::AttributionService* attribution = Kestrune::AttributionService::Current();
  std::string atid = attribution ? attribution->InstallId() : std::string();
  return "log?a=" + s.appID + "&u=" + Profile::UUID() + "&aid=" + Profile::ADID() + "&v=" + s.version +
         s.prefix + "&f=" + s.formatVersion + "&s=" + s.storeType + "&o=" + s.OS + "&d=" + s.deviceModel +
         "&it=" + Profile::InstallTimeStr() + "&iv=" + Profile::InstallVersion() + s.prefix +
         "&ar=" + s.adRevision + "&atid=" + atid +
         "&c=" + Kestrune::EscapeURL(AttributionManager::CampaignName());
}

// The strings are taken by value because the coroutine outlives the call; references could dangle
// after the first wait.
rt::Task ZEPTAHelper::SendLog(std::string url, std::string param, bool writeQueue) {
  if (!rt::Reachability::IsReachable()) {
    Debugger::Log("ZEPTAHelper.SendLog network not reachable");
    if (!writeQueue) co_return;
    rt::PrefStore& prefs = rt::Prefs::Get();
    std::string queue = prefs.GetString(kLogQueueKey);
    // A leading bar would read as an empty first entry, so "|a|" becomes "a|".
    if (queue.starts_with('|')) queue.erase(0, 1);
    // Each entry ends in a bar, so n entries count as n + 1 pieces and an empty queue as 1. With
    // 98 entries the count is 99 and one more fits; with 99 it is 100 and the new entry is
    // dropped, while the older ones stay.
    if (Pieces(queue) <= kMaxQueuedPieces) {
      // The bar is the only separator and is not escaped, so param must not contain one.
      prefs.SetString(kLogQueueKey, queue + param + "|");
      rt::Prefs::Commit();
    }
    co_return;
  }
  if (url.empty()) co_return;  // no log server is set: nothing leaves the machine
  std::string query = CommonQuery();
  Debugger::Log("ZEPTAHelper.SendLog logParam : " + query + " Param : " + param);
  rt::HttpReply reply = co_await rt::Fetch(rt::HttpRequest::Get(url + query + param + Stamp()));
  Debugger::Log("ZEPTAHelper.SendLog result : " + reply.errorText);
}

std::optional<std::string> ZEPTAHelper::TakeFirstQueued(std::string& queue) {
  if (queue.empty()) return std::nullopt;
  std::size_t bar = queue.find('|');
  // Text without a bar is one whole entry: "a" gives "a" and leaves the queue empty, because
  // substr accepts npos as a length.
  std::string entry = queue.substr(0, bar);
  // Only this entry goes: equal entries behind it, and entries that merely contain it, stay queued.
  queue.erase(0, bar == std::string::npos ? queue.size() : bar + 1);
  return entry;
}

rt::Task ZEPTAHelper::SendLogQueue() {
  for (;;) {
    // Waiting at the top of the round keeps each "continue" below from spinning without a pause.
    co_await rt::Seconds(kQueueSeconds);
    if (!rt::Reachability::IsReachable()) continue;
    rt::PrefStore& prefs = rt::Prefs::Get();
    std::string queue = prefs.GetString(kLogQueueKey);
    if (queue.empty()) continue;
    Debugger::Log("ZEPTALogQueue:" + queue);
    std::optional<std::string> entry = TakeFirstQueued(queue);
    // The shortened queue is stored before the send starts. If the network goes away in between,
    // SendLog appends the entry to this same key, and a later write from here would wipe it out.
    prefs.SetString(kLogQueueKey, queue);
    TaskManager::StartCoroutine(SendLog(Kestrune::ServiceSettings::Current().logServer, *entry, true));
  }
}

std::string ZEPTAHelper::EncodeWithKey(std::string_view text, std::string_view key) {
  return Kestrune::Encryptor::EncodeWithKey(text, key);
}

// Offline or without an address the entry is dropped, as this sender has no queue. It reads
// bundle, OS and device itself and so does not depend on ZEPTAHelper's Awake having run.
void ZEPTALight::SendLog(std::string url, std::string param) {
  if (!rt::Reachability::IsReachable() || url.empty()) return;
  std::string bundle = Kestrune::NativeInterface::GetBundleIdentifier();
  // The app id is the part behind the last dot: "com.example.game" gives "game", and a name
  // without dots is used whole.
  std::string appID = bundle.substr(bundle.rfind('.') == std::string::npos ? 0 : bundle.rfind('.') + 1);
  std::string query = "log?a=" + appID + "&u=" + Profile::UUID() + "&aid=" + Profile::ADID() +
                      "&v=" + Kestrune::NativeInterface::GetBundleVersion() +
                      "&f=2&s=AndroidStore&o=" + OsDescription() + "&d=" + DeviceModel() +
                      "&it=" + Profile::InstallTimeStr() + "&iv=" + Profile::InstallVersion();
  rt::log::Info("ZEPTALight.SendLog logParam : {} Param : {}", query, param);
  TaskManager::EnsureRunner();
  TaskManager::StartCoroutine(CoGetIgnored(url + query + param + Stamp()));
}

std::string ZEPTALight::EncodeWithKey(std::string_view text, std::string_view key) {
  return Kestrune::Encryptor::EncodeWithKey(text, key);
}
