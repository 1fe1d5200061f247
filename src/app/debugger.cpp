#include "app/debugger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "app/diagnostics_hooks.h"
#include "app/trace_listener.h"
#include "runtime/core/log.h"

namespace Kestrune::Diagnostics {
namespace {

DiagnosticsHooks& MutableHooks() {
  static DiagnosticsHooks hooks;
  return hooks;
}

bool Ask(const std::function<bool()>& f, bool fallback) { return f ? f() : fallback; }

bool SilencedForConsent() { return Ask(Hooks().isEU, false) && !Ask(Hooks().isTOSAgreed, false); }

// The crash reporter hears a line when the player may be reported on and the reporter works.
void ToCrashReporter(std::string_view line) {
  if (SilencedForConsent()) return;
  if (!Ask(Hooks().checkAndFixedServices, false)) return;
  if (Hooks().crashLog) Hooks().crashLog(line);
}

// The first use of the debugger sets up the trace listener with what is known of the app.
void EnsureInit() {
  if (TraceListener::DefaultTable()) return;
  TraceListener::Init({{"app_id", "com.pebblo.match"},
                       {"app_ver", PEBBLO_APP_VERSION},
                       {"store_type", "AndroidStore"},
                       {"device_model", "Linux desktop"}});
}

// The handlers are swapped as a whole under the lock, and read by a copy of the pointer, so a
// registration never loses another's and a line logged on another thread sees a complete set.
// The lock is never held while the engine's log is called, which takes its own lock first.
using HandlerMap = std::map<int, Debugger::Application::LogHandler>;

struct Handlers {
  std::mutex mutex;
  std::shared_ptr<const HandlerMap> handlers = std::make_shared<HandlerMap>();
  int next = 1;
  int sink = 0;  // the engine log's hook; -1 while one is being added
};

Handlers& LogHandlers() {
  static Handlers h;
  return h;
}

void ToHandlers(rt::log::Level level, std::string_view text) {
  const char* name = level == rt::log::Level::Error     ? "Error"
                     : level == rt::log::Level::Warning ? "Warning"
                                                        : "Log";
  std::shared_ptr<const HandlerMap> handlers;
  {
    std::lock_guard lock(LogHandlers().mutex);
    handlers = LogHandlers().handlers;
  }
  for (const auto& [id, fn] : *handlers) fn(text, {}, name);
}

std::string Demangle(const char* frame) {
  // "binary(mangled+0x12) [0x...]": show the function's readable name where there is one.
  std::string text = frame;
  size_t open = text.find('('), plus = text.find('+', open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
  std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : text;
}

}  // namespace

void SetDiagnosticsHooks(DiagnosticsHooks hooks) { MutableHooks() = std::move(hooks); }

const DiagnosticsHooks& Hooks() { return MutableHooks(); }

void Debugger::Log(std::string_view message) {
  EnsureInit();
  if (EnableLocalLog()) rt::log::Write(rt::log::Level::Info, message);
  ToCrashReporter(message);
}

void Debugger::LogWarning(std::string_view message) {
  EnsureInit();
  rt::log::Write(rt::log::Level::Warning, message);
  ToCrashReporter(message);
}

void Debugger::LogError(std::string_view message) {
  EnsureInit();
  rt::log::Write(rt::log::Level::Error, message);
  ToCrashReporter(message);
}

// Not inlined: the stack trace skips a fixed number of frames, this one and `BuildStackTrace`.
[[gnu::noinline]] void Debugger::Assert(bool condition, std::string_view message) {
  if (condition) return;
  EnsureInit();
  if (SilencedForConsent()) return;
  std::string text(message);
  for (char& c : text)
    if (c == ' ') c = '_';
  rt::log::Error("{}{}\n{}", assertPrefix, text, BuildStackTrace(2));
}

[[gnu::noinline]] void Debugger::Assert(bool condition) {
  if (condition) return;
  EnsureInit();
  if (SilencedForConsent()) return;
  rt::log::Error("{}{}", assertPrefix, BuildStackTrace(2));
}

void Debugger::AssertInspector(const rt::Component*) {}

bool Debugger::EnableLocalLog() { return TraceListener::EnableLocalLog(); }
void Debugger::SetEnableLocalLog(bool enable) { TraceListener::SetEnableLocalLog(enable); }

void Debugger::SetADID(std::string_view adid) {
  EnsureInit();
  TraceListener::AddDefaultTable("adid", std::string(adid));
}

// Not inlined: its own frame is the trace's first line, which callers count in `skipLine`.
[[gnu::noinline]] std::string Debugger::BuildStackTrace(int skipLine) {
  void* frames[64];
  int n = backtrace(frames, 64);
  // Frames above this one (a sanitizer's wrapper of `backtrace`) are not part of the trace: it
  // starts with this function's frame, the one just before its caller's.
  int own = 0;
  for (int i = 1; i < n; ++i)
    if (frames[i] == __builtin_return_address(0)) {
      own = i - 1;
      break;
    }
  std::string text;
  if (char** symbols = backtrace_symbols(frames, n)) {
    for (int i = own; i < n; ++i) {
      text += Demangle(symbols[i]);
      if (i + 1 < n) text += '\n';
    }
    std::free(symbols);
  }
  for (int i = 0; i < skipLine; ++i) {
    size_t nl = text.find('\n');
    if (nl == std::string::npos) break;
    text.erase(0, nl + 1);
  }
  return text;
}

int Debugger::Application::RegisterLogCallback(LogHandler handler) {
  if (!handler) {
    rt::log::Error(
        "Kestrune.Diagnostics.Debugger.Application::RegisterLogCallback - invalid handle, register : True");
    return 0;
  }
  Handlers& h = LogHandlers();
  int id = 0;
  bool addSink = false;
  {
    std::lock_guard lock(h.mutex);
    id = h.next++;
    auto next = std::make_shared<HandlerMap>(*h.handlers);
    next->emplace(id, std::move(handler));
    h.handlers = std::move(next);
    addSink = h.sink == 0;
    if (addSink) h.sink = -1;
  }
  if (addSink) {
    // One hook in the engine's log serves every handler.
    int sink = rt::log::AddSink(ToHandlers);
    std::lock_guard lock(h.mutex);
    h.sink = sink;
  }
  return id;
}

void Debugger::Application::UnregisterLogCallback(int id) {
  Handlers& h = LogHandlers();
  int removeSink = 0;
  {
    std::lock_guard lock(h.mutex);
    auto next = std::make_shared<HandlerMap>(*h.handlers);
    next->erase(id);
    h.handlers = std::move(next);
    if (h.handlers->empty() && h.sink > 0) {
      removeSink = h.sink;
      h.sink = 0;
    }
  }
  if (removeSink) rt::log::RemoveSink(removeSink);
}

}  // namespace Kestrune::Diagnostics
