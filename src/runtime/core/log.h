#pragma once
/// The engine's log. Every subsystem writes here; the game's diagnostics sit on top of it and
/// add their own sinks (crash reporter, on-screen console). Lines go to stderr unless muted.
///
/// Errors are counted: a test or play-test that ends with a non-zero `ErrorCount()` has failed,
/// since the frame loop turns every escaped exception into an error line and carries on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace rt::log {

enum class Level { Info, Warning, Error };

/// Receives every line after it has been counted. A sink may write to the log itself: such a
/// nested line is counted and echoed but reaches no sink, so sinks never recurse.
using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view text);

/// Adds a sink and answers its id for `RemoveSink`.
int AddSink(Sink sink);
void RemoveSink(int id);

/// When muted, lines reach sinks but not stderr (tests that provoke errors on purpose).
void SetEchoToStderr(bool echo);
/// Info lines are dropped before the sinks unless verbose is on; warnings and errors never are.
void SetVerbose(bool verbose);

int ErrorCount();
int WarningCount();
/// The last error line, for test failure messages.
std::string LastError();
void ResetCounts();
/// Takes `n` errors off the count: errors that a test provoked and checked on purpose.
void ForgetErrors(int n);

/// While one lives, every line written on this thread starts with its prefix ("file:line: "), so
/// that whoever reports a problem while a scene file is being applied names the place in the file.
class Context {
 public:
  explicit Context(std::string prefix);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace rt::log
