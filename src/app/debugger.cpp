#include "app/debugger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <map>
#include <memory>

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

struct Handlers {
  std::map<int, Debugger::Application::LogHandler> handlers;
  int next = 1;
  int sink = 0;
};

Handlers& LogHandlers() {
  static Handlers h;
  return h;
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

void Debugger::Assert(bool condition, std::string_view message) {
  if (condition) return;
  EnsureInit();
  if (SilencedForConsent()) return;
  std::string text(message);
  for (char& c : text)
    if (c == ' ') c = '_';
  rt::log::Error("{}{}\n{}", assertPrefix, text, BuildStackTrace(2));
}

void Debugger::Assert(bool condition) {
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

std::string Debugger::BuildStackTrace(int skipLine) {
  void* frames[64];
  int n = backtrace(frames, 64);
  std::string text;
  if (char** symbols = backtrace_symbols(frames, n)) {
    for (int i = 1; i < n; ++i) {  // the first frame is this function itself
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
  int id = h.next++;
  h.handlers.emplace(id, std::move(handler));
  if (h.sink == 0) {
    // One hook in the engine's log serves every handler.
    h.sink = rt::log::AddSink([](rt::log::Level level, std::string_view text) {
      const char* name = level == rt::log::Level::Error     ? "Error"
                         : level == rt::log::Level::Warning ? "Warning"
                                                            : "Log";
      auto copy = LogHandlers().handlers;
      for (auto& [i, fn] : copy) fn(text, {}, name);
    });
  }
  return id;
}

void Debugger::Application::UnregisterLogCallback(int id) {
  Handlers& h = LogHandlers();
  h.handlers.erase(id);
  if (h.handlers.empty() && h.sink) {
    rt::log::RemoveSink(h.sink);
    h.sink = 0;
  }
}

}  // namespace Kestrune::Diagnostics
