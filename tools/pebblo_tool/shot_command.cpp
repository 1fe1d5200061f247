// `pebblo-tool shot NAME --out F.png [--size WxH]`, `shot --list`, and `shot NAME --window` to look
// at a shot live in a real window.
#include <SDL.h>
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <memory>
#include <regex>

#include "commands.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/draw/offscreen_canvas.h"
#include "runtime/draw/png_file.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/sdl_events.h"
#include "runtime/window/game_loop.h"
#include "runtime/window/window.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr int kMinSide = 16, kMaxSide = 8192;

struct ShotArgs {
  std::string name, out, size;
  bool list = false, window = false;
  int64_t frames = 0;
};

// Answers nothing for text that is not WxH or has a side out of range: "1080x1920" gives {1080,
// 1920}, while "8x8" fits the pattern but falls below kMinSide.
std::optional<glm::ivec2> ParseSize(const std::string& text) {
  std::smatch m;
  // Five digits at most per side, so std::stoi cannot overflow before the range check.
  static const std::regex kSize(R"(^(\d{1,5})x(\d{1,5})$)");
  if (!std::regex_match(text, m, kSize)) return std::nullopt;
  glm::ivec2 s{std::stoi(m[1]), std::stoi(m[2])};
  if (s.x < kMinSide || s.y < kMinSide || s.x > kMaxSide || s.y > kMaxSide) return std::nullopt;
  return s;
}

/// Builds the shot in a fresh engine and runs its steps.
void Build(const ShotSpec& spec) {
  // The old engine state and sprites go first because the shot's build function creates its own
  // objects and loads its own atlases.
  rt::Engine::Reset();
  rt::Sprites::Clear();
  spec.build();
  rt::Engine::Steps(spec.steps);
}

int DrawToFile(const ShotSpec& spec, glm::ivec2 size, const std::string& out) {
  auto canvas = rt::OffscreenCanvas::Create(size.x, size.y);
  if (!canvas) return Fail("shot: no canvas could be made");
  Build(spec);
  if (spec.overlay) spec.overlay();
  rt::DrawStats stats = canvas->Draw();
  // Errors logged while the shot was built and stepped count here too, such as StartPlayScreen's
  // when the play scene does not load.
  if (int errors = rt::log::ErrorCount(); errors > 0)  // a faulty picture is not left behind
    return Fail(fmt::format("shot {}: {} error(s) while drawing; nothing was written", spec.name, errors));
  std::string why;
  // Catches the reason SavePng logs, to put it in the one failure message below; the echo is off
  // meanwhile so that it is not printed twice. If several errors are logged, the last one stays.
  // The sink writes to the local why by reference, so it must be removed before this function
  // returns.
  int sink = rt::log::AddSink([&](rt::log::Level level, std::string_view text) {
    if (level == rt::log::Level::Error) why = text;
  });
  rt::log::SetEchoToStderr(false);
  bool saved = rt::SavePng(out, size.x, size.y, canvas->Pixels());
  rt::log::SetEchoToStderr(true);
  rt::log::RemoveSink(sink);
  if (!saved) return Fail(fmt::format("shot: {} could not be written ({})", out, why));
  rt::log::Info("shot {}: {} cameras, {} draw calls, {} triangles", spec.name, stats.cameras, stats.drawCalls,
                stats.triangles);
  return 0;
}

// Unlike DrawToFile, passes an unset size on to the window options instead of choosing a default,
// and builds the shot once the window is open.
int ShowInWindow(const ShotSpec& spec, std::optional<glm::ivec2> size, int64_t frames) {
  rt::WindowOptions options;
  options.title = "Pebblo Match: shot " + spec.name;
  options.size = size;
  auto window = rt::Window::Open(options);
  if (!window) return Fail("shot: no window could be opened");
  Build(spec);
  rt::LoopOptions loop;
  rt::PixelRect shown;
  loop.beforeDraw = [&] {
    // Checked before each draw but printed only when the game area differs from the last one
    // shown, as after a resize.
    if (!(window->GameArea() == shown)) {
      shown = window->GameArea();
      glm::ivec2 w = window->Size();
      fmt::print("window {}x{}: game area at {},{} size {}x{}\n", w.x, w.y, shown.x, shown.y, shown.width,
                 shown.height);
      // Output to a pipe is buffered in blocks, so without the flush a reader would not see the
      // line while the window is open.
      std::fflush(stdout);
    }
    if (spec.overlay) spec.overlay();
  };
  loop.onEvent = [&](const SDL_Event& e) {
    // Events go on to the game's input first; the code after this only reports mouse presses.
    rt::PushSdlEvent(e, [&](glm::vec2 p) { return window->ToScreen(p); });
    if (e.type != SDL_MOUSEBUTTONDOWN) return;
    glm::vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    // ToScreen answers nothing for a point outside the game area, which is reported as a click in
    // the bars.
    if (auto game = window->ToScreen(at))
      fmt::print("click at window {},{}: game pixel {},{}\n", at.x, at.y, game->x, game->y);
    else
      fmt::print("click at window {},{}: in the bars\n", at.x, at.y);
    std::fflush(stdout);
  };
  // Zero means --frames was not given, as the option's check accepts positive numbers only; the
  // loop then keeps its default limit.
  if (frames > 0) loop.maxFrames = frames;
  rt::GameLoop::Run(*window, loop);
  return rt::log::ErrorCount() > 0 ? Fail(fmt::format("shot {}: errors while showing it", spec.name)) : 0;
}

// The order of the checks decides which options count: --list wins over everything, a bad --size
// fails in both modes, and --window returns before --out is looked at.
int RunShot(const ShotArgs& a) {
  if (a.list) {
    for (const ShotSpec* s : Shots()) fmt::print("{:<16} {}\n", s->name, s->summary);
    return 0;
  }
  if (a.name.empty()) return Fail("shot: name a shot to draw (see shot --list)");
  const ShotSpec* spec = FindShot(a.name);
  if (!spec) return Fail("shot: there is no shot named '" + a.name + "' (see shot --list)");
  std::optional<glm::ivec2> size;
  if (!a.size.empty()) {
    size = ParseSize(a.size);
    if (!size)
      return Fail(fmt::format("shot: --size must be WxH with sides from {} to {}, not '{}'", kMinSide,
                              kMaxSide, a.size));
  }
  if (a.window) return ShowInWindow(*spec, size, a.frames);
  if (a.out.empty()) return Fail("shot: say where to write the picture with --out F.png");
  return DrawToFile(*spec, size.value_or(glm::ivec2(1080, 1920)), a.out);
}

}  // namespace

Command AddShotCommand(CLI::App& app) {
  auto* sub = app.add_subcommand("shot", "Draws a scene with no display and writes it as a PNG picture");
  // The options write into these fields when the command line is parsed, after this function has
  // returned. The action's copy of the pointer keeps them alive until then, so the returned
  // Command must outlive the parsing.
  auto args = std::make_shared<ShotArgs>();
  sub->add_option("name", args->name, "The shot to draw (see --list)");
  sub->add_option("--out", args->out, "The PNG file to write");
  sub->add_option("--size", args->size,
                  "Picture size as WxH (default 1080x1920); with --window, the window's");
  sub->add_flag("--list", args->list, "Lists the shots and what each shows");
  sub->add_flag("--window", args->window, "Shows the shot live in a real window instead of writing a file");
  sub->add_option("--frames", args->frames, "With --window: close after this many frames")
      ->check(CLI::PositiveNumber);
  return {sub, [args] { return RunShot(*args); }};
}

}  // namespace tool
