#pragma once
/// A picture in memory that the game can be drawn into, with SDL's software renderer: no window,
/// no display and no video driver needed. The shot tool and drawn tests use it; it gives the same
/// pixels on every machine.
///
/// While a canvas lives its renderer is the attached one (see render_backend.h), so textures and
/// atlases loaded after it is made have pixels. Destroying it detaches it and frees them.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/draw/draw_pass.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace rt {

class OffscreenCanvas {
 public:
  /// A canvas of that size, attached; also sets `Screen` to it. Null (after logging) if SDL
  /// cannot make one.
  static std::unique_ptr<OffscreenCanvas> Create(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  glm::ivec2 Size() const { return size_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  /// Clears to opaque black and draws one frame of every camera and the immediate pass.
  DrawStats Draw();
  /// The picture as straight-alpha RGBA8, top row first.
  std::vector<uint8_t> Pixels() const;

 private:
  OffscreenCanvas() = default;
  glm::ivec2 size_{0, 0};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace rt
