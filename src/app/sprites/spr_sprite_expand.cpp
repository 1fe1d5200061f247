/*
 * Replaces a sprite's quad by a 4 x 4 vertex grid whose border bands are divided by the object's
 * scale. `Awake` finds the sprite, `Init` takes the quad from its bounds on the first frame, and
 * `Commit` builds the grid with `BuildGrid` and passes it to the mesh renderer. `BuildGrid`
 * depends on its arguments alone. Calling `Commit` before `Init` has found a picture does nothing.
 */
#include "app/sprites/spr_sprite_expand.h"

#include <cmath>
#include <vector>

#include "app/sprites/plane_mesh_object.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"

RT_DESCRIBE(SprSpriteExpand, rt::Component) {
  d.Field("marginRate", &SprSpriteExpand::marginRate_);
  d.Field("uvRate", &SprSpriteExpand::uvRate_);
}

SprSpriteExpand::Grid SprSpriteExpand::BuildGrid(const std::array<glm::vec3, 4>& quad,
                                                 const std::array<glm::vec2, 4>& quadUvs,
                                                 const glm::vec4& marginRate, const glm::vec4& uvRate,
                                                 glm::vec2 scale, bool flipTextureY) {
  Grid g;
  // Absolute values, so a mirrored object gets bands of the same width.
  const float sx = std::abs(scale.x), sy = std::abs(scale.y);
  // The margins give the middle rectangle, so the right and top bands are what is left over: x 0.1
  // and width 0.8 leave 1 - 0.9 = 0.1.
  const float L = marginRate.x, R = 1 - (marginRate.x + marginRate.z);
  const float B = marginRate.y, T = 1 - (marginRate.y + marginRate.w);
  const glm::vec3 V0 = quad[0], V1 = quad[1], V2 = quad[2], V3 = quad[3];
  auto& p = g.vertices;
  p[0] = V0;
  p[3] = V1;
  p[12] = V2;
  p[15] = V3;
  // On a quad 2 wide with margin 0.1 and scale 4 the band is 2 * 0.1 / 4 = 0.05 wide; the object's
  // scale brings it back to 0.2, its width in the unscaled sprite.
  p[1] = V0 + (V1 - V0) * (L / sx);
  p[2] = V1 + (V0 - V1) * (R / sx);
  p[13] = V2 + (V3 - V2) * (L / sx);
  p[14] = V3 + (V2 - V3) * (R / sx);
  p[4] = V0 + (V2 - V0) * (B / sy);
  p[8] = V2 + (V0 - V2) * (T / sy);
  p[7] = V1 + (V3 - V1) * (B / sy);
  p[11] = V3 + (V1 - V3) * (T / sy);
  // Inner points take x from the bottom edge and y from the left edge, which holds only for an
  // upright, axis-aligned quad.
  p[5] = {p[1].x, p[4].y, 0};
  p[6] = {p[2].x, p[4].y, 0};
  p[9] = {p[1].x, p[8].y, 0};
  p[10] = {p[2].x, p[8].y, 0};

  // The crop, all on the uncropped corner and edges.
  const glm::vec2 ex = quadUvs[1] - quadUvs[0], ey = quadUvs[2] - quadUvs[0], o = quadUvs[0];
  const float xMin = uvRate.x, yMin = uvRate.y, xMax = uvRate.x + uvRate.z, yMax = uvRate.y + uvRate.w;
  // Corners of the crop: with x 0.25 and width 0.5, the picture is used from 0.25 to 0.75 of its
  // width.
  const glm::vec2 U0 = o + ex * xMin + ey * yMin, U1 = o + ex * xMax + ey * yMin;
  const glm::vec2 U2 = o + ex * xMin + ey * yMax, U3 = o + ex * xMax + ey * yMax;
  auto& u = g.uvs;
  u[0] = U0;
  u[3] = U1;
  u[12] = U2;
  u[15] = U3;
  // Not divided by the scale, unlike the positions: the narrowed band must still show the whole
  // margin of the picture.
  u[1] = U0 + (U1 - U0) * L;
  u[2] = U1 + (U0 - U1) * R;
  u[13] = U2 + (U3 - U2) * L;
  u[14] = U3 + (U2 - U3) * R;
  u[4] = U0 + (U2 - U0) * B;
  u[8] = U2 + (U0 - U2) * T;
  u[7] = U1 + (U3 - U1) * B;
  u[11] = U3 + (U1 - U3) * T;
  if (!flipTextureY) {
    u[5] = {u[1].x, u[4].y};
    u[6] = {u[2].x, u[4].y};
    u[9] = {u[1].x, u[8].y};
    u[10] = {u[2].x, u[8].y};
  } else {
    // In a turned picture, going up the grid moves along u and going right moves along v, so the
    // two edges swap roles.
    u[5] = {u[4].x, u[1].y};
    u[6] = {u[4].x, u[2].y};
    u[9] = {u[8].x, u[1].y};
    u[10] = {u[8].x, u[2].y};
  }

  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // `a` is the cell's bottom-left vertex. Row 1, column 2 gives a = 6 and writes 6, 10, 11 and
      // 6, 11, 7 from index 30.
      const int a = 4 * r + c;
      const int at = 18 * r + 6 * c;
      const int tri[6] = {a, a + 4, a + 5, a, a + 5, a + 1};
      for (int k = 0; k < 6; ++k) g.triangles[static_cast<size_t>(at + k)] = tri[k];
    }
  return g;
}

void SprSpriteExpand::Awake() { sprite_ = Obj().Get<rt::SpriteRenderer>(); }

void SprSpriteExpand::Start() { Init(); }

void SprSpriteExpand::Init() {
  rt::SpriteRenderer* sprite = sprite_.Get();
  hasQuad_ = sprite && sprite->Frame();
  if (hasQuad_) {
    const rt::Bounds b = sprite->LocalBounds();
    const glm::vec3 lo = b.Min(), hi = b.Max();
    vertices_ = {glm::vec3(lo.x, lo.y, 0), glm::vec3(hi.x, lo.y, 0), glm::vec3(lo.x, hi.y, 0),
                 glm::vec3(hi.x, hi.y, 0)};
    // As a mesh renderer reads its picture: v grows downwards.
    uvs_ = {glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(0, 0), glm::vec2(1, 0)};
  }
  flipTextureY_ = false;  // our atlases never store a picture turned
  Commit();
}

void SprSpriteExpand::Commit() {
  rt::SpriteRenderer* sprite = sprite_.Get();
  if (!hasQuad_ || !sprite) return;
  const glm::vec3 s = Obj().LocalScale();
  const Grid g = BuildGrid(vertices_, uvs_, marginRate_, uvRate_, {s.x, s.y}, flipTextureY_);
  std::vector<rt::MeshVertex> v(g.vertices.size());
  for (size_t i = 0; i < v.size(); ++i) v[i] = {g.vertices[i], g.uvs[i], sprite->GetColor()};
  rt::MeshRenderer& mesh = MeshHolderOf(*this);
  mesh.SetSprite(sprite->Sprite());
  mesh.SetSortingOrder(sprite->SortingOrder());
  mesh.SetSortingLayer(sprite->SortingLayer());
  mesh.SetMesh(std::move(v), std::vector<int>(g.triangles.begin(), g.triangles.end()));
  // Last, once picture, colour and sorting have been copied; left enabled, the sprite would draw
  // as well as the grid.
  sprite->SetEnabled(false);
}
