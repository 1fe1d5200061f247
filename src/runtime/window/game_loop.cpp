/*
 * Runs the game in fixed steps against real time. Each pass handles window events, turns the
 * elapsed time into whole steps through StepClock, then draws and presents once. Leftover time is
 * carried to the next pass, so a pass may run no step and still draw.
 */
#include "runtime/window/game_loop.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/window/window.h"

namespace rt {
namespace {

constexpr Uint32 kMinimizedWaitMs = 100;  // how long a minimised game sleeps between looks

}  // namespace

int StepClock::Advance(double realSeconds) {
  carried_ += std::max(realSeconds, 0.0);
  // A hair of slack so that frames of exactly 1/60 s do not alternate between 0 and 2 steps.
  constexpr double kSlack = 1e-6;
  int due = static_cast<int>((carried_ + kSlack) / time::kStep);
  // A backlog over the limit is dropped whole, so after a long stall the game falls behind real
  // time instead of racing to catch up.
  if (due > maxSteps_) {
    carried_ = 0;
    return maxSteps_;
  }
  // The slack can grant a step slightly early, which would leave a tiny negative remainder.
  carried_ = std::max(carried_ - due * time::kStep, 0.0);
  return due;
}

int64_t GameLoop::Run(Window& window, const LoopOptions& options) {
  StepClock clock;
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool paused = false;
  int64_t frames = 0;
  while (!options.maxFrames || frames < *options.maxFrames) {
    bool quit = false;
    for (WindowEvent e : window.PollEvents(options.onEvent)) {
      ApplyToEngine(e);
      if (e == WindowEvent::Quit) quit = true;
      if (e == WindowEvent::Minimized) paused = true;
      if (e == WindowEvent::Restored) paused = false;
    }
    if (!quit && options.stopRequested && options.stopRequested()) {
      ApplyToEngine(WindowEvent::Quit);
      quit = true;
    }
    if (quit) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    if (paused) {
      // Time spent minimised must not become steps on return. These passes also skip the frame
      // count, so they do not use up maxFrames.
      clock.Reset();
      // With a null event SDL leaves what arrived in the queue, so the next PollEvents still sees
      // it.
      SDL_WaitEventTimeout(nullptr, kMinimizedWaitMs);
      continue;
    }
    Engine::Steps(clock.Advance(elapsed));
    if (options.beforeDraw) options.beforeDraw();
    DrawStats drawn = window.Draw();
    window.Present();
    ++frames;
    if (options.afterPresent) options.afterPresent(drawn);
    if (!window.HasVsync()) {
      // No display to wait for: sleep out the rest of one step rather than spin.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      // The cast drops the fraction, so 11.7 ms left asks for a sleep of 11.
      if (spent < time::kStep) SDL_Delay(static_cast<Uint32>((time::kStep - spent) * 1000.0));
    }
  }
  return frames;
}

void GameLoop::RunHeadless(int64_t steps) {
  for (int64_t i = 0; i < steps; ++i) Engine::Step();
}

}  // namespace rt
