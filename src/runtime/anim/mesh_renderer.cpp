/*
 * Turns a mesh of coloured vertices into world-space triangles on the draw list. A mesh arrives
 * through SetMesh, which refuses a bad one, or through the described fields, which are bound
 * straight to the members, so Submit checks it again on every call that has something to draw.
 * Submit then picks the picture, shifts the UVs by the scroll since Awake and hands each triangle
 * to AppendTiled. SetMesh and SetSprite reset the flag that keeps Submit from repeating its
 * errors.
 */
#include "runtime/anim/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "runtime/anim/sprite_doors.h"
#include "runtime/anim/struct_codec.h"
#include "runtime/anim/uv_tiling.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/sprite_frame.h"

namespace rt {
namespace {

const EnumCodec<Blend> kBlendCodec{
    {{Blend::Alpha, "alpha"}, {Blend::Additive, "additive"}, {Blend::Multiply, "multiply"}}};

std::string ReadVertex(const Value& v, MeshVertex& out) {
  MapReader r(v, "vertex", {"position", "uv", "color"});
  r.Get("position", out.position, true).Get("uv", out.uv).Get("color", out.color);
  return r.Finish();
}

Value WriteVertex(const MeshVertex& v) {
  return Value::Map{{"position", CodecFor<glm::vec3>().Write(&v.position)},
                    {"uv", CodecFor<glm::vec2>().Write(&v.uv)},
                    {"color", CodecFor<Color>().Write(&v.color)}};
}

// Answers the first problem, the count before the indices. An empty mesh passes, so SetMesh can
// also clear the mesh.
std::optional<std::string> MeshProblem(size_t vertexCount, const std::vector<int>& triangles) {
  if (triangles.size() % 3 != 0)
    return "the triangle list holds " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertexCount)
      return "index " + std::to_string(i) + " is outside the " + std::to_string(vertexCount) + " vertices";
  return std::nullopt;
}

}  // namespace

const FieldCodec& CodecOf<MeshVertex>::Get() {
  static const StructCodec<MeshVertex> codec{"mesh vertex", ReadVertex, WriteVertex};
  return codec;
}

// texture_ is not among the fields: a texture is set only by SetTexture.
RT_DESCRIBE(MeshRenderer, Renderer) {
  d.Field("vertices", &MeshRenderer::vertices_);
  d.Field("triangles", &MeshRenderer::triangles_);
  d.Field("sprite", &MeshRenderer::sprite_);
  d.Field("uvScroll", &MeshRenderer::uvScroll_);
  d.Field("blend", &MeshRenderer::blend_, kBlendCodec);
}

void MeshRenderer::Awake() { woke_ = time::Now(); }

bool MeshRenderer::SetMesh(std::vector<MeshVertex> vertices, std::vector<int> triangles) {
  if (auto problem = MeshProblem(vertices.size(), triangles)) {
    log::Error("{}: mesh refused: {}", Describe(), *problem);
    return false;
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  complained_ = false;
  return true;
}

// An empty name skips the lookup and clears sprite and texture alike, which leaves only the vertex
// colours to draw.
bool MeshRenderer::SetSprite(const std::string& name) {
  if (!name.empty() && !FindSprite(name)) {
    log::Error("{}: no sprite '{}'", Describe(), name);
    return false;
  }
  sprite_ = name;
  texture_ = {};
  complained_ = false;
  return true;
}

// Submit prefers a sprite to texture_, so the name must go or the new texture would not show.
void MeshRenderer::SetTexture(TextureId texture) {
  texture_ = texture;
  sprite_.clear();
}

glm::vec2 MeshRenderer::UvOffset() const {
  // Game time is a sum of steps, so a whole number of turns may come out a hair short of one.
  constexpr double kSlack = 1e-9;
  // Keeps the fraction of a turn: 2.25 gives 0.25, and a backward scroll at -0.25 gives 0.75. With
  // the slack 2.9999999999 has floor 3, and max lifts the tiny negative rest to 0; without it the
  // cast to float would round up to 1.
  auto wrap = [](double x) { return static_cast<float>(std::max(0.0, x - std::floor(x + kSlack))); };
  double elapsed = time::Now() - woke_;
  return {wrap(uvScroll_.x * elapsed), wrap(uvScroll_.y * elapsed)};
}

Bounds MeshRenderer::LocalBounds() const {
  if (vertices_.empty()) return {};
  // Starts as a point on the first vertex, so the origin is not drawn into the box of a mesh that
  // lies away from it.
  Bounds b{vertices_[0].position, glm::vec3(0.0f)};
  for (auto& v : vertices_) b.Encapsulate(v.position);
  return b;
}

void MeshRenderer::Submit(DrawList& list) const {
  if (vertices_.empty() || triangles_.empty()) return;
  if (auto problem = MeshProblem(vertices_.size(), triangles_); problem && !complained_) {
    log::Error("{}: {}; those triangles are not drawn", Describe(), *problem);
    complained_ = true;
  }
  TextureId texture = texture_;
  UvRect rect;
  if (!sprite_.empty()) {
    const SpriteFrame* frame = FindSpriteFor(sprite_, *this, complained_);
    if (!frame) return;
    texture = frame->texture;
    rect = {frame->uvMin, frame->uvMax};
  }

  const glm::mat4& world = Obj().WorldMatrix();
  const glm::vec2 offset = UvOffset();
  auto place = [&](const MeshVertex& v) {
    return DrawVertex{glm::vec3(world * glm::vec4(v.position, 1.0f)), v.color * color_, v.uv + offset};
  };
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  bool tooMany = false;
  // Indices left over after the last full triple are ignored: with 7 of them, t takes 0 and 3 and
  // stops at 6.
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    int i = triangles_[t], j = triangles_[t + 1], k = triangles_[t + 2];
    auto n = static_cast<int>(vertices_.size());
    if (i < 0 || j < 0 || k < 0 || i >= n || j >= n || k >= n) continue;
    // The call stands to the right of |=, so it runs for later triangles even after one has
    // failed; a short-circuiting || would drop them.
    tooMany |=
        !AppendTiled(place(vertices_[i]), place(vertices_[j]), place(vertices_[k]), rect, vertices, indices);
  }
  if (tooMany && !complained_) {
    log::Error("{}: a triangle repeats its picture too often to draw", Describe());
    complained_ = true;
  }
  // The whole mesh goes in at one depth, the object's own z, whatever z its vertices have.
  list.Begin(texture, Obj().Position().z, sortingOrder_, blend_, std::nullopt, sortingLayer_);
  list.Triangles(vertices, indices);
}

}  // namespace rt
