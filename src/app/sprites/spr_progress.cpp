/*
 * Keeps a four-vertex quad cut to a fill level and draws it with the sprite's texture. The setters
 * store their value and call `Build`, which finds the picture by name, lays out its full quad from
 * size and pivot, and has `GetVertices` and `SetUvs` cut positions and texture coordinates by the
 * same percentage. `Submit` and `LocalBounds` only read that stored result, so a change to any
 * input has to go through `Build` to be seen.
 */
#include "app/sprites/spr_progress.h"

#include <algorithm>

#include <glm/mat4x4.hpp>

#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

RT_DESCRIBE(SprProgress, rt::Renderer) {
  d.Property("sprite", &SprProgress::Sprite, &SprProgress::SetSprite);
  d.Property("percent", &SprProgress::Percent, &SprProgress::SetPercent);
  d.Property("isLeftDraw", &SprProgress::IsLeftDraw, &SprProgress::SetIsLeftDraw);
  d.Property("scale", &SprProgress::SpriteScale, &SprProgress::SetSpriteScale);
}

void SprProgress::Awake() { Build(); }

void SprProgress::SetPercent(float percent) {
  percent_ = percent;
  Build();
}

void SprProgress::SetIsLeftDraw(bool leftDraw) {
  if (leftDraw == isLeftDraw_) return;
  isLeftDraw_ = leftDraw;
  Build();
}

void SprProgress::SetSpriteScale(const glm::vec3& scale) {
  scale_ = scale;
  Build();
}

bool SprProgress::SetSprite(const std::string& name) {
  // The name is kept even when it is unknown, so that `Build` finds no picture and the previous
  // one stops drawing.
  sprite_ = name;
  if (!name.empty() && !rt::Sprites::Find(name)) {
    rt::log::Error("sprite {} is unknown, set on {}", name, Describe());
    Build();
    return false;
  }
  Build();
  return true;
}

const rt::SpriteFrame* SprProgress::Frame() const {
  return sprite_.empty() ? nullptr : rt::Sprites::Find(sprite_);
}

SprProgress::Quad3 SprProgress::GetVertices(const Quad3& iPos, const glm::vec3& scale) const {
  const float p = percent_ / 100;
  const float x0 = iPos[0].x, y0 = iPos[0].y, x3 = iPos[3].x, y3 = iPos[3].y;
  // Only the right edge moves: from x0 = -1 to x3 = 3, 25 per cent puts it at -1 + 4 * 0.25 = 0.
  const float xp = Lerp(x0, x3, p);
  Quad3 out{glm::vec3{x0, y0, 0}, glm::vec3{xp, y0, 0}, glm::vec3{x0, y3, 0}, glm::vec3{xp, y3, 0}};
  for (auto& v : out) v *= scale;
  return out;
}

SprProgress::Quad2 SprProgress::SetUvs(const Quad2& iUv, bool isFlipped) const {
  // The place of the cut across the picture. At 25 per cent it is 0.25 with left draw, showing 0
  // to 0.25, and 0.75 without, showing 0.75 to 1.
  const float q = isLeftDraw_ ? percent_ / 100 : percent_ / -100 + 1;
  const glm::vec2 u0 = iUv[0], u1 = iUv[1], u2 = iUv[2], u3 = iUv[3];
  const float cutX = Lerp(u0.x, u3.x, q), cutY = Lerp(u0.y, u3.y, q);
  if (isLeftDraw_) {
    if (!isFlipped) return {u0, glm::vec2{cutX, u0.y}, u2, glm::vec2{cutX, u2.y}};
    // In a rotated picture the width runs along v, so the cut moves y and leaves x alone.
    return {u0, glm::vec2{u1.x, cutY}, u2, glm::vec2{u3.x, cutY}};
  }
  if (!isFlipped) return {glm::vec2{cutX, u0.y}, u1, glm::vec2{cutX, u2.y}, u3};
  return {glm::vec2{u0.x, cutY}, u1, glm::vec2{u2.x, cutY}, u3};
}

void SprProgress::Build() {
  const rt::SpriteFrame* f = Frame();
  // Without a picture the old arrays stay filled; this flag is what keeps them from being counted,
  // measured or drawn.
  built_ = f != nullptr;
  if (!f) return;
  const glm::vec2 size = f->Size();
  const glm::vec2 lo = -f->pivot * size, hi = lo + size;
  const Quad3 positions{glm::vec3{lo.x, lo.y, 0}, glm::vec3{hi.x, lo.y, 0}, glm::vec3{lo.x, hi.y, 0},
                        glm::vec3{hi.x, hi.y, 0}};
  // Page v grows downwards: the bottom of the picture is at uvMax.y. Our atlases never store a
  // picture rotated.
  const Quad2 uvs{glm::vec2{f->uvMin.x, f->uvMax.y}, f->uvMax, f->uvMin, glm::vec2{f->uvMax.x, f->uvMin.y}};
  vertices_ = GetVertices(positions, scale_);
  uvs_ = SetUvs(uvs, false);
}

rt::Bounds SprProgress::LocalBounds() const {
  if (!built_) return {};
  // Starting from a vertex rather than an empty box keeps the origin out of the bounds, and a
  // negative scale still gives ordered corners.
  rt::Bounds b = rt::Bounds::FromMinMax(vertices_[0], vertices_[0]);
  for (const auto& v : vertices_) b.Encapsulate(v);
  return b;
}

void SprProgress::Submit(rt::DrawList& list) const {
  const rt::SpriteFrame* f = Frame();
  if (!built_ || !f) return;
  const glm::mat4& world = Obj().WorldMatrix();
  list.Begin(f->texture, world[3].z, sortingOrder_, rt::Blend::Alpha, std::nullopt, sortingLayer_);
  // The draw list takes corners round the quad: bottom-left, bottom-right, top-right, top-left.
  constexpr int kOrder[4] = {0, 1, 3, 2};
  glm::vec3 corners[4];
  glm::vec2 uv[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = glm::vec3(world * glm::vec4(vertices_[kOrder[i]], 1));
    uv[i] = uvs_[kOrder[i]];
  }
  list.Quad(corners, uv, color_);
}
