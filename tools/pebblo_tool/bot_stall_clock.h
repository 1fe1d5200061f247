#pragma once
/// The bot's stall test. A game is stuck when one step of the turn loop goes on for 30 s of game
/// time (no fall, hit or animation of these rules takes that long; a lost completion waits for
/// ever), or when the board idles with no legal move and the level does not end (the idle step
/// shuffles a board without moves, so this must not last).
#include <optional>
#include <string>
#include <string_view>

namespace tool::bot {

class StallClock {
 public:
  /// Game time one turn-loop step may run.
  static constexpr double kStepLimit = 30.0;
  /// Game time the board may idle with no move and no end: the shuffle starts on the next frame,
  /// so this is only a margin.
  static constexpr double kNoMoveLimit = 2.0;

  /// One frame of game time `dt` has passed in turn-loop step `step` (its name; "none" when no
  /// turn loop runs). `idleWithoutMove`: the step is the idle step, no legal move exists and the
  /// level has not ended. Answers the stall, as one line, the first time one is seen.
  std::optional<std::string> Observe(std::string_view step, double dt, bool idleWithoutMove);

  /// The player (the bot) acted: an idle step that follows starts afresh.
  void Moved();

 private:
  std::string step_;
  double inStep_ = 0;
  double withoutMove_ = 0;
  bool reported_ = false;
};

}  // namespace tool::bot
