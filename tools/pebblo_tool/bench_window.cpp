/*
 * Runs the frame loop over the bench scene and sorts each step and each presented frame into one
 * of three stretches: shown, minimised, restored. The loop's stop check doubles as the timetable,
 * pushing the window events when they are due; the event callback then moves the index that both
 * counters use.
 */
#include "bench_window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "bench_scene.h"
#include "demo_atlas.h"
#include "runtime/core/engine.h"
#include "runtime/window/game_loop.h"
#include "runtime/window/window.h"

namespace tool {
namespace {

using Clock = std::chrono::steady_clock;

/// What the window manager sends when the player minimises or restores the window.
void SendWindowEvent(const rt::Window& window, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window.Handle());
  e.window.event = what;
  SDL_PushEvent(&e);
}

}  // namespace

MinimisedFigures MeasureMinimised(double shownSeconds, double minimisedSeconds) {
  MinimisedFigures f;
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  rt::WindowOptions options;
  options.size = glm::ivec2(540, 960);
  options.vsync = false;
  std::unique_ptr<rt::Window> window = rt::Window::Open(options);
  // A failed atlas load ends the same way as a failed window: opened stays false and the counts
  // stay 0.
  if (!window || !LoadDemoAtlas(false)) return f;
  f.opened = true;
  BuildBenchScene(BenchCounts{});

  // 0: shown, 1: minimised, 2: shown again; a stretch begins when the loop reads its event.
  int stretch = 0, sent = 0;
  int draws[3] = {0, 0, 0}, steps[3] = {0, 0, 0};
  int hook = rt::Engine::AddPhaseHook(rt::Phase::Input, [&] { ++steps[stretch]; });
  const auto start = Clock::now();
  auto since = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  rt::LoopOptions loop;
  loop.onEvent = [&](const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) stretch = 1;
    if (e.window.event == SDL_WINDOWEVENT_RESTORED) stretch = 2;
  };
  loop.afterPresent = [&](const rt::DrawStats&) { ++draws[stretch]; };
  // Asked repeatedly while the loop runs, so `sent` lets each event go out once. With 2 s shown
  // and 3 s minimised, the minimise goes out at 2 s, the restore at 5 s, and the loop stops at 7
  // s.
  loop.stopRequested = [&] {
    if (sent == 0 && since() >= shownSeconds) {
      SendWindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED);
      sent = 1;
    } else if (sent == 1 && since() >= shownSeconds + minimisedSeconds) {
      SendWindowEvent(*window, SDL_WINDOWEVENT_RESTORED);
      sent = 2;
    }
    return since() >= 2 * shownSeconds + minimisedSeconds;
  };
  rt::GameLoop::Run(*window, loop);
  // The hook holds references to this function's locals, so it must be gone before they are.
  rt::Engine::RemovePhaseHook(hook);
  f.drawsBefore = draws[0];
  f.stepsBefore = steps[0];
  f.drawsMinimised = draws[1];
  f.stepsMinimised = steps[1];
  f.drawsAfter = draws[2];
  f.stepsAfter = steps[2];
  return f;
}

}  // namespace tool
