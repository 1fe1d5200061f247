#include "runtime/anim/uv_tiling.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace rt {
namespace {

// A dashed outline around a whole board repeats its picture a few hundred times; far more is a
// mistake in the data, and cutting it would flood the frame.
constexpr int64_t kMaxTilesPerTriangle = 4096;

// Pieces with less area than this are where a cut only touched a tile's corner or edge.
constexpr float kNoArea = 1e-10f;

using Polygon = std::vector<DrawVertex>;

DrawVertex Lerp(const DrawVertex& p, const DrawVertex& q, float s) {
  DrawVertex out;
  out.position = p.position + (q.position - p.position) * s;
  out.uv = p.uv + (q.uv - p.uv) * s;
  out.color = {p.color.r + (q.color.r - p.color.r) * s, p.color.g + (q.color.g - p.color.g) * s,
               p.color.b + (q.color.b - p.color.b) * s, p.color.a + (q.color.a - p.color.a) * s};
  return out;
}

// Keeps the part of `poly` where uv[axis] is at least `bound` (or at most, when `!above`).
Polygon Clip(const Polygon& poly, int axis, float bound, bool above) {
  Polygon out;
  auto inside = [&](const DrawVertex& v) { return above ? v.uv[axis] >= bound : v.uv[axis] <= bound; };
  for (size_t i = 0; i < poly.size(); ++i) {
    const DrawVertex& p = poly[i];
    const DrawVertex& q = poly[(i + 1) % poly.size()];
    bool pin = inside(p), qin = inside(q);
    if (pin != qin) out.push_back(Lerp(p, q, (bound - p.uv[axis]) / (q.uv[axis] - p.uv[axis])));
    if (qin) out.push_back(q);
  }
  return out;
}

// Twice the area of a polygon in space; a piece cut down to a point or a line has none.
float DoubleArea(const Polygon& poly) {
  glm::vec3 sum(0.0f);
  for (size_t i = 1; i + 1 < poly.size(); ++i)
    sum += glm::cross(poly[i].position - poly[0].position, poly[i + 1].position - poly[0].position);
  return glm::length(sum);
}

void Emit(const Polygon& poly, glm::vec2 tile, const UvRect& rect, std::vector<DrawVertex>& vertices,
          std::vector<uint32_t>& indices) {
  if (poly.size() < 3) return;
  auto base = static_cast<uint32_t>(vertices.size());
  for (DrawVertex v : poly) {
    glm::vec2 local = glm::clamp(v.uv - tile, 0.0f, 1.0f);
    v.uv = rect.min + local * (rect.max - rect.min);
    vertices.push_back(v);
  }
  for (uint32_t i = 1; i + 1 < poly.size(); ++i) {
    glm::vec3 side = poly[i].position - poly[0].position, next = poly[i + 1].position - poly[0].position;
    if (glm::length(glm::cross(side, next)) <= kNoArea) continue;  // a cut left a point twice
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

}  // namespace

bool AppendTiled(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const UvRect& rect,
                 std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices) {
  glm::vec2 lo = glm::min(a.uv, glm::min(b.uv, c.uv));
  glm::vec2 hi = glm::max(a.uv, glm::max(b.uv, c.uv));
  if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
    return false;
  glm::vec2 first = glm::floor(lo);
  // A UV exactly on a whole number ends the tile before it rather than opening an empty one.
  glm::vec2 last = glm::max(first, glm::ceil(hi) - 1.0f);
  auto across = static_cast<int64_t>(last.x - first.x) + 1;
  auto down = static_cast<int64_t>(last.y - first.y) + 1;
  if (across * down > kMaxTilesPerTriangle) return false;
  Polygon tri{a, b, c};
  if (across == 1 && down == 1) {
    Emit(tri, first, rect, vertices, indices);
    return true;
  }
  for (int64_t i = 0; i < across; ++i) {
    float u = first.x + static_cast<float>(i);
    Polygon column = Clip(Clip(tri, 0, u, true), 0, u + 1, false);
    if (column.size() < 3) continue;
    for (int64_t j = 0; j < down; ++j) {
      float v = first.y + static_cast<float>(j);
      Polygon piece = Clip(Clip(column, 1, v, true), 1, v + 1, false);
      if (piece.size() >= 3 && DoubleArea(piece) > kNoArea) Emit(piece, {u, v}, rect, vertices, indices);
    }
  }
  return true;
}

}  // namespace rt
