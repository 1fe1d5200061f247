/*
 * Draws a nine-slice sprite from geometry that is cached and rebuilt lazily. `CurrentKey` gathers
 * the inputs of the geometry, and `Refresh` calls `Build` only when that key differs from the one
 * last built. `Build` sizes the vertex and index buffers, then lets `SprSpriteGeomGen` fill them
 * either with stretched quads or with tiles. The const readers, `LocalBounds` and `Submit` all
 * call `Refresh` first, which is why the cached members are mutable.
 */
#include "app/sprites/spr_sliced_sprite.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"

namespace {

const rt::EnumCodec<SprAnchor> kAnchorCodec({
    {SprAnchor::LowerLeft, "LowerLeft"},
    {SprAnchor::LowerCenter, "LowerCenter"},
    {SprAnchor::LowerRight, "LowerRight"},
    {SprAnchor::MiddleLeft, "MiddleLeft"},
    {SprAnchor::MiddleCenter, "MiddleCenter"},
    {SprAnchor::MiddleRight, "MiddleRight"},
    {SprAnchor::UpperLeft, "UpperLeft"},
    {SprAnchor::UpperCenter, "UpperCenter"},
    {SprAnchor::UpperRight, "UpperRight"},
});

}  // namespace

RT_DESCRIBE(SprSlicedSprite, rt::SpriteRenderer) {
  d.Field("isTiled", &SprSlicedSprite::isTiled_);
  d.Field("isFit", &SprSlicedSprite::isFit_);
  d.Field("anchor", &SprSlicedSprite::anchor_, kAnchorCodec);
}

void SprSlicedSprite::SetIsTiled(bool tiled) {
  if (tiled == isTiled_) return;
  isTiled_ = tiled;
  Refresh();
}

void SprSlicedSprite::SetIsFit(bool fit) {
  if (fit == isFit_) return;
  isFit_ = fit;
  Refresh();
}

void SprSlicedSprite::SetAnchor(SprAnchor anchor) {
  if (anchor == anchor_) return;
  anchor_ = anchor;
  Refresh();
}

glm::vec2 SprSlicedSprite::Dimensions() const {
  const rt::SpriteFrame* f = Frame();
  return f ? Size() * f->pixelsPerUnit : glm::vec2(0);
}

void SprSlicedSprite::SetDimensions(const glm::vec2& pixels) {
  // Without a picture there is no pixel scale to convert with, so the request is dropped.
  if (const rt::SpriteFrame* f = Frame()) SetSize(pixels / f->pixelsPerUnit);
}

SprSlicedSprite::Key SprSlicedSprite::CurrentKey() const {
  // Whatever `Build` reads must be part of this key, or a change to it would leave stale geometry.
  // The colour is left out because `Submit` reads it on each draw.
  return {Frame(), Size(), SpriteScale(), anchor_, isTiled_, isFit_};
}

void SprSlicedSprite::Refresh() const {
  Key key = CurrentKey();
  if (hasBuilt_ && key == built_) return;
  Build(key);
}

void SprSlicedSprite::Build(const Key& key) const {
  // Recorded before the early return below, so that a missing picture also counts as built and is
  // not tried again until the key changes.
  built_ = key;
  hasBuilt_ = true;
  ++builds_;
  pos_.clear();
  uv_.clear();
  indices_.clear();
  boundsCenter_ = boundsExtents_ = glm::vec3(0);
  if (!key.frame) return;
  const rt::SpriteFrame& f = *key.frame;
  const SprSpriteDefinition def = SprSpriteDefinition::Of(f);
  const glm::vec2 dims = key.size * f.pixelsPerUnit;
  // At least one pixel per axis, so the border fractions never divide by zero.
  const glm::vec2 px = glm::max(f.pixelSize, glm::vec2(1));
  // Borders become fractions of the picture: 16 pixels of 64 give 0.25. x and y hold left and
  // bottom, z and w right and top.
  const glm::vec2 bl{f.border.x / px.x, f.border.y / px.y}, tr{f.border.z / px.x, f.border.w / px.y};
  int vertices = 36, indices = 54;  // nine quads when stretched
  if (key.tiled) SprSpriteGeomGen::GetTileSlicedSpriteGeomDesc(vertices, indices, def, dims, bl, tr);
  // The generator writes through spans, which cannot grow, so the buffers need their full size
  // before it runs.
  pos_.resize(static_cast<size_t>(vertices));
  uv_.resize(static_cast<size_t>(vertices));
  indices_.resize(static_cast<size_t>(indices));
  for (int q = 0; q < indices / 6; ++q)  // the stretched quads share the tiled numbering
    for (int k = 0; k < 6; ++k)
      indices_[static_cast<size_t>(6 * q + k)] = 4 * q + def.indices[static_cast<size_t>(k)];
  if (key.tiled) {
    SprSpriteGeomGen::SetTileSlicedSpriteIndices(indices_, 0, 0, def, dims, bl, tr);
    SprSpriteGeomGen::SetTileSlicedSpriteGeom(pos_, uv_, 0, boundsCenter_, boundsExtents_, def, key.scale,
                                              dims, bl, tr, key.anchor, 0, 0, key.fit);
  } else {
    SprSpriteGeomGen::SetSlicedSpriteGeom(pos_, uv_, boundsCenter_, boundsExtents_, def, key.scale, dims, bl,
                                          tr, key.anchor);
  }
}

// The returned reference is to the cache itself: the next rebuild clears and refills it, so a
// caller that needs the old values must copy them.
const std::vector<glm::vec3>& SprSlicedSprite::Positions() const {
  Refresh();
  return pos_;
}
const std::vector<glm::vec2>& SprSlicedSprite::Uvs() const {
  Refresh();
  return uv_;
}
const std::vector<int>& SprSlicedSprite::Indices() const {
  Refresh();
  return indices_;
}

rt::Bounds SprSlicedSprite::LocalBounds() const {
  Refresh();
  // The generator gives half sizes, hence the doubling.
  return {glm::vec3(boundsCenter_.x, boundsCenter_.y, 0),
          glm::vec3(boundsExtents_.x, boundsExtents_.y, 0) * 2.0f};
}

void SprSlicedSprite::Submit(rt::DrawList& list) const {
  Refresh();
  if (!built_.frame || pos_.empty()) return;
  const glm::mat4& world = Obj().WorldMatrix();
  list.Begin(built_.frame->texture, world[3].z, sortingOrder_, rt::Blend::Alpha, std::nullopt, sortingLayer_);
  std::vector<rt::DrawVertex> vertices(pos_.size());
  for (size_t i = 0; i < pos_.size(); ++i)
    vertices[i] = {glm::vec3(world * glm::vec4(pos_[i], 1)), color_, uv_[i]};
  std::vector<uint32_t> indices(indices_.begin(), indices_.end());
  list.Triangles(vertices, indices);
}
