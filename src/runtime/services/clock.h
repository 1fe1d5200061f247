#pragma once
/// The game's clocks. Nothing in the game reads the system clock directly: it asks here, so that a test
/// or a play-test can run on a fake clock and get the same game, frame for frame, on every machine.
///
/// There are four clocks:
/// - game time: seconds of play, advanced by the frame loop one fixed step at a time, in every mode;
/// - real time: seconds since start-up (or since the last `Reset`), whatever the game does;
/// - UTC now: the wall-clock instant;
/// - local now: the same instant with the local UTC offset, which follows `TZ` unless a test fixes it.
///
/// In real mode real time reads `steady_clock` and the wall clock reads `system_clock`. In fake mode
/// both stand still until `AdvanceRealTime` moves them together, and `SetFakeNow` sets the wall clock
/// alone, as a player changing the date on the device would. There is one process-wide set of clocks;
/// `Reset` returns it to real mode with every clock restarted, so a test boots a fresh game.
#include <chrono>
#include <optional>

namespace rt {

/// A local date-time: the instant, and that instant read on the local wall clock.
struct LocalDateTime {
  /// The instant itself.
  std::chrono::system_clock::time_point utc;
  /// Local time minus UTC at that instant (positive east of Greenwich).
  std::chrono::seconds utcOffset{0};

  /// The local wall time, written as a `system_clock` time whose calendar fields (read as UTC) are the
  /// local ones. This is what the date formats take to show a local date.
  std::chrono::system_clock::time_point Wall() const { return utc + utcOffset; }
};

class Clocks {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Game time is the frame loop's own (`rt::time::Now()`); these clocks are the outside ones.

  /// Seconds of real time since start-up (since the last `Reset` or `UseFake`).
  static double RealTime();
  /// The wall-clock instant now.
  static TimePoint UtcNow();
  /// The local date-time now.
  static LocalDateTime LocalNow();
  /// The local UTC offset at `instant`: the fixed one if a test set it, otherwise the one that `TZ` (or
  /// the system's zone when `TZ` is unset) gives for that instant, summer time included.
  static std::chrono::seconds UtcOffsetAt(TimePoint instant);

  /// Switches to fake mode: real time restarts at 0 and the wall clock stands at `now`.
  static void UseFake(TimePoint now);
  static bool IsFake();
  /// Moves real time and the wall clock forward together by `seconds` (the frame loop does this for
  /// each step when it runs faster than real time). In real mode, and for a negative step, it does
  /// nothing: real clocks read the system, and real time never runs backwards.
  static void AdvanceRealTime(double seconds);
  /// Sets the fake wall clock to `now` without touching real time; the wall clock may go backwards this
  /// way, as on a device. Switches to fake mode first if needed.
  static void SetFakeNow(TimePoint now);

  /// Fixes the local UTC offset (in either mode) or, with `std::nullopt`, goes back to following `TZ`.
  static void SetUtcOffset(std::optional<std::chrono::seconds> offset);

  /// Back to real mode: game and real time restart at 0, the offset follows `TZ` again.
  static void Reset();
};

}  // namespace rt
