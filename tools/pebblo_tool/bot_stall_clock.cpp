/*
 * Adds frame times to two clocks, one for the current turn-loop step and one for idling without a
 * legal move, and reports the first overrun once.
 */
#include "bot_stall_clock.h"

#include <fmt/format.h>

namespace tool::bot {

std::optional<std::string> StallClock::Observe(std::string_view step, double dt, bool idleWithoutMove) {
  if (step != step_) {
    step_ = std::string(step);
    inStep_ = 0;
  }
  inStep_ += dt;
  // One frame that does not qualify sets this back to 0, so only an unbroken stretch counts.
  withoutMove_ = idleWithoutMove ? withoutMove_ + dt : 0;
  if (reported_) return std::nullopt;
  if (withoutMove_ > kNoMoveLimit) {
    reported_ = true;
    return fmt::format("the board idles with no move and no end ({:.1f} s)", withoutMove_);
  }
  if (inStep_ >= kStepLimit) {
    reported_ = true;
    return fmt::format("the {} step ran {:.0f} s", step_, kStepLimit);
  }
  return std::nullopt;
}

void StallClock::Moved() {
  inStep_ = 0;
  withoutMove_ = 0;
}

}  // namespace tool::bot
