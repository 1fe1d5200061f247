#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/scene/scene.h"
#include "boot/options.h"
#include "boot/platform_wiring.h"
#include "boot/title_entry.h"
#include "editor/editor_app.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/sdl_events.h"
#include "runtime/runtime.h"
#include "runtime/window/game_loop.h"
#include "runtime/window/window.h"

namespace boot {
namespace {

// What the game opens on (boot/title_entry.h); false, with an error, when the assets hold no title.
bool LoadContent(bool headless, const std::optional<StoreNotice>& notice) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), headless);
  return EnterTitle(notice) != nullptr;
}

// With this set in the environment the game ends as soon as its first picture is on the screen,
// after writing one line, "first picture", to its output: how the start-up is timed from outside.
constexpr const char* kFirstPictureVariable = "PEBBLO_FIRST_PICTURE";

void EndAtFirstPicture(rt::LoopOptions& loop) {
  const char* asked = std::getenv(kFirstPictureVariable);
  if (!asked || !*asked) return;
  loop.afterPresent = [](const rt::DrawStats& drawn) {
    if (drawn.drawCalls == 0 || rt::Runtime::QuitRequested()) return;
    std::fputs("first picture\n", stdout);
    std::fflush(stdout);
    rt::Runtime::RequestQuit();
  };
}

bool StopRequested(volatile std::sig_atomic_t& quit) { return quit != 0 || rt::Runtime::QuitRequested(); }

// Headless play runs at the pace of real time, so that a test driver can talk to it as to a
// player's game; on the fast clock the steps follow one another with no wait (the clocks the game
// reads were set to follow the steps at start-up, see `main`). The automation server's actions run
// inside the steps, one a step, so the driver is answered between frames either way.
int RunHeadless(volatile std::sig_atomic_t& quit, const std::optional<StoreNotice>& notice, bool fast) {
  if (!LoadContent(true, notice)) return 1;
  auto next = std::chrono::steady_clock::now();
  while (!StopRequested(quit)) {
    rt::Engine::Step();
    if (fast) continue;
    next += std::chrono::microseconds(static_cast<int64_t>(rt::time::kStep * 1e6));
    std::this_thread::sleep_until(next);
  }
  rt::Engine::BroadcastQuit();
  return 0;
}

}  // namespace

int RunGame(const Options& options, volatile std::sig_atomic_t& quit, std::optional<StoreNotice> notice) {
  if (options.editor) {
    Editor::EditorStart start = Editor::DefaultEditorStart(rt::Resources::Root());
    if (options.levelDir) start.levelDir = *options.levelDir;
    return Editor::RunLevelEditor(start, quit);
  }
  if (options.headless) return RunHeadless(quit, notice, options.fast);
  std::unique_ptr<rt::Window> window = rt::Window::Open();
  if (!window) {
    std::fprintf(stderr,
                 "pebblo: no window could be opened (no display?). Try --headless, or draw a screen with "
                 "`pebblo-tool shot --list`.\n");
    return 1;
  }
  if (!LoadContent(false, notice)) return 1;
  // An interrupt or a termination ends the game as closing the window does.
  rt::LoopOptions loop;
  loop.stopRequested = [&quit] { return StopRequested(quit); };
  loop.onEvent = [&window](const SDL_Event& e) {
    rt::PushSdlEvent(e, [&window](glm::vec2 p) { return window->ToScreen(p); });
  };
  EndAtFirstPicture(loop);
  rt::GameLoop::Run(*window, loop);
  return 0;
}

}  // namespace boot
