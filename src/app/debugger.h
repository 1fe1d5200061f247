#pragma once
/// `Kestrune::Diagnostics::Debugger`: log lines and assertions for every subsystem.
///
/// Three levels: `Log` reaches the engine log only while `EnableLocalLog` is on (the profile's
/// user level turns it on), `LogWarning` and `LogError` always. Each line also goes to the crash
/// reporter's log when the player is outside the EU or has agreed to the terms, and the crash
/// reporter is usable. A failed `Assert` never stops the game: it writes "[ASSERT]_" + the message
/// (blanks as "_") + a newline + the stack trace as an error entry, and the caller carries on with
/// its own fallback; for an EU player without consent it writes nothing at all.
#include <functional>
#include <string>
#include <string_view>

namespace rt {
class Component;
}

namespace Kestrune::Diagnostics {

class Debugger {
 public:
  static constexpr std::string_view assertPrefix = "[ASSERT]_";

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Assert(bool condition, std::string_view message);
  static void Assert(bool condition);
  /// A hook the scene framework calls on every handler before its data exchange; it does nothing.
  static void AssertInspector(const rt::Component* handler);

  static bool EnableLocalLog();
  static void SetEnableLocalLog(bool enable);
  /// Stores "adid" in the crash reporter's context table.
  static void SetADID(std::string_view adid);
  /// The current call stack, one frame a line, without its first `skipLine` lines; the first line
  /// is this operation's own frame, so 1 starts at its caller. A trace with fewer lines keeps its
  /// last line.
  static std::string BuildStackTrace(int skipLine);

  /// The multicast log handler handed to the engine's log hook.
  class Application {
   public:
    using LogHandler =
        std::function<void(std::string_view condition, std::string_view stackTrace, std::string_view level)>;
    /// Adds a handler and answers its id; an empty handler is logged as an error and answers 0.
    static int RegisterLogCallback(LogHandler handler);
    static void UnregisterLogCallback(int id);
  };
};

}  // namespace Kestrune::Diagnostics
