/*
 * Opens the one SDL window with its renderer, keeps the game area in step with its size, turns SDL
 * events into window events, and draws and presents frames. Open starts video, window and renderer
 * in that order and the destructor undoes them in reverse. UpdateLayout alone refreshes the
 * drawable size and the game area, which Draw and ToScreen then read. PollEvents filters what
 * Translate reports by the minimised state, and ApplyToEngine hands an event on to the engine.
 */
#include "runtime/window/window.h"

#include <string_view>

#include <SDL.h>

#include <algorithm>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/render_backend.h"

namespace rt {
namespace {

// Set once the SDL window exists and cleared by the destructor, so an Open that fails earlier
// leaves the next attempt free.
bool g_open = false;

constexpr int kMinHeight = 320;  // a smaller first window would be unusable

/// 9:16 and as tall as the usable part of the display, less the frame's title bar once known.
glm::ivec2 FirstSize() {
  // These values serve when the display's bounds cannot be read. A usable height of 1040 gives a
  // width of 1040 * 9 / 16 = 585.
  SDL_Rect usable{0, 0, 1080, 1920};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = std::max(usable.h, kMinHeight);
  return {h * Letterbox::kAspectWidth / Letterbox::kAspectHeight, h};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (g_open) {
    log::Error("a window is already open");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error("the window cannot be opened: {}", SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; a window nobody can see is
  // no window, unless those drivers were asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
  if (invisible && !(asked && std::string_view(asked) == driver)) {
    log::Warning("no display to open a window on");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL reads this hint as a texture is created, so it is set before the renderer exists; "1" asks
  // for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  glm::ivec2 size = options.size.value_or(FirstSize());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0);
  std::unique_ptr<Window> w(new Window);
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                size.y, flags);
  if (!w->window_) {
    log::Error("the window cannot be opened: {}", SDL_GetError());
    // The destructor stops video only when it has a window to close, so this path has to balance
    // the start itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  g_open = true;
  if (!options.size) {
    // The title bar is known only once the window exists; take it off so the whole frame fits.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_Rect usable;
    if (SDL_GetWindowBordersSize(w->window_, &top, &left, &bottom, &right) == 0 &&
        SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(w->window_), &usable) == 0 && top + bottom > 0) {
      // With 1040 usable and a title bar of 30, the height becomes 1010 and the width 1010 * 9 /
      // 16 = 568.
      int h = std::max(usable.h - top - bottom, kMinHeight);
      SDL_SetWindowSize(w->window_, h * Letterbox::kAspectWidth / Letterbox::kAspectHeight, h);
    }
  }
  Uint32 accelerated =
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  // The index -1 lets SDL take the first driver that supports the requested flags.
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, accelerated);
  if (!w->renderer_) {
    log::Warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!w->renderer_) {
    log::Error("the window cannot draw: {}", SDL_GetError());
    return nullptr;  // the destructor closes the window
  }
  SDL_RendererInfo info;
  // Read back from the renderer instead of copied from the options: a driver may not grant vsync,
  // and the software fallback does not ask for it.
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    Screen::SetDpi(dpi);
  RenderBackend::Attach(w->renderer_);
  w->UpdateLayout();
  return w;
}

Window::~Window() {
  if (renderer_) {
    // Detached only while it is still the current renderer, so one attached since then stays in
    // place. The renderer goes before the window it draws into.
    if (RenderBackend::Current() == renderer_) RenderBackend::Detach();
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_open = false;
  }
}

glm::ivec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::UpdateLayout() {
  int w = 0, h = 0;
  // Without a usable output size the window's own size stands in, so the area can still be
  // computed.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
    SDL_GetWindowSize(window_, &w, &h);
  drawable_ = {w, h};
  area_ = Letterbox::Fit(drawable_);
  Screen::SetSize(area_.width, area_.height);
}

std::optional<glm::vec2> Window::ToScreen(glm::vec2 windowPixel) const {
  return Letterbox::ToGame(windowPixel, Size(), drawable_);
}

void Window::Resize(glm::ivec2 size) {
  SDL_SetWindowSize(window_, std::max(size.x, 1), std::max(size.y, 1));
  // Applied at once, so the area and Screen are refreshed before the size event is polled.
  UpdateLayout();
}

std::optional<WindowEvent> Window::Translate(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return WindowEvent::Quit;
  if (event.type != SDL_WINDOWEVENT) return std::nullopt;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      return WindowEvent::Minimized;
    case SDL_WINDOWEVENT_RESTORED:
      return WindowEvent::Restored;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return WindowEvent::Resized;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return WindowEvent::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return WindowEvent::FocusLost;
    case SDL_WINDOWEVENT_CLOSE:
      return WindowEvent::Quit;
    default:
      return std::nullopt;
  }
}

std::vector<WindowEvent> Window::PollEvents(const std::function<void(const SDL_Event&)>& sink) {
  // Repeated quits are looked for in this list, so they are merged within one call but not across
  // two.
  std::vector<WindowEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The sink gets the raw event before any filtering, and before a resize has changed the
    // layout.
    if (sink) sink(e);
    std::optional<WindowEvent> w = Translate(e);
    if (!w) continue;
    if (*w == WindowEvent::Resized) UpdateLayout();
    if (*w == WindowEvent::Minimized) {
      // Dropping a repeated minimise keeps pause and resume paired for the engine.
      if (minimized_) continue;
      minimized_ = true;
    }
    if (*w == WindowEvent::Restored) {
      if (!minimized_) continue;  // a restore from maximised is no resume
      minimized_ = false;
    }
    // SDL reports a closed last window twice: as a close and as a quit.
    if (*w == WindowEvent::Quit && std::find(out.begin(), out.end(), WindowEvent::Quit) != out.end())
      continue;
    out.push_back(*w);
  }
  return out;
}

DrawStats Window::Draw() {
  // Earlier drawing may have left another target, viewport or clip set. With all three reset, the
  // clear blackens the whole window, and what the pass leaves uncovered outside the game area is
  // the bars.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  return DrawPass::Render(renderer_, {area_.x, area_.y, area_.width, area_.height});
}

void Window::Present() { SDL_RenderPresent(renderer_); }

void ApplyToEngine(WindowEvent event) {
  switch (event) {
    case WindowEvent::Quit:
      Engine::BroadcastQuit();
      break;
    case WindowEvent::Minimized:
      Engine::BroadcastPause(true);
      break;
    case WindowEvent::Restored:
      Engine::BroadcastPause(false);
      break;
    case WindowEvent::FocusGained:
      Engine::BroadcastFocus(true);
      break;
    case WindowEvent::FocusLost:
      Engine::BroadcastFocus(false);
      break;
    case WindowEvent::Resized:
      break;
  }
}

}  // namespace rt
