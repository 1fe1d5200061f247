#pragma once
/// The game's window: portrait, resizable, letterboxed (see letterbox.h), drawn with SDL's
/// renderer (accelerated where the machine has it, else SDL's software one).
///
/// Opening a window starts SDL's video, attaches the window's renderer for textures (so load
/// atlases after opening), and sets `Screen` to the game area, which it keeps up to date as the
/// window changes size. Headless play opens no window and never touches SDL video.
///
/// One window at a time: opening a second while one is open fails.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/draw/draw_pass.h"
#include "runtime/window/letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace rt {

struct WindowOptions {
  std::string title = "Pebblo Match";
  /// Size of the window in its own coordinates; none: 9:16 and as tall as the display allows.
  std::optional<glm::ivec2> size;
  bool hidden = false;
  /// Wait for the display at each present; without it the game loop paces itself.
  bool vsync = true;
};

/// What the window tells the game, beside the input events it passes on.
enum class WindowEvent : uint8_t { Quit, Minimized, Restored, Resized, FocusGained, FocusLost };

class Window {
 public:
  /// Opens the window, or answers null after logging why (no display, a window already open).
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The window's size in its own coordinates (mouse events use them).
  glm::ivec2 Size() const;
  /// The drawable size in pixels: larger than `Size()` on a HiDPI display.
  glm::ivec2 DrawableSize() const { return drawable_; }
  /// The game area in drawable pixels.
  PixelRect GameArea() const { return area_; }
  /// A point in window coordinates (as a mouse event gives it) as a pixel of the game area, the
  /// space of `Screen` and `Camera::ScreenToWorld`; nullopt in the black bars.
  std::optional<glm::vec2> ToScreen(glm::vec2 windowPixel) const;
  /// Asks for a new window size in window coordinates (tools and tests; the player drags).
  void Resize(glm::ivec2 size);

  /// Takes every pending SDL event: passes each to `sink` (the input layer) and answers what
  /// happened to the window, in order. A resize has already been applied to the game area and
  /// `Screen` when it is reported; a restore is reported only after a minimise.
  std::vector<WindowEvent> PollEvents(const std::function<void(const SDL_Event&)>& sink = {});
  /// Draws one frame: black bars, every camera, the immediate pass.
  DrawStats Draw();
  /// Shows what `Draw` drew.
  void Present();
  bool HasVsync() const { return vsync_; }

  SDL_Window* Handle() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

  /// The window event an SDL event means, if any; no state is consulted (restores included).
  static std::optional<WindowEvent> Translate(const SDL_Event& event);

 private:
  Window() = default;
  void UpdateLayout();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  glm::ivec2 drawable_{0, 0};
  PixelRect area_;
  bool vsync_ = false;
  bool minimized_ = false;
};

/// Tells the engine what the window reported: a quit runs the quit callbacks, a minimise and its
/// restore run pause and resume, focus changes run the focus callbacks. Resizes need nothing.
void ApplyToEngine(WindowEvent event);

}  // namespace rt
