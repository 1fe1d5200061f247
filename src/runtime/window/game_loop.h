#pragma once
/// Driving the frame loop.
///
/// Real play: each displayed frame runs as many fixed steps as the real time since the last
/// frame demands, then draws once and presents. A frame that comes late (a slow machine, a
/// breakpoint) catches up at most `StepClock::kMaxCatchUp` steps and lets the rest go, so the game
/// slows down rather than spiralling. While the window is minimised no step runs.
///
/// Headless play runs steps only, as fast as the machine allows.
#include <cstdint>
#include <functional>
#include <optional>

union SDL_Event;

namespace rt {

class Window;
struct DrawStats;

/// Turns real time into a number of fixed steps.
class StepClock {
 public:
  static constexpr int kMaxCatchUp = 5;

  explicit StepClock(int maxSteps = kMaxCatchUp) : maxSteps_(maxSteps) {}
  /// Adds `realSeconds` (negative counts as none) and answers how many steps are due now; time
  /// beyond `maxSteps` steps is dropped, and what is less than a step is carried to the next call.
  int Advance(double realSeconds);
  /// Forgets carried time (after a pause).
  void Reset() { carried_ = 0; }

 private:
  double carried_ = 0;
  int maxSteps_;
};

struct LoopOptions {
  /// Every SDL event, in order, before the frame's steps run: the input layer's door.
  std::function<void(const SDL_Event&)> onEvent;
  /// Runs once per displayed frame after the steps and before drawing (overlays, tools).
  std::function<void()> beforeDraw;
  /// Runs once per displayed frame after it was presented, with what it drew.
  std::function<void(const DrawStats&)> afterPresent;
  /// Stops after this many displayed frames; none: until the window is closed.
  std::optional<int64_t> maxFrames;
  /// Asked once a frame; answering true ends the loop as closing the window does (a signal).
  std::function<bool()> stopRequested;
};

class GameLoop {
 public:
  /// Real play in `window` until it is closed (the quit callbacks run) or `maxFrames` is
  /// reached. Answers the number of frames displayed.
  static int64_t Run(Window& window, const LoopOptions& options = {});
  /// Headless play: `steps` steps, one after another.
  static void RunHeadless(int64_t steps);
};

}  // namespace rt
