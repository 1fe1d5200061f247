/*
 * Checks the path from real time and SDL events to engine steps and callbacks. StepClock turns
 * frame times into whole steps, Translate maps an SDL event to an engine-side one or to nothing,
 * ApplyToEngine passes that on to components, and GameLoop::Run ties them together over a window.
 * The window tests ask for SDL's dummy driver and change the global screen size, so they set it
 * back before they end.
 */
#include <cstdlib>
// Real time into fixed steps, and what the window's events do to the engine.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/window/game_loop.h"
#include "runtime/window/window.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

TEST(StepClock, RunsTheStepsRealTimeDemandsAndDropsWhatIsBeyondTheCap) {
  struct Case {
    const char* what;
    std::vector<double> frames;  // seconds between displayed frames
    std::vector<int> steps;
  };
  constexpr double kStep = rt::time::kStep;
  // Each row lists frame times and the steps each should yield. In the uneven row, 1.5 steps run
  // one and keep 0.5, and the next 1.5 makes 2. In the stall row, one second asks for far more
  // than five steps; the surplus is dropped, or the half-step frame after it would run more.
  const Case cases[] = {
      {"60 Hz display", {kStep, kStep, kStep}, {1, 1, 1}},
      {"120 Hz display", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
      {"30 Hz display", {2 * kStep, 2 * kStep}, {2, 2}},
      {"uneven frames carry the remainder", {1.5 * kStep, 1.5 * kStep}, {1, 2}},
      {"a long stall catches up five steps, then none", {1.0, kStep * 0.5}, {5, 0}},
      {"time going backwards counts as none", {-1.0, kStep}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new clock for each row, so no remainder carries over from the row before.
    rt::StepClock clock;
    std::vector<int> got;
    for (double f : c.frames) got.push_back(clock.Advance(f));
    EXPECT_EQ(got, c.steps);
  }
}

// Writes down the engine's callbacks in the order they arrive, with a separate word for each value
// of the flag.
class Listener : public rt::Component {
  RT_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;

 protected:
  void OnPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
  void OnQuit() override { heard.push_back("quit"); }
};

// The body is empty because the callbacks are virtual overrides and need no message names bound.
RT_DESCRIBE(Listener, Component) {}

// Builds a window event with the other fields zero, including the window id, which a caller has to
// fill in if it matters.
SDL_Event WindowEventOf(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  return e;
}

using WindowEventsTest = test::EngineTest;

TEST_F(WindowEventsTest, TheWindowsEventsReachTheEngine) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_EQ(rt::Window::Translate(quit), rt::WindowEvent::Quit);
  EXPECT_EQ(rt::Window::Translate(key), std::nullopt);
  EXPECT_EQ(rt::Window::Translate(WindowEventOf(SDL_WINDOWEVENT_SIZE_CHANGED)), rt::WindowEvent::Resized);
  EXPECT_EQ(rt::Window::Translate(WindowEventOf(SDL_WINDOWEVENT_MOVED)), std::nullopt);

  auto* l = rt::Object::Create("Listener")->Add<Listener>();
  // Each kind here must have a translation, as the result is dereferenced unchecked.
  for (Uint8 kind : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_LOST,
                     SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_CLOSE})
    rt::ApplyToEngine(*rt::Window::Translate(WindowEventOf(kind)));
  // A resize reaches no callback of the listener, so the list below has five entries and not six.
  rt::ApplyToEngine(rt::WindowEvent::Resized);
  EXPECT_EQ(l->heard, (std::vector<std::string>{"pause", "resume", "blur", "focus", "quit"}));
}

TEST_F(WindowEventsTest, AWindowKeepsScreenToItsGameAreaAndMapsPoints) {
  // The dummy video driver, asked for by name, gives a real SDL window with a software renderer.
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  rt::WindowOptions options;
  options.size = glm::ivec2(400, 400);
  options.hidden = true;
  auto window = rt::Window::Open(options);
  ASSERT_NE(window, nullptr);
  {
    test::ExpectErrors errors;
    EXPECT_EQ(rt::Window::Open(options), nullptr);  // one at a time
    EXPECT_TRUE(errors.Saw("a window is already open"));
  }
  // In a 400 by 400 window the 9:16 area is 400 high and 400 * 9 / 16 = 225 wide. The 175 pixels
  // left over make bars of 87.5, and the left one is rounded down to 87.
  EXPECT_EQ(window->GameArea(), (rt::PixelRect{87, 0, 225, 400}));
  EXPECT_EQ(rt::Screen::Width(), 225);
  EXPECT_EQ(rt::Screen::Height(), 400);
  EXPECT_EQ(window->ToScreen({87, 10}), glm::vec2(0, 10));
  // x 50 lies in the left bar, which belongs to no screen point.
  EXPECT_EQ(window->ToScreen({50, 10}), std::nullopt);
  rt::DrawStats stats = window->Draw();
  EXPECT_EQ(stats.cameras, 0);
  window.reset();
  // Destroying the window must also shut down SDL's video part, so that a later test can open its
  // own.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  rt::Screen::SetSize(1080, 1920);
}

TEST_F(WindowEventsTest, AMinimisedWindowNeitherStepsNorDrawsUntilItIsRestored) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  rt::WindowOptions options;
  options.size = glm::ivec2(90, 160);
  options.hidden = true;
  options.vsync = false;
  auto window = rt::Window::Open(options);
  ASSERT_NE(window, nullptr);
  // Shown until two steps ran, minimised for three looks, shown again until two more steps ran.
  enum Stretch { kShown, kMinimised, kRestored };
  // `stretch` is the index into both counters, so each draw and step is booked to the phase in
  // which it happened.
  int stretch = kShown, looks = 0, sent = 0;
  int draws[3] = {0, 0, 0}, steps[3] = {0, 0, 0};
  int hook = rt::Engine::AddPhaseHook(rt::Phase::Input, [&] { ++steps[stretch]; });
  auto send = [&window](Uint8 kind) {
    SDL_Event e = WindowEventOf(kind);
    // WindowEventOf leaves the id at zero, so the event is addressed to this window here. SDL
    // copies the event when it is pushed, so a local one will do.
    e.window.windowID = SDL_GetWindowID(window->Handle());
    SDL_PushEvent(&e);
  };
  rt::LoopOptions loop;
  // The stretch changes when the loop delivers the event, not when it is pushed, so a step that
  // runs in between still counts as shown.
  loop.onEvent = [&](const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED) stretch = kMinimised;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED) stretch = kRestored;
  };
  loop.afterPresent = [&](const rt::DrawStats&) { ++draws[stretch]; };
  // A loop that never steps fails rather than hangs.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The loop asks this even while minimised, which lets the test count its looks and send the
  // restore on the third. `sent` keeps the minimise event from being pushed twice.
  loop.stopRequested = [&] {
    if (sent == 0 && steps[kShown] >= 2) {
      send(SDL_WINDOWEVENT_MINIMIZED);
      sent = 1;
    }
    if (stretch == kMinimised && ++looks == 3) send(SDL_WINDOWEVENT_RESTORED);
    return steps[kRestored] >= 2 || std::chrono::steady_clock::now() > giveUp;
  };
  rt::GameLoop::Run(*window, loop);
  // The hook refers to this test's local variables, so it has to go before they do.
  rt::Engine::RemovePhaseHook(hook);
  EXPECT_EQ(draws[kMinimised], 0);
  EXPECT_EQ(steps[kMinimised], 0);
  // Exactly three: the restore pushed on the third look must be delivered before the loop asks
  // again.
  EXPECT_EQ(looks, 3);
  EXPECT_GE(steps[kRestored], 2);
  EXPECT_GT(draws[kRestored], 0);
  window.reset();
  rt::Screen::SetSize(1080, 1920);
}

}  // namespace
