/*
 * Collects error log lines in a rate-limited queue and passes uncaught exceptions to the crash
 * hook. Init builds the context table and then, unless EU consent is missing, starts the reporter
 * coroutine, installs the terminate handler and registers the log callback. From then on
 * OnLogCallbackHandler prunes the queue and adds an error line if no filter refuses it. All of
 * this works on the one State behind S(), which Reset replaces.
 */
#include "app/trace_listener.h"

#include <algorithm>
#include <optional>

#include <date/date.h>
#include <fmt/format.h>

#include "app/debugger.h"
#include "app/diagnostics_hooks.h"
#include "app/task_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/services/clock.h"
#include "runtime/services/random.h"

namespace Kestrune::Diagnostics {
namespace {

struct State {
  bool enableLocalLog = false;
  // Empty until Init runs; its presence is also what marks Init as done.
  std::optional<std::map<std::string, std::string>> defaultTable;
  std::vector<TraceListener::EventLog> queue;
  int logHandler = 0;
};

State& S() {
  static State s;
  return s;
}

// An entry is type, window in seconds, count. {Duration, 5, 5} refuses a sixth line while five
// queued ones are at most 5 seconds old; {Duplicate, 5, 2} refuses a third equal one. The last
// entry, with count 0, refuses nothing and only drops records older than 320 seconds.
const std::vector<TraceListener::Filter> kFilters = {
    {TraceListener::FilterType::Duplicate, 5, 2},   {TraceListener::FilterType::Duration, 5, 5},
    {TraceListener::FilterType::Duration, 20, 10},  {TraceListener::FilterType::Duration, 80, 15},
    {TraceListener::FilterType::Duration, 320, 20}, {TraceListener::FilterType::Duration, 320, 0},
};

float Now() { return static_cast<float>(rt::Clocks::RealTime()); }

// A version-4 identifier from the looks stream, lower case with hyphens.
std::string NewGuid() {
  auto& r = rt::Random::Looks();
  uint8_t b[16];
  for (auto& x : b) x = static_cast<uint8_t>(r.Next() & 0xff);
  // The version and variant marks of a random UUID: the high half of byte 6 becomes 4 (0xab gives
  // 0x4b) and the top two bits of byte 8 become 10 (0xff gives 0xbf).
  b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += fmt::format("{:02x}", b[i]);
  }
  return s;
}

// Polls once a frame until the service check reports that it has finished; an unset hook counts as
// not finished.
rt::Task CoSetUpCrashReporter() {
  while (!(Hooks().finishedCheckServices && Hooks().finishedCheckServices())) co_await rt::NextFrame();
  if (Hooks().checkAndFixedServices && Hooks().checkAndFixedServices()) {
    if (Hooks().crashSetUser) Hooks().crashSetUser();
  } else {
    Debugger::Log("TraceListener : the crash reporter cannot be used on this device");
  }
}

std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

}  // namespace

std::string TraceListener::EventLog::ToString() const {
  return fmt::format("{}:{}\r\n{}\r\n{}", tick, type, condition, stacktrace);
}

bool TraceListener::Filter::IsFiltered(const std::vector<EventLog>& queue, const EventLog& item) const {
  if (count == 0) return false;
  // An age of exactly the window still counts. Equals leaves out the tick, so the same error
  // logged at two moments is a duplicate.
  float now = Now();
  int n = 0;
  for (const EventLog& r : queue)
    if (now - r.tick <= time && (type != FilterType::Duplicate || r.Equals(item))) ++n;
  return n >= count;
}

void TraceListener::Filter::Remove(std::vector<EventLog>& queue) const {
  if (type != FilterType::Duration) return;
  float now = Now();
  int kept = 0;
  // Going from the newest record to the oldest keeps the indexes still to visit valid after an
  // erase, and makes the surplus the oldest ones. With {Duration, 20, 10}, twelve records inside
  // 20 seconds lose the two oldest.
  for (size_t i = queue.size(); i-- > 0;) {
    bool old = now - queue[i].tick > time;
    if (count == 0) {
      if (old) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (old) continue;
    if (++kept > count) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TraceListener::Init(const std::map<std::string, std::string>& param) {
  State& s = S();
  if (s.defaultTable) return;
  auto utc = std::chrono::time_point_cast<std::chrono::milliseconds>(rt::Clocks::UtcNow());
  s.defaultTable = std::map<std::string, std::string>{
      {"startup", date::format("%Y-%m-%d %H:%M:%S", utc)},
      {"session", NewGuid()},
  };
  for (auto& [k, v] : param) (*s.defaultTable)[k] = v;
  bool eu = Hooks().isEU && Hooks().isEU();
  bool agreed = Hooks().isTOSAgreed && Hooks().isTOSAgreed();
  // The table is already stored here, so DefaultTable and AddDefaultTable work without consent;
  // the reporter and the handlers are what is held back.
  if (eu && !agreed) return;
  TaskManager::StartCoroutine(CoSetUpCrashReporter());
  // A terminate handler must not return, hence the abort. current_exception is null when terminate
  // was called with no exception in flight.
  std::set_terminate([] {
    if (auto e = std::current_exception()) OnUnresolvedExceptionHandler(e);
    std::abort();
  });
  s.logHandler = Debugger::Application::RegisterLogCallback(
      [](std::string_view c, std::string_view st, std::string_view level) {
        OnLogCallbackHandler(c, st, level);
      });
}

void TraceListener::AddDefaultTable(const std::string& key, const std::string& val) {
  State& s = S();
  if (!s.defaultTable) {
    rt::log::Error("AddDefaultTable defaultTable is null : {}/{}", key, val);
    return;
  }
  (*s.defaultTable)[key] = val;
}

bool TraceListener::FilterPolicyAdd(const EventLog& item) {
  State& s = S();
  for (const Filter& f : kFilters)
    if (f.IsFiltered(s.queue, item)) return false;
  s.queue.push_back(item);
  return true;
}

void TraceListener::FilterPolicyRemove() {
  for (const Filter& f : kFilters) f.Remove(S().queue);
}

std::pair<std::string, std::string> TraceListener::GetMessageParts(std::string_view message,
                                                                   std::string_view delim) {
  // Any single character of delim splits the message. "IOError: disk full" with ":" gives
  // "IOError" and "disk full"; an empty delim never matches.
  size_t at = message.find_first_of(delim);
  if (at == std::string_view::npos) return {"Exception", std::string(message)};
  return {Trim(message.substr(0, at)), Trim(message.substr(at + 1))};
}

void TraceListener::OnLogCallbackHandler(std::string_view condition, std::string_view stacktrace,
                                         std::string_view level) {
  if (level != "Error") return;
  std::string trace = stacktrace.empty() ? Debugger::BuildStackTrace(2) : std::string(stacktrace);
  std::string text(condition);
  if (size_t at = text.find(Debugger::assertPrefix); at != std::string::npos)
    text = "Assert: " + text.substr(at + Debugger::assertPrefix.size());
  // Error lines wait in the rate-limited queue for a report.
  FilterPolicyRemove();
  FilterPolicyAdd({Now(), text, trace, std::string(level)});
}

void TraceListener::OnUnresolvedExceptionHandler(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    // typeid on a reference to a polymorphic type gives the thrown object's own type, so a
    // std::runtime_error returns here.
    if (typeid(ex) != typeid(std::exception)) return;  // only the plain base type is reported
    // The outer catch (...) does not cover a throw from inside this handler, so the hook calls
    // need a try of their own.
    try {
      if (Hooks().checkAndFixedServices && Hooks().checkAndFixedServices() && Hooks().crashException)
        Hooks().crashException(ex.what());
    } catch (...) {
      rt::log::Info("Debuger: Failed to resolve exception");
    }
  } catch (...) {
    // Anything thrown that is no exception at all is not of the base type either.
  }
}

bool TraceListener::EnableLocalLog() { return S().enableLocalLog; }
void TraceListener::SetEnableLocalLog(bool enable) { S().enableLocalLog = enable; }
// Points into the shared state: null before Init, and no longer valid after Reset.
const std::map<std::string, std::string>* TraceListener::DefaultTable() {
  return S().defaultTable ? &*S().defaultTable : nullptr;
}
const std::vector<TraceListener::EventLog>& TraceListener::QueueMsg() { return S().queue; }
const std::vector<TraceListener::Filter>& TraceListener::Filters() { return kFilters; }

void TraceListener::Reset() {
  State& s = S();
  // Must come before the state is replaced, which loses the id. With the table gone too, the next
  // Init acts again.
  if (s.logHandler) Debugger::Application::UnregisterLogCallback(s.logHandler);
  s = State{};
}

}  // namespace Kestrune::Diagnostics
