/*
 * Turns each requested shape into quads in one shared pending list, which keeps them until
 * `Clear`. Every shape function first checks for an attached renderer, then works out its corners
 * and hands them to `Quad`, directly or through `Box`, which fills in an empty texture id for
 * plain colour.
 */
#include "runtime/draw/immediate.h"

#include <cmath>

#include <glm/common.hpp>

#include "runtime/core/log.h"
#include "runtime/draw/render_backend.h"
#include "runtime/draw/sprite_frame.h"

namespace rt {
namespace {

DrawList& PendingList() {
  static DrawList list;
  return list;
}

/// A quad from the top-left corner going clockwise on the screen, as the draw list wants it.
void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, TextureId texture, glm::vec2 uvMin,
          glm::vec2 uvMax, const Color& color) {
  DrawList& list = PendingList();
  // A new item starts only when the texture changes, so neighbouring shapes share one while the
  // order of the calls is kept: rectangle, rectangle, sprite, rectangle makes three items.
  if (list.Items().empty() || list.Items().back().texture != texture) list.Begin(texture, 0);
  // Bottom-left, bottom-right, top-right, top-left, with y down: d, c, b, a.
  const glm::vec3 corners[4] = {{d, 0}, {c, 0}, {b, 0}, {a, 0}};
  const glm::vec2 uvs[4] = {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin};
  list.Quad(corners, uvs, color);
}

void Box(glm::vec2 min, glm::vec2 max, const Color& color) {
  Quad(min, {max.x, min.y}, max, {min.x, max.y}, {}, {0, 0}, {1, 1}, color);
}

}  // namespace

void Immediate::Rect(glm::vec2 min, glm::vec2 max, const Color& color) {
  if (!RenderBackend::Current()) return;
  // The corners may come in any order: (10, 2) and (4, 8) become (4, 2) and (10, 8).
  Box(glm::min(min, max), glm::max(min, max), color);
}

void Immediate::RectOutline(glm::vec2 min, glm::vec2 max, const Color& color, float thickness) {
  if (!RenderBackend::Current()) return;
  glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
  // Capped at half the shorter side so that opposite strips never overlap: a 10 x 4 box asked for
  // thickness 3 gets 2, and its top and bottom strips fill it.
  float t = std::min({thickness, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
  if (t <= 0) return;
  Box(lo, {hi.x, lo.y + t}, color);
  Box({lo.x, hi.y - t}, hi, color);
  // The side strips stop short of the top and bottom ones, otherwise a translucent colour would
  // blend twice in the corners.
  Box({lo.x, lo.y + t}, {lo.x + t, hi.y - t}, color);
  Box({hi.x - t, lo.y + t}, {hi.x, hi.y - t}, color);
}

void Immediate::Line(glm::vec2 a, glm::vec2 b, const Color& color, float thickness) {
  if (!RenderBackend::Current()) return;
  glm::vec2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A line of no length has no direction, and the division below would be by zero.
  if (len <= 0 || thickness <= 0) return;
  // Half the thickness, at right angles to the line: from (0, 0) to (10, 0) with thickness 2, n is
  // (0, 1) and the quad spans y from -1 to 1.
  glm::vec2 n = glm::vec2(-d.y, d.x) / len * (thickness * 0.5f);
  Quad(a + n, b + n, b - n, a - n, {}, {0, 0}, {1, 1}, color);
}

void Immediate::Sprite(std::string_view name, glm::vec2 min, glm::vec2 max, const Color& color) {
  if (!RenderBackend::Current()) return;
  const SpriteFrame* f = Sprites::Find(name);
  if (!f) {
    log::Error("sprite {} is unknown, asked for by an overlay", name);
    return;
  }
  Quad(min, {max.x, min.y}, max, {min.x, max.y}, f->texture, f->uvMin, f->uvMax, color);
}

const DrawList& Immediate::Pending() { return PendingList(); }
void Immediate::Clear() { PendingList().Clear(); }

}  // namespace rt
