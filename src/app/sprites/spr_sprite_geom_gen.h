#pragma once
/// `SprSpriteGeomGen`: the geometry of a tiled nine-slice sprite.
///
/// A sliced sprite is nine regions: four corners at their native size, four edges and a centre.
/// Stretched, each edge and the centre is one quad. Tiled, they are filled with copies of the
/// picture's middle parts at their native size, row by row from the bottom left; the last tile of a
/// row or column is cut short and shows only the matching leading part of the middle. With fitting,
/// the tile counts are rounded up and the rectangle grows to hold whole tiles.
///
/// Sizes are in pixels of the picture (`dimensions`) and borders are fractions of the picture's
/// width and height, as the sprite stores them; positions come out in world units, relative to the
/// anchor. These are pure functions over caller-sized buffers: `GetTileSlicedSpriteGeomDesc` says how
/// big they must be, and a buffer that is too small is filled as far as it goes.
#include <array>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rt {
struct SpriteFrame;
}

/// Where a sprite's rectangle hangs from its origin, as the sprite toolkit numbers it.
enum class SprAnchor : int {
  LowerLeft = 0,
  LowerCenter = 1,
  LowerRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  UpperLeft = 6,
  UpperCenter = 7,
  UpperRight = 8,
};

/// What the generator reads of a picture.
struct SprSpriteDefinition {
  glm::vec2 texelSize{0.01f, 0.01f};  // world units per picture pixel
  glm::vec2 untrimmedBoundsSize{1, 1};
  /// The bottom-left and top-right corners of the picture's quad, and their uvs.
  glm::vec3 position0{-0.5f, -0.5f, 0}, position3{0.5f, 0.5f, 0};
  glm::vec2 uv0{0, 1}, uv3{1, 0};
  /// 0: stored upright; 1 or 2: stored turned in the atlas.
  int flipped = 0;
  /// The two triangles of one quad over its vertices bottom-left 0, bottom-right 1, top-left 2,
  /// top-right 3.
  std::array<int, 6> indices{0, 3, 1, 2, 3, 0};

  /// The definition of an atlas picture (our atlases never turn a picture).
  static SprSpriteDefinition Of(const rt::SpriteFrame& frame);
};

class SprSpriteGeomGen {
 public:
  /// The vertex and index counts of the tiled geometry: 4 and 6 for each quad.
  static void GetTileSlicedSpriteGeomDesc(int& numVertices, int& numIndices,
                                          const SprSpriteDefinition& spriteDef, glm::vec2 dimensions,
                                          glm::vec2 borderBottomLeft, glm::vec2 borderTopRight);
  /// Two triangles for each quad, numbered from `vStart`, written from `offset`.
  static void SetTileSlicedSpriteIndices(std::span<int> indices, int offset, int vStart,
                                         const SprSpriteDefinition& spriteDef, glm::vec2 dimensions,
                                         glm::vec2 borderBottomLeft, glm::vec2 borderTopRight);
  /// Positions and uvs of every tile from the first element (`offset` is not used), and the
  /// bounds of the rectangle scaled by `scale`, with the given z centre and extent.
  static void SetTileSlicedSpriteGeom(std::span<glm::vec3> pos, std::span<glm::vec2> uv, int offset,
                                      glm::vec3& boundsCenter, glm::vec3& boundsExtents,
                                      const SprSpriteDefinition& spriteDef, glm::vec3 scale,
                                      glm::vec2 dimensions, glm::vec2 borderBottomLeft,
                                      glm::vec2 borderTopRight, SprAnchor anchor, float colliderOffsetZ,
                                      float colliderExtentZ, bool isFit);
  /// The stretched nine-slice over the same regions, nine quads (36 vertices), placed by the
  /// anchor as the tiled one is; borders that do not fit overlap.
  static void SetSlicedSpriteGeom(std::span<glm::vec3> pos, std::span<glm::vec2> uv, glm::vec3& boundsCenter,
                                  glm::vec3& boundsExtents, const SprSpriteDefinition& spriteDef,
                                  glm::vec3 scale, glm::vec2 dimensions, glm::vec2 borderBottomLeft,
                                  glm::vec2 borderTopRight, SprAnchor anchor);
  /// Fills one region tile by tile from vertex `vertAndUv`: `iPos` and `iUv` are its two corners
  /// in position and in uv, `size` its tile count per axis. Answers the vertex after the last one.
  static int FillTileSlicedSpriteRect(int vertAndUv, std::span<glm::vec3> oPos, const glm::vec2 iPos[2],
                                      glm::vec2 size, glm::vec3 scale, std::span<glm::vec2> oUv,
                                      const glm::vec2 iUv[2], bool isFlipped);
  /// The four uvs of one tile: `uvSize` (each clamped to 0..1) is the share of the middle it shows.
  static void DrawTileSlicedSpriteUv(int vertAndUv, std::span<glm::vec2> oUv, const glm::vec2 iUv[2],
                                     glm::vec2 uvSize, bool isFlipped);

 private:
  static void Fill(std::span<glm::vec3> pos, std::span<glm::vec2> uv, glm::vec3& boundsCenter,
                   glm::vec3& boundsExtents, const SprSpriteDefinition& spriteDef, glm::vec3 scale,
                   glm::vec2 dimensions, glm::vec2 borderBottomLeft, glm::vec2 borderTopRight,
                   SprAnchor anchor, float colliderOffsetZ, float colliderExtentZ, bool isFit,
                   bool stretched);
};
