/*
 * Builds a surface in memory with a software renderer on top, lets the draw pass fill it, and
 * copies the result out. `Create` attaches the renderer only once both exist, and the destructor
 * takes things down in the reverse order.
 */
#include "runtime/draw/offscreen_canvas.h"

#include <SDL.h>

#include "runtime/core/log.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/render_backend.h"

namespace rt {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Create(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Error("a canvas of {} x {} pixels cannot be made", width, height);
    return nullptr;
  }
  std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas);
  c->size_ = {width, height};
  c->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (c->surface_) c->renderer_ = SDL_CreateSoftwareRenderer(c->surface_);
  // Catches both failures, since without a surface the renderer stays null. Returning destroys
  // `c`, which frees a surface that was made.
  if (!c->renderer_) {
    log::Error("a canvas of {} x {} pixels cannot be made: {}", width, height, SDL_GetError());
    return nullptr;
  }
  RenderBackend::Attach(c->renderer_);
  Screen::SetSize(width, height);
  return c;
}

OffscreenCanvas::~OffscreenCanvas() {
  if (renderer_) {
    // Another renderer may have been attached since, and detaching that one would free its
    // textures. Detaching comes before destroying, while the textures' renderer still exists.
    if (RenderBackend::Current() == renderer_) RenderBackend::Detach();
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

DrawStats OffscreenCanvas::Draw() {
  // A render target left set would receive the clear and the frame in place of the canvas's own
  // surface.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  DrawStats stats = DrawPass::Render(renderer_, {0, 0, size_.x, size_.y});
  SDL_RenderPresent(renderer_);
  return stats;
}

std::vector<uint8_t> OffscreenCanvas::Pixels() const {
  std::vector<uint8_t> out(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  // Rows are packed, `size_.x * 4` bytes each. An empty result always means failure, because
  // `Create` refuses sizes of zero.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), size_.x * 4) != 0) {
    log::Error("the canvas cannot be read: {}", SDL_GetError());
    return {};
  }
  return out;
}

}  // namespace rt
