/*
 * Builds and animates the strip mesh of a bolt. `EmitLightning` sets the segment count, places the
 * object and starts a task; the task calls `Setup`, which fills `vert`, copies it into both meshes
 * and enables the renderer, then waits and abandons the object. Meanwhile `Update` recomputes
 * `vert` and shows the two meshes alternately. `segments` and `vert` must agree, or the vertex
 * step is skipped.
 */
#include "match/effects/lightning.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/noise.hpp>

#include "app/pool/kx_pool.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/services/random.h"

RT_DESCRIBE(Lightning, KXRecycler) {
  d.Field("curvatureFrequency", &Lightning::curvatureFrequency);
  d.Field("curvature", &Lightning::curvature);
  d.Field("widthFrequency", &Lightning::widthFrequency);
  d.Field("width", &Lightning::width);
  d.Field("segments", &Lightning::segments);
  d.Field("material", &Lightning::material);
}

namespace {

constexpr int kMinSegments = 4;
constexpr float kMaxPhase = 2.0f;

/// Smooth noise in 0..1 (about 0.5 on average) over the plane.
float Perlin(float x, float y) { return std::clamp(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)), 0.0f, 1.0f); }

}  // namespace

void Lightning::Start() {
  // A bolt may have been fired before `Start` runs; with `mesh1` filled the renderer must stay
  // enabled.
  if (!mesh1)
    if (rt::MeshRenderer* r = Renderer()) r->SetEnabled(false);
}

void Lightning::Reset() {
  KXRecycler::Reset();
  segments = kSegmentsPerUnit;
}

void Lightning::EmitLightning(glm::vec3 from, glm::vec3 to, float duration) {
  static constexpr float kRadToDeg = 57.2957795f;
  const glm::vec3 along = to - from;
  length = glm::length(along);
  // `segments` goes in as a density and comes out as a count, so `Reset` has to run between fires:
  // a length of 5 gives 15, and a second fire without it would give 75. A length of 1 gives 3,
  // raised to 4.
  segments = std::max(kMinSegments, static_cast<int>(length * static_cast<float>(segments)));
  Obj().SetPosition(from);
  Obj().SetLocalScale({length, 1, 1});
  // The bolt lies in the screen's plane, so turning x onto the end point is a turn about z alone.
  Obj().SetEuler({0, 0, std::atan2(along.y, along.x) * kRadToDeg});
  StartTask(coEmitLighting(duration));
}

rt::Task Lightning::coEmitLighting(float duration) {
  Setup();
  co_await rt::Seconds(duration);
  KXPool::Abandon(&Obj());
}

void Lightning::Setup() {
  // A random phase of up to 2 seconds keeps bolts fired together from bending alike.
  timeOffset = kMaxPhase * rt::Random::Looks().Value01();
  rt::MeshRenderer* renderer = Renderer();
  if (!renderer) renderer = Obj().Add<rt::MeshRenderer>();
  if (!material.empty()) renderer->SetSprite(material);
  vert.assign(static_cast<size_t>(std::max(0, 2 * segments - 2)), glm::vec3{0.0f});
  // Must come before `BuildBaseMesh`, which copies `vert` into the mesh.
  UpdateLightningVertices();
  mesh1 = BuildBaseMesh(segments);
  mesh2 = mesh1;
  // Shown at once: a renderer lent again still holds the last fire's strip.
  Show(*renderer, *mesh1);
  renderer->SetEnabled(true);
}

void Lightning::UpdateLightningVertices() {
  const int n = segments;
  if (n < kMinSegments || vert.size() != static_cast<size_t>(2 * n - 2)) return;
  const float t = static_cast<float>(rt::time::Now()) - timeOffset;
  rt::Random& random = rt::Random::Looks();
  vert[0] = {0, 0, 0};
  for (int i = 1; i <= n - 2; ++i) {
    const float d = static_cast<float>(i) / static_cast<float>(n - 1);
    // The random second coordinate gives each pair its own width, at most 0.4 either side of the
    // centre for a `width` of 0.8; a negative value swaps the pair's sides.
    const float jitter = (Perlin(t * widthFrequency, random.Value01()) - 0.5f) * width;
    // Neighbouring pairs sample nearby points at the same time, so the centre line stays a smooth
    // curve. With `curvature` 5 and length 2 the bend stays within 0.5 * 5 * 2 = 5 units.
    const float bend = (Perlin(t * curvatureFrequency, d) - 0.5f) * curvature * length;
    vert[2 * i - 1] = {d, bend + jitter, 0};
    vert[2 * i] = {d, bend - jitter, 0};
  }
  vert[2 * n - 3] = {1, 0, 0};
}

Lightning::Mesh Lightning::BuildBaseMesh(int n) const {
  Mesh mesh;
  if (n < kMinSegments || vert.size() != static_cast<size_t>(2 * n - 2)) {
    rt::log::Error("{}: a bolt needs at least four segments and their vertices", Describe());
    return mesh;
  }
  const auto count = static_cast<size_t>(2 * n - 2);
  const auto fn = static_cast<float>(n);
  mesh.vertices = vert;
  mesh.uv.assign(count, glm::vec2{0.0f});
  mesh.triangles.reserve(static_cast<size_t>(6 * n - 12));
  mesh.uv[0] = {0, 0.5f};
  mesh.triangles.insert(mesh.triangles.end(), {0, 1, 2});
  // Two triangles join pair j to pair j + 1. With one more at each tip, n = 4 makes 4 triangles,
  // or 12 indices over 6 vertices.
  for (int j = 1; j <= n - 3; ++j) {
    mesh.uv[2 * j - 1] = {static_cast<float>(j) / fn, 1};
    mesh.uv[2 * j] = {static_cast<float>(j) / fn, 0};
    mesh.triangles.insert(mesh.triangles.end(), {2 * j - 1, 2 * j + 1, 2 * j, 2 * j, 2 * j + 1, 2 * j + 2});
  }
  mesh.uv[2 * n - 5] = {(fn - 1) / fn, 1};
  mesh.uv[2 * n - 4] = {(fn - 1) / fn, 0};
  mesh.uv[2 * n - 3] = {1, 0.5f};
  mesh.triangles.insert(mesh.triangles.end(), {2 * n - 5, 2 * n - 3, 2 * n - 4});
  return mesh;
}

void Lightning::Update() {
  rt::MeshRenderer* renderer = Renderer();
  if (!renderer || !renderer->Enabled() || !mesh1 || !mesh2) return;
  UpdateLightningVertices();
  Mesh& next = swapFlag ? *mesh1 : *mesh2;
  if (next.vertices.size() == vert.size()) next.vertices = vert;
  Show(*renderer, next);
  swapFlag = !swapFlag;
}

rt::MeshRenderer* Lightning::Renderer() const { return Obj().Get<rt::MeshRenderer>(); }

void Lightning::Show(rt::MeshRenderer& renderer, const Mesh& mesh) {
  std::vector<rt::MeshVertex> vertices(mesh.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.vertices[i];
    // The strip's UVs count v up from the bottom of the picture; the renderer's from the top.
    vertices[i].uv = {mesh.uv[i].x, 1.0f - mesh.uv[i].y};
  }
  renderer.SetMesh(std::move(vertices), mesh.triangles);
}
