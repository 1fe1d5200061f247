/*
 * Generates the vertices, texture coordinates, indices and bounds of nine-slice sprites, with the
 * middle parts stretched or tiled. `Derive` turns a requested pixel size and fractional borders
 * into world sizes and tile counts, on which both the buffer counts and the fill rest. `Fill`
 * splits the rectangle into nine regions, and `FillTileSlicedSpriteRect` cuts each into quads,
 * with `DrawTileSlicedSpriteUv` giving their texture coordinates. A caller asks for the counts
 * first, sizes its buffers, then fills them with the same definition, dimensions and borders; the
 * writers stop at the end of a span that is too short.
 */
#include "app/sprites/spr_sprite_geom_gen.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "runtime/draw/sprite_frame.h"

namespace {

// The clamp matters beyond tidiness: fractions past 1 stop at the far edge, which is how the last,
// partial tile is cut short.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

/// Everything the geometry derives from a picture, a size and its borders.
struct Derived {
  glm::vec2 tiles;                     // middle tiles per axis, fractional unless fitted
  float leftU, rightU, bottomU, topU;  // borders in world units
  float w, h;                          // the rectangle in world units
  float bx, rx, by, ty;                // the borders as fractions of the picture, for uvs
};

/// Tiles of the middle along one axis. A middle of no size is one stretched tile, so that a
/// picture whose borders meet still draws.
float Tiles(float wanted, float picture, float lo, float hi) {
  float middle = picture - lo - hi;
  // For 100 wanted pixels and a 64 pixel picture with borders of 16, this is (100 - 32) / 32 =
  // 2.125 tiles. It goes negative when the wanted size is smaller than the two borders.
  return middle > 0 ? (wanted - lo - hi) / middle : 1.0f;
}

Derived Derive(const SprSpriteDefinition& def, glm::vec2 dimensions, glm::vec2 bl, glm::vec2 tr, bool fit) {
  Derived d{};
  // World size over world units per pixel gives back the picture's size in pixels.
  const glm::vec2 px = def.untrimmedBoundsSize / def.texelSize;
  const float leftPx = bl.x * px.x, rightPx = tr.x * px.x, bottomPx = bl.y * px.y, topPx = tr.y * px.y;
  d.tiles = {Tiles(dimensions.x, px.x, leftPx, rightPx), Tiles(dimensions.y, px.y, bottomPx, topPx)};
  // Rounding up makes the last tile whole: 2.125 becomes 3.
  if (fit) d.tiles = glm::ceil(d.tiles);
  d.leftU = leftPx * def.texelSize.x;
  d.rightU = rightPx * def.texelSize.x;
  d.bottomU = bottomPx * def.texelSize.y;
  d.topU = topPx * def.texelSize.y;
  const float spriteW = def.position3.x - def.position0.x, spriteH = def.position3.y - def.position0.y;
  d.w = dimensions.x * def.texelSize.x;
  d.h = dimensions.y * def.texelSize.y;
  if (fit) {
    // The rectangle follows from the rounded count. In the example of 100 wanted pixels, borders
    // of 32 together and 3 tiles of 32 make it 128 pixels wide, in world units.
    d.w = d.leftU + d.rightU + d.tiles.x * (spriteW - d.leftU - d.rightU);
    d.h = d.bottomU + d.topU + d.tiles.y * (spriteH - d.bottomU - d.topU);
  }
  // Taken over the picture's own size, not the drawn one, so the texture cuts stay put whatever
  // size is requested.
  d.bx = d.leftU / spriteW;
  d.rx = (spriteW - d.rightU) / spriteW;
  d.by = d.bottomU / spriteH;
  d.ty = (spriteH - d.topU) / spriteH;
  return d;
}

/// Whole tiles per axis, as the buffers count them: never below zero.
glm::ivec2 WholeTiles(const SprSpriteDefinition& def, glm::vec2 dimensions, glm::vec2 bl, glm::vec2 tr) {
  // Derived without fitting on purpose: rounding up here gives the same counts as a fitted build,
  // so one buffer size serves both.
  glm::vec2 t = glm::ceil(Derive(def, dimensions, bl, tr, false).tiles);
  return {std::max(0, static_cast<int>(t.x)), std::max(0, static_cast<int>(t.y))};
}

glm::vec2 AnchorOffset(SprAnchor anchor, float w, float h) {
  const int a = static_cast<int>(anchor);
  if (a < 0 || a > 8) return {0, 0};
  const float xs[3] = {0, -w / 2, -w}, ys[3] = {0, -h / 2, -h};
  // Relies on the anchors being numbered row by row from the lower left. Value 7 gives column 1
  // and row 2, so the offset is (-w / 2, -h) and the rectangle hangs from the middle of its top
  // edge.
  return {xs[a % 3], ys[a / 3]};
}

}  // namespace

SprSpriteDefinition SprSpriteDefinition::Of(const rt::SpriteFrame& frame) {
  SprSpriteDefinition d;
  // World units per pixel: 100 pixels per unit give 0.01.
  d.texelSize = glm::vec2(1.0f / frame.pixelsPerUnit);
  d.untrimmedBoundsSize = frame.Size();
  // The pivot sits at the local origin: with pivot 0.5 and a width of 4, x runs from -2 to 2.
  const glm::vec2 lo = -frame.pivot * frame.Size(), hi = (glm::vec2(1) - frame.pivot) * frame.Size();
  d.position0 = {lo, 0};
  d.position3 = {hi, 0};
  // Page v grows downwards: the bottom of the picture is at uvMax.y.
  d.uv0 = {frame.uvMin.x, frame.uvMax.y};
  d.uv3 = {frame.uvMax.x, frame.uvMin.y};
  return d;
}

void SprSpriteGeomGen::GetTileSlicedSpriteGeomDesc(int& numVertices, int& numIndices,
                                                   const SprSpriteDefinition& spriteDef, glm::vec2 dimensions,
                                                   glm::vec2 borderBottomLeft, glm::vec2 borderTopRight) {
  glm::ivec2 n = WholeTiles(spriteDef, dimensions, borderBottomLeft, borderTopRight);
  // The two extra columns and rows are the borders. 3 x 1 tiles make 5 * 3 = 15 quads, so 60
  // vertices and 90 indices; with no middle tiles the four corners remain.
  const int quads = (n.x + 2) * (n.y + 2);
  numVertices = 4 * quads;
  numIndices = 6 * quads;
}

void SprSpriteGeomGen::SetTileSlicedSpriteIndices(std::span<int> indices, int offset, int vStart,
                                                  const SprSpriteDefinition& spriteDef, glm::vec2 dimensions,
                                                  glm::vec2 borderBottomLeft, glm::vec2 borderTopRight) {
  int numVertices = 0, numIndices = 0;
  GetTileSlicedSpriteGeomDesc(numVertices, numIndices, spriteDef, dimensions, borderBottomLeft,
                              borderTopRight);
  for (int q = 0; q < numIndices / 6; ++q)
    for (int k = 0; k < 6; ++k) {
      const size_t at = static_cast<size_t>(offset + 6 * q + k);
      if (at >= indices.size()) return;
      // `offset` shifts where the indices are written and `vStart` the vertices they name, so a
      // sprite can sit inside a larger shared buffer.
      indices[at] = vStart + 4 * q + spriteDef.indices[k];
    }
}

void SprSpriteGeomGen::SetTileSlicedSpriteGeom(std::span<glm::vec3> pos, std::span<glm::vec2> uv,
                                               [[maybe_unused]] int offset, glm::vec3& boundsCenter,
                                               glm::vec3& boundsExtents, const SprSpriteDefinition& spriteDef,
                                               glm::vec3 scale, glm::vec2 dimensions,
                                               glm::vec2 borderBottomLeft, glm::vec2 borderTopRight,
                                               SprAnchor anchor, float colliderOffsetZ, float colliderExtentZ,
                                               bool isFit) {
  Fill(pos, uv, boundsCenter, boundsExtents, spriteDef, scale, dimensions, borderBottomLeft, borderTopRight,
       anchor, colliderOffsetZ, colliderExtentZ, isFit, false);
}

// Stretching is the tiled fill with one tile per region, so it writes exactly nine quads, 36
// vertices. The rectangle keeps the requested size, as nothing is fitted.
void SprSpriteGeomGen::SetSlicedSpriteGeom(std::span<glm::vec3> pos, std::span<glm::vec2> uv,
                                           glm::vec3& boundsCenter, glm::vec3& boundsExtents,
                                           const SprSpriteDefinition& spriteDef, glm::vec3 scale,
                                           glm::vec2 dimensions, glm::vec2 borderBottomLeft,
                                           glm::vec2 borderTopRight, SprAnchor anchor) {
  Fill(pos, uv, boundsCenter, boundsExtents, spriteDef, scale, dimensions, borderBottomLeft, borderTopRight,
       anchor, 0, 0, false, true);
}

void SprSpriteGeomGen::Fill(std::span<glm::vec3> pos, std::span<glm::vec2> uv, glm::vec3& boundsCenter,
                            glm::vec3& boundsExtents, const SprSpriteDefinition& spriteDef, glm::vec3 scale,
                            glm::vec2 dimensions, glm::vec2 borderBottomLeft, glm::vec2 borderTopRight,
                            SprAnchor anchor, float colliderOffsetZ, float colliderExtentZ, bool isFit,
                            bool stretched) {
  boundsCenter = boundsExtents = glm::vec3(0);
  const Derived d = Derive(spriteDef, dimensions, borderBottomLeft, borderTopRight, isFit);
  const glm::vec2 a = AnchorOffset(anchor, d.w, d.h);
  // The centre is measured from the anchor point and scaled like the vertices, so the bounds match
  // the drawn rectangle.
  boundsCenter = {scale.x * (a.x + d.w / 2), scale.y * (a.y + d.h / 2), colliderOffsetZ};
  boundsExtents = {scale.x * d.w / 2, scale.y * d.h / 2, colliderExtentZ};

  const bool turned = spriteDef.flipped == 1 || spriteDef.flipped == 2;
  auto uvAt = [&](float h, float v) {
    // Callers pass fractions along the picture's own width and height; for a turned picture its
    // width runs along the page's v, so the two change places.
    if (turned) std::swap(h, v);
    return glm::vec2(Lerp(spriteDef.uv0.x, spriteDef.uv3.x, h), Lerp(spriteDef.uv0.y, spriteDef.uv3.y, v));
  };
  struct Region {
    glm::vec2 p1, p2, f1, f2, count;
  };
  const float W = d.w, H = d.h, l = d.leftU, r = d.rightU, b = d.bottomU, t = d.topU;
  const glm::vec2 tiles = stretched ? glm::vec2(1) : d.tiles;
  // The four corners, then the bottom and top edges, the left and right edges and the middle. Each
  // entry holds two opposite corners in world units, the same two as fractions of the picture, and
  // the tiles across and up. Edges repeat along one axis only, and corners never do.
  const Region regions[9] = {
      {{0, 0}, {l, b}, {0, 0}, {d.bx, d.by}, {1, 1}},
      {{W - r, 0}, {W, b}, {d.rx, 0}, {1, d.by}, {1, 1}},
      {{0, H - t}, {l, H}, {0, d.ty}, {d.bx, 1}, {1, 1}},
      {{W - r, H - t}, {W, H}, {d.rx, d.ty}, {1, 1}, {1, 1}},
      {{l, 0}, {W - r, b}, {d.bx, 0}, {d.rx, d.by}, {tiles.x, 1}},
      {{l, H - t}, {W - r, H}, {d.bx, d.ty}, {d.rx, 1}, {tiles.x, 1}},
      {{0, b}, {l, H - t}, {0, d.by}, {d.bx, d.ty}, {1, tiles.y}},
      {{W - r, b}, {W, H - t}, {d.rx, d.by}, {1, d.ty}, {1, tiles.y}},
      {{l, b}, {W - r, H - t}, {d.bx, d.by}, {d.rx, d.ty}, tiles},
  };
  int vertex = 0;
  for (const Region& region : regions) {
    // The anchor offset is added before the scale is applied, so scaling leaves the anchor point
    // at the origin.
    const glm::vec2 corners[2] = {a + region.p1, a + region.p2};
    const glm::vec2 uvs[2] = {uvAt(region.f1.x, region.f1.y), uvAt(region.f2.x, region.f2.y)};
    // The running vertex index carries over, which packs the regions without gaps and keeps quad q
    // at vertices 4q to 4q + 3, as the indices expect.
    vertex = FillTileSlicedSpriteRect(vertex, pos, corners, region.count, scale, uv, uvs, turned);
  }
}

int SprSpriteGeomGen::FillTileSlicedSpriteRect(int vertAndUv, std::span<glm::vec3> oPos,
                                               const glm::vec2 iPos[2], glm::vec2 size, glm::vec3 scale,
                                               std::span<glm::vec2> oUv, const glm::vec2 iUv[2],
                                               bool isFlipped) {
  // A fractional count rounds up, so 2.125 gives three tiles, the last one partial. Zero or less
  // gives none, which drops the middle parts when the borders use up the whole size.
  const int rows = static_cast<int>(std::ceil(size.y));
  if (rows < 1) return vertAndUv;
  const int cols = static_cast<int>(std::ceil(size.x));
  auto x = [&](float t) { return Lerp(iPos[0].x, iPos[1].x, t); };
  auto y = [&](float t) { return Lerp(iPos[0].y, iPos[1].y, t); };
  const glm::vec3 s{scale.x, scale.y, scale.z};
  int n = vertAndUv;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const size_t at = static_cast<size_t>(n);
      if (at + 4 > oPos.size() || at + 4 > oUv.size()) return n;
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      // Tile edges are fractions of the region. With 2.125 tiles they fall at 0, 0.47 and 0.94,
      // and the last would end at 3 / 2.125 = 1.41, which `Lerp` holds at 1, flush with the
      // region's edge.
      oPos[at] = glm::vec3(x(fj / size.x), y(fi / size.y), 0) * s;
      oPos[at + 1] = glm::vec3(x((fj + 1) / size.x), y(fi / size.y), 0) * s;
      oPos[at + 2] = glm::vec3(x(fj / size.x), y((fi + 1) / size.y), 0) * s;
      oPos[at + 3] = glm::vec3(x((fj + 1) / size.x), y((fi + 1) / size.y), 0) * s;
      // Passes the tiles still left from this one on: 2.125, 1.125, then 0.125. Values above 1 are
      // clamped to a full tile, so only the last shows a part, here an eighth of the picture's
      // middle, in step with its narrower quad.
      DrawTileSlicedSpriteUv(n, oUv, iUv, {size.x - fj, size.y - fi}, isFlipped);
      n += 4;
    }
  return n;
}

void SprSpriteGeomGen::DrawTileSlicedSpriteUv(int vertAndUv, std::span<glm::vec2> oUv, const glm::vec2 iUv[2],
                                              glm::vec2 uvSize, bool isFlipped) {
  const size_t n = static_cast<size_t>(vertAndUv);
  if (n + 4 > oUv.size()) return;
  const glm::vec2 c1 = iUv[0], c2 = iUv[1];
  const float su = uvSize.x, sv = uvSize.y;
  if (!isFlipped) {
    oUv[n] = c1;
    oUv[n + 1] = {Lerp(c1.x, c2.x, su), c1.y};
    oUv[n + 2] = {c1.x, Lerp(c1.y, c2.y, sv)};
    oUv[n + 3] = {Lerp(c1.x, c2.x, su), Lerp(c1.y, c2.y, sv)};
  } else {
    // For a turned picture a step to the right moves along v and a step up along u, so `su` drives
    // y and `sv` drives x.
    oUv[n] = c1;
    oUv[n + 1] = {c1.x, Lerp(c1.y, c2.y, su)};
    oUv[n + 2] = {Lerp(c1.x, c2.x, sv), c1.y};
    oUv[n + 3] = {Lerp(c1.x, c2.x, sv), Lerp(c1.y, c2.y, su)};
  }
}
