/*
 * Finds the 9:16 game area inside a drawable and maps window points into it. The mapping calls the
 * same fit as the layout, so a point is tested against the very rectangle the game is drawn in.
 */
#include "runtime/window/letterbox.h"

#include <algorithm>

namespace rt {

PixelRect Letterbox::Fit(glm::ivec2 drawable) {
  int w = std::max(drawable.x, 1), h = std::max(drawable.y, 1);
  PixelRect r;
  // Rounded to the nearest pixel; a window wider than 9:16 has bars left and right.
  if (int64_t{w} * kAspectHeight >= int64_t{h} * kAspectWidth) {
    r.height = h;
    // Adding half the divisor before dividing rounds to the nearest pixel: a drawable 1000 high
    // gives (9000 + 8) / 16 = 563 wide. The products are 64-bit, so a huge size cannot overflow
    // them.
    r.width = static_cast<int>((int64_t{h} * kAspectWidth + kAspectHeight / 2) / kAspectHeight);
  } else {
    r.width = w;
    r.height = static_cast<int>((int64_t{w} * kAspectHeight + kAspectWidth / 2) / kAspectWidth);
  }
  r.width = std::clamp(r.width, 1, w);
  r.height = std::clamp(r.height, 1, h);
  r.x = (w - r.width) / 2;
  r.y = (h - r.height) / 2;
  return r;
}

std::optional<glm::vec2> Letterbox::ToGame(glm::vec2 windowPoint, glm::ivec2 windowSize,
                                           glm::ivec2 drawable) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return std::nullopt;
  glm::vec2 scale = glm::vec2(drawable) / glm::vec2(windowSize);
  glm::vec2 p = windowPoint * scale;
  PixelRect r = Fit(drawable);
  glm::vec2 local{p.x - static_cast<float>(r.x), p.y - static_cast<float>(r.y)};
  if (local.x < 0 || local.y < 0 || local.x >= static_cast<float>(r.width) ||
      local.y >= static_cast<float>(r.height))
    return std::nullopt;
  return local;
}

}  // namespace rt
