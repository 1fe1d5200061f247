/*
 * Draws a plane as two rings of triangles around a hole, taking the hole's outline from another
 * object's mesh. Submit turns the plane into a clip rectangle, casts one ray from the hole's
 * centre through each rim vertex, and places three vertices on each ray: at the rim, at the end of
 * the feather, and far outside the plane. The clip rectangle cuts off what reaches beyond.
 */
#include "app/widgets/spotlight_curtain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(SpotlightCurtain, Renderer) {
  d.Field("spot", &SpotlightCurtain::spot_);
  d.Field("feather", &SpotlightCurtain::feather_);
}

namespace {

constexpr float kNoLength = 1e-6f;

glm::vec2 Rotated(glm::vec2 v, float degrees) {
  float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void SpotlightCurtain::SetSpot(rt::Object* spot) { spot_ = spot; }

// A unit square about the origin, matching the corners at 0.5 that Submit transforms; change the
// two together.
rt::Bounds SpotlightCurtain::LocalBounds() const { return {{0, 0, 0}, {1, 1, 0}}; }

void SpotlightCurtain::Submit(rt::DrawList& list) const {
  const glm::mat4& world = Obj().WorldMatrix();
  glm::vec2 lo(world * glm::vec4(-0.5f, -0.5f, 0, 1));
  glm::vec2 hi(world * glm::vec4(0.5f, 0.5f, 0, 1));
  // Sorting the corners keeps the rectangle valid when the object is mirrored by a negative scale.
  rt::ClipRect plane{glm::min(lo, hi), glm::max(lo, hi)};
  const float z = world[3].z;
  list.Begin({}, z, sortingOrder_, rt::Blend::Alpha, plane, sortingLayer_);

  rt::Object* spot = spot_.Get();
  const rt::MeshRenderer* mesh = spot ? spot->Get<rt::MeshRenderer>() : nullptr;
  if (!mesh || mesh->Vertices().size() < 3) {
    glm::vec3 corners[4] = {
        {plane.min, z}, {plane.max.x, plane.min.y, z}, {plane.max, z}, {plane.min.x, plane.max.y, z}};
    glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.Quad(corners, uvs, color_);
    return;
  }

  const auto& local = mesh->Vertices();
  const glm::mat4& spotWorld = spot->WorldMatrix();
  const glm::vec2 centre(spotWorld * glm::vec4(local[0].position, 1));
  const float turn = spot->Euler().z;
  const glm::vec2 planeCentre = (plane.min + plane.max) * 0.5f;
  float rimReach = 0;
  std::vector<glm::vec2> dirs;
  std::vector<float> radii;
  for (size_t k = 1; k < local.size(); ++k) {
    glm::vec2 rim(spotWorld * glm::vec4(local[k].position, 1));
    float r = glm::length(rim - centre);
    // A hole scaled to nothing has no direction left in world space, so it is taken from the
    // unscaled mesh and turned by the spot's z angle. The rays still fan out and cover the whole
    // plane.
    glm::vec2 dir =
        r > kNoLength ? (rim - centre) / r : Rotated(glm::vec2(local[k].position - local[0].position), turn);
    if (glm::length(dir) > kNoLength) dir = glm::normalize(dir);
    dirs.push_back(dir);
    radii.push_back(r);
    rimReach = std::max(rimReach, r);
  }
  // Far enough that the outer chords between neighbouring rays stay beyond the plane.
  const float far =
      rimReach + 2.0f * (glm::length(plane.max - plane.min) + glm::length(centre - planeCentre));

  // The rim has the same colour at zero alpha, so the fade changes opacity without shifting the
  // hue.
  rt::Color clear = color_;
  clear.a = 0;
  std::vector<rt::DrawVertex> vertices;
  std::vector<uint32_t> indices;
  const auto n = static_cast<uint32_t>(dirs.size());
  for (uint32_t k = 0; k < n; ++k) {
    // At most half the radius is feathered: with 0.3 set, a rim at 0.4 fades over 0.2 and one at 1
    // over the full 0.3.
    float soft = std::min(feather_, radii[k] * 0.5f);
    glm::vec2 inner = centre + dirs[k] * radii[k];
    glm::vec2 mid = centre + dirs[k] * (radii[k] + soft);
    // For a 16 by 9 plane with a centred hexagon of radius 1, `far` is about 37.7; the chords
    // between rays 60 degrees apart come as near as 32.7, well past the corners at 9.2.
    glm::vec2 out = centre + dirs[k] * far;
    vertices.push_back({{inner, z}, clear, {0.5f, 0.5f}});
    vertices.push_back({{mid, z}, color_, {0.5f, 0.5f}});
    vertices.push_back({{out, z}, color_, {0.5f, 0.5f}});
  }
  for (uint32_t k = 0; k < n; ++k) {
    // Each ray owns three vertices in a row, and the modulo joins the last ray to the first: with
    // 30 rays, k = 29 pairs vertex 87 with vertex 0.
    uint32_t a = 3 * k, b = 3 * ((k + 1) % n);
    for (uint32_t ring = 0; ring < 2; ++ring) {
      uint32_t a0 = a + ring, a1 = a + ring + 1, b0 = b + ring, b1 = b + ring + 1;
      indices.insert(indices.end(), {a0, b0, b1, a0, b1, a1});
    }
  }
  list.Triangles(vertices, indices);
}
