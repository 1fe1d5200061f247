/*
 * Builds flat meshes at z 0 and hands them to the mesh renderer on the same object. One component
 * makes a rectangle from four corners, the other a round spot or a ring from `divideCount_`
 * segments. Both build on their first frame and again when a colour setter changes something. The
 * round shape comes from separate lists of positions, uvs, colours and triangles, which agree only
 * through a shared vertex order.
 */
#include "app/sprites/plane_mesh_object.h"

#include <algorithm>
#include <cmath>

#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(PlaneMeshObject, rt::Component) {
  d.Field("region", &PlaneMeshObject::region_);
  d.Field("uv", &PlaneMeshObject::uv_);
  d.Field("scale", &PlaneMeshObject::scale_);
  d.Field("colors", &PlaneMeshObject::colors_);
}

RT_DESCRIBE(PlaneRoundSpotObject, rt::Component) {
  d.Field("divideCount", &PlaneRoundSpotObject::divideCount_);
  d.Field("innerRadius", &PlaneRoundSpotObject::innerRadius_);
  d.Field("outerRadius", &PlaneRoundSpotObject::outerRadius_);
  d.Field("innerColor", &PlaneRoundSpotObject::innerColor_);
  d.Field("outerColor", &PlaneRoundSpotObject::outerColor_);
}

namespace {

constexpr float kTurn = 6.2831855f;
constexpr size_t kQuadCorners = 4;

/// The mesh renderer's uvs have v growing down the picture.
glm::vec2 PictureUv(float u, float v) { return {u, 1 - v}; }

}  // namespace

// Adds a renderer when the object has none, so a build needs no set-up and later builds reuse the
// same one.
rt::MeshRenderer& MeshHolderOf(rt::Component& c) {
  if (auto* m = c.Obj().Get<rt::MeshRenderer>()) return *m;
  return *c.Obj().Add<rt::MeshRenderer>();
}

// PlaneMeshObject ---------------------------------------------------------------------------------

void PlaneMeshObject::Start() { BuildMesh(); }

rt::Color PlaneMeshObject::color() const { return colors_.empty() ? rt::Color::White() : colors_.front(); }

// An empty colour list stays empty, and no rebuild happens.
void PlaneMeshObject::SetColor(const rt::Color& c) {
  if (colors_.empty() || c == colors_.front()) return;
  std::fill(colors_.begin(), colors_.end(), c);
  BuildMesh();
}

// `region_` and `uv_` hold x, y, width and height. A region of (-1, -1, 2, 2) with scale 2 spans
// -2 to 2 on both axes, as the scale is applied to the corners and not just to the size.
void PlaneMeshObject::BuildMesh() {
  ++builds_;
  const float x0 = region_.x, y0 = region_.y, x1 = region_.x + region_.z, y1 = region_.y + region_.w;
  const float u0 = uv_.x, v0 = uv_.y, u1 = uv_.x + uv_.z, v1 = uv_.y + uv_.w;
  const float sx = scale_.x, sy = scale_.y;
  std::vector<rt::MeshVertex> v(kQuadCorners);
  v[0] = {{x0 * sx, y0 * sy, 0}, PictureUv(u0, v0)};
  v[1] = {{x0 * sx, y1 * sy, 0}, PictureUv(u0, v1)};
  v[2] = {{x1 * sx, y0 * sy, 0}, PictureUv(u1, v0)};
  v[3] = {{x1 * sx, y1 * sy, 0}, PictureUv(u1, v1)};
  // Any other number of colours leaves the vertices at their default colour.
  if (colors_.size() == kQuadCorners)
    for (size_t i = 0; i < kQuadCorners; ++i) v[i].color = colors_[i];
  // Corners 0 and 3 form the shared diagonal. With positive sizes and scales both triangles run
  // clockwise when y points up.
  MeshHolderOf(*this).SetMesh(std::move(v), {0, 1, 3, 0, 3, 2});
}

// PlaneRoundSpotObject ----------------------------------------------------------------------------

void PlaneRoundSpotObject::Start() { BuildMesh(); }

void PlaneRoundSpotObject::SetColor(const rt::Color& c) {
  if (c == innerColor_) return;
  innerColor_ = outerColor_ = c;
  BuildMesh();
}

void PlaneRoundSpotObject::SetColorOuterBlur(const rt::Color& c) {
  if (c == innerColor_) return;
  innerColor_ = c;
  outerColor_ = c.WithAlpha(0);
  BuildMesh();
}

// Directions start at the top and run clockwise, offset by half a segment: four segments give 45,
// 135, 225 and 315 degrees, a square with level sides. A ring stores inner then outer for each
// direction, so segment i has vertices 2i and 2i + 1. A full spot stores the rim as 0 to n - 1 and
// the centre last, as n.
std::vector<glm::vec3> PlaneRoundSpotObject::BuildVertices() const {
  const int n = std::max(divideCount_, 0);
  std::vector<glm::vec3> out;
  for (int i = 0; i < n; ++i) {
    const float theta = (static_cast<float>(i) + 0.5f) * (kTurn / static_cast<float>(n));
    const glm::vec3 d{std::sin(theta), std::cos(theta), 0};
    if (IsRing()) out.push_back(d * innerRadius_);
    out.push_back(d * outerRadius_);
  }
  if (!IsRing()) out.emplace_back(0, 0, 0);
  return out;
}

// The vertices are built here just for their count, so that every one gets a uv.
std::vector<glm::vec2> PlaneRoundSpotObject::BuildUvs() const {
  return std::vector<glm::vec2>(BuildVertices().size(), glm::vec2(0, 0));
}

// The last segment joins back to the first. With four segments a full spot ends with triangle 4,
// 3, 0, and a ring ends with 6, 7, 1 and 6, 1, 0. A count of zero or less gives no triangles.
std::vector<int> PlaneRoundSpotObject::BuildTriangles() const {
  const int n = std::max(divideCount_, 0);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    const bool last = i == n - 1;
    if (!IsRing()) {
      out.insert(out.end(), {n, i, last ? 0 : i + 1});
      continue;
    }
    const int c = 2 * i;
    const int nextOuter = last ? 1 : c + 3, nextInner = last ? 0 : c + 2;
    out.insert(out.end(), {c, c + 1, nextOuter, c, nextOuter, nextInner});
  }
  return out;
}

// Must follow the order of `BuildVertices`, with the centre's colour last for a full spot.
std::vector<rt::Color> PlaneRoundSpotObject::BuildColors() const {
  const int n = std::max(divideCount_, 0);
  std::vector<rt::Color> out;
  for (int i = 0; i < n; ++i) {
    if (IsRing()) out.push_back(innerColor_);
    out.push_back(outerColor_);
  }
  if (!IsRing()) out.push_back(innerColor_);
  return out;
}

void PlaneRoundSpotObject::BuildMesh() {
  std::vector<glm::vec3> pos = BuildVertices();
  std::vector<glm::vec2> uv = BuildUvs();
  std::vector<rt::Color> colors = BuildColors();
  std::vector<rt::MeshVertex> v(pos.size());
  // Uvs and colours are indexed by the number of positions, so the three lists must be equally
  // long: with four segments, 8 entries for a ring and 5 for a full spot.
  for (size_t i = 0; i < v.size(); ++i) v[i] = {pos[i], uv[i], colors[i]};
  MeshHolderOf(*this).SetMesh(std::move(v), BuildTriangles());
}
