#include "runtime/draw/hole_cut.h"

#include <cmath>

#include <glm/common.hpp>

namespace rt::draw {
namespace {

using Polygon = std::vector<DrawVertex>;

constexpr float kSame = 1e-5f;  // world units, uv and colour: close enough to be one value

DrawVertex Mix(const DrawVertex& a, const DrawVertex& b, float t) {
  DrawVertex v;
  v.position = a.position + (b.position - a.position) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  v.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  return v;
}

/// Keeps the part of a convex polygon where `sign * (coord(axis) - at) >= 0`.
Polygon Keep(const Polygon& in, int axis, float at, float sign) {
  Polygon out;
  size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const DrawVertex& a = in[i];
    const DrawVertex& b = in[(i + 1) % n];
    float da = sign * (a.position[axis] - at), db = sign * (b.position[axis] - at);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
  }
  return out;
}

float Area(const Polygon& p) {
  float twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec3& a = p[i].position;
    const glm::vec3& b = p[(i + 1) % p.size()].position;
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

bool Overlaps(const Polygon& p, const ClipRect& hole) {
  glm::vec2 lo(p[0].position), hi = lo;
  for (auto& v : p) {
    lo = glm::min(lo, glm::vec2(v.position));
    hi = glm::max(hi, glm::vec2(v.position));
  }
  return lo.x < hole.max.x && hi.x > hole.min.x && lo.y < hole.max.y && hi.y > hole.min.y;
}

/// The pieces of `p` outside `hole`: left of it, right of it, then below and above it.
void Subtract(const Polygon& p, const ClipRect& hole, std::vector<Polygon>& out) {
  if (!Overlaps(p, hole)) {
    out.push_back(p);
    return;
  }
  auto add = [&](Polygon piece) {
    if (piece.size() >= 3 && Area(piece) > kSame * kSame) out.push_back(std::move(piece));
  };
  add(Keep(p, 0, hole.min.x, -1));
  Polygon rest = Keep(p, 0, hole.min.x, 1);
  add(Keep(rest, 0, hole.max.x, 1));
  rest = Keep(rest, 0, hole.max.x, -1);
  add(Keep(rest, 1, hole.min.y, -1));
  rest = Keep(rest, 1, hole.min.y, 1);
  add(Keep(rest, 1, hole.max.y, 1));
}

bool Near(float a, float b) { return std::abs(a - b) <= kSame; }

/// Whether d = a + c - b in every attribute, so that the two triangles abc and acd are one flat
/// parallelogram and may be cut as one.
bool IsParallelogram(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d) {
  for (int k = 0; k < 3; ++k)
    if (!Near(a.position[k] + c.position[k] - b.position[k], d.position[k])) return false;
  for (int k = 0; k < 2; ++k)
    if (!Near(a.uv[k] + c.uv[k] - b.uv[k], d.uv[k])) return false;
  return Near(a.color.r + c.color.r - b.color.r, d.color.r) &&
         Near(a.color.g + c.color.g - b.color.g, d.color.g) &&
         Near(a.color.b + c.color.b - b.color.b, d.color.b) &&
         Near(a.color.a + c.color.a - b.color.a, d.color.a);
}

}  // namespace

void CutHoles(std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices,
              const std::vector<ClipRect>& holes) {
  if (holes.empty()) return;
  std::vector<DrawVertex> outV;
  std::vector<uint32_t> outI;
  std::vector<Polygon> pieces, next;
  size_t i = 0;
  while (i + 2 < indices.size()) {
    const uint32_t* t = &indices[i];
    Polygon poly{vertices[t[0]], vertices[t[1]], vertices[t[2]]};
    i += 3;
    // A quad is written as (a, b, c), (a, c, d).
    if (i + 2 < indices.size() && indices[i] == t[0] && indices[i + 1] == t[2] &&
        IsParallelogram(poly[0], poly[1], poly[2], vertices[indices[i + 2]])) {
      poly.push_back(vertices[indices[i + 2]]);
      i += 3;
    }
    pieces.assign(1, std::move(poly));
    for (const ClipRect& hole : holes) {
      next.clear();
      for (auto& p : pieces) Subtract(p, hole, next);
      pieces.swap(next);
    }
    for (auto& p : pieces) {
      auto base = static_cast<uint32_t>(outV.size());
      outV.insert(outV.end(), p.begin(), p.end());
      for (uint32_t k = 1; k + 1 < p.size(); ++k) outI.insert(outI.end(), {base, base + k, base + k + 1});
    }
  }
  vertices.swap(outV);
  indices.swap(outI);
}

}  // namespace rt::draw
