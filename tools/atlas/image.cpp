/*
 * Moves pictures between PNG files and `Image` through SDL surfaces, and spreads colour into
 * transparent pixels. Pixels are four bytes in the order R, G, B, A throughout.
 */
#include "image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "atlas_config.h"
#include "files.h"

namespace atlas {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Image LoadPng(const std::filesystem::path& path) {
  Surface loaded{IMG_Load(path.c_str())};
  if (!loaded) throw AtlasError(fmt::format("{}: cannot be read: {}", path.string(), IMG_GetError()));
  // PNGs load in various pixel formats; RGBA32 means this byte order on any machine.
  Surface rgba{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
  if (!rgba) throw AtlasError(fmt::format("{}: cannot be converted: {}", path.string(), SDL_GetError()));
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  // Copied row by row, since a surface's pitch may be larger than four bytes times the width.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.At(0, y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(image.width) * 4);
  SDL_UnlockSurface(rgba.get());
  return image;
}

void SavePng(const std::filesystem::path& path, const Image& image) {
  WriteAtomically(path, [&](const std::filesystem::path& temp) {
    // The surface borrows the image's pixels without copying or owning them, so `image` must
    // outlive it.
    Surface s{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                 image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32)};
    if (!s) throw AtlasError(SDL_GetError());
    if (IMG_SavePNG(s.get(), temp.c_str()) != 0) throw AtlasError(IMG_GetError());
    return true;
  });
}

void BleedColour(Image& image, int reach) {
  const int w = image.width, h = image.height;
  // Pixels that hold a colour: drawn ones to begin with, then each ring that borrowed one.
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = image.At(x, y)[3] != 0;
  // Each pass reaches one pixel further. In a row of one red and three clear pixels, a reach of 2
  // colours the first two clear ones and leaves the third. Alpha stays 0, so nothing becomes
  // visible.
  for (int pass = 0; pass < reach; ++pass) {
    // Marked as known only after the scan; otherwise a colour would run along the scan direction
    // within a single pass.
    std::vector<std::pair<int, int>> ring;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (known[static_cast<size_t>(y) * w + x]) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny) * w + nx]) continue;
            const uint8_t* p = image.At(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++count;
          }
        // No coloured neighbour yet: a later pass may reach it, and the division below must not
        // see zero.
        if (count == 0) continue;
        uint8_t* p = image.At(x, y);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / count);
        ring.emplace_back(x, y);
      }
    // Either no clear pixel is left to fill or the picture has no drawn pixel at all.
    if (ring.empty()) break;
    for (auto [x, y] : ring) known[static_cast<size_t>(y) * w + x] = 1;
  }
}

}  // namespace atlas
