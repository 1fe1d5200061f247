/*
 * Prefixes and counts log lines, then sends them to stderr and to the registered sinks. The
 * counts, switches and sinks share one state behind one mutex, while the context prefixes live per
 * thread outside it. Write holds the mutex through the sink calls.
 */
#include "runtime/core/log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace rt::log {
namespace {

struct State {
  // Recursive because sinks run with the lock held and may call back into the log on the same
  // thread.
  std::recursive_mutex mutex;
  std::map<int, Sink> sinks;
  int nextSink = 1;
  bool echo = true;
  bool verbose = true;
  int errors = 0;
  int warnings = 0;
  std::string lastError;
  int depth = 0;
};

// Built on first use, so lines written during static initialisation find it ready.
State& S() {
  static State state;
  return state;
}

const char* Prefix(Level level) {
  switch (level) {
    case Level::Info:
      return "";
    case Level::Warning:
      return "warning: ";
    case Level::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

// A stack per thread; with nested contexts only the innermost prefix is used.
thread_local std::vector<std::string> t_context;

Context::Context(std::string prefix) { t_context.push_back(std::move(prefix)); }
Context::~Context() { t_context.pop_back(); }

void Write(Level level, std::string_view raw) {
  std::string prefixed;
  if (!t_context.empty()) prefixed = t_context.back() + std::string(raw);
  std::string_view text = t_context.empty() ? raw : std::string_view(prefixed);
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (level == Level::Info && !s.verbose) return;
  if (level == Level::Error) {
    ++s.errors;
    s.lastError = text;
  } else if (level == Level::Warning) {
    ++s.warnings;
  }
  // The view need not end in a null character, so its length is passed along.
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  if (s.depth > 0) return;  // a sink that logs does not hear itself
  ++s.depth;
  // The copy keeps the loop valid; a sink removed during the pass still gets this line.
  auto sinks = s.sinks;  // a sink may add or remove sinks
  for (auto& [id, sink] : sinks) sink(level, text);
  --s.depth;
}

int AddSink(Sink sink) {
  std::lock_guard lock(S().mutex);
  int id = S().nextSink++;
  S().sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  std::lock_guard lock(S().mutex);
  S().sinks.erase(id);
}

void SetEchoToStderr(bool echo) {
  std::lock_guard lock(S().mutex);
  S().echo = echo;
}

void SetVerbose(bool verbose) {
  std::lock_guard lock(S().mutex);
  S().verbose = verbose;
}

int ErrorCount() {
  std::lock_guard lock(S().mutex);
  return S().errors;
}

int WarningCount() {
  std::lock_guard lock(S().mutex);
  return S().warnings;
}

std::string LastError() {
  std::lock_guard lock(S().mutex);
  return S().lastError;
}

void ResetCounts() {
  std::lock_guard lock(S().mutex);
  S().errors = 0;
  S().warnings = 0;
  S().lastError.clear();
}

void ForgetErrors(int n) {
  std::lock_guard lock(S().mutex);
  // Stops at zero: forgetting 3 of 2 errors leaves 0.
  S().errors = std::max(0, S().errors - n);
}

}  // namespace rt::log
