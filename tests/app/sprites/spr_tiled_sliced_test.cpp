#include <vector>

#include <gtest/gtest.h>

#include "app/sprites/spr_sliced_sprite.h"
#include "app/sprites/spr_sprite_geom_gen.h"
#include "runtime/draw/sprite_frame.h"
#include "support/engine_fixture.h"

namespace {

constexpr float kEps = 1e-5f;

/// A 100 x 100 pixel picture of 1 x 1 unit whose borders are 20 pixels: its middle is 60 pixels.
SprSpriteDefinition Picture(int flipped = 0) {
  SprSpriteDefinition d;
  d.texelSize = {0.01f, 0.01f};
  d.untrimmedBoundsSize = {1, 1};
  d.position0 = {0, 0, 0};
  d.position3 = {1, 1, 0};
  d.uv0 = {0, 1};
  d.uv3 = {1, 0};
  d.flipped = flipped;
  return d;
}
const glm::vec2 kBorder{0.2f, 0.2f};

struct Geometry {
  std::vector<glm::vec3> pos;
  std::vector<glm::vec2> uv;
  std::vector<int> indices;
  glm::vec3 center{0}, extents{0};
};

Geometry Build(glm::vec2 dims, bool fit, SprAnchor anchor = SprAnchor::LowerLeft, int flipped = 0) {
  Geometry g;
  int nv = 0, ni = 0;
  const SprSpriteDefinition def = Picture(flipped);
  SprSpriteGeomGen::GetTileSlicedSpriteGeomDesc(nv, ni, def, dims, kBorder, kBorder);
  g.pos.resize(static_cast<size_t>(nv));
  g.uv.resize(static_cast<size_t>(nv));
  g.indices.resize(static_cast<size_t>(ni));
  SprSpriteGeomGen::SetTileSlicedSpriteIndices(g.indices, 0, 0, def, dims, kBorder, kBorder);
  SprSpriteGeomGen::SetTileSlicedSpriteGeom(g.pos, g.uv, 0, g.center, g.extents, def, {1, 1, 1}, dims,
                                            kBorder, kBorder, anchor, 0.5f, 2, fit);
  return g;
}

TEST(SprTiledSliced, ThePictureAtItsOwnSizeIsThePlainNineSlice) {
  Geometry g = Build({100, 100}, false);
  ASSERT_EQ(g.pos.size(), 36u);
  EXPECT_EQ(g.indices.size(), 54u);
  EXPECT_EQ((std::vector<int>(g.indices.begin(), g.indices.begin() + 12)),
            (std::vector<int>{0, 3, 1, 2, 3, 0, 4, 7, 5, 6, 7, 4}));
  // The centre is the last region: from the borders' inner edges, showing the whole middle.
  EXPECT_NEAR(g.pos[32].x, 0.2f, kEps);
  EXPECT_NEAR(g.pos[35].x, 0.8f, kEps);
  EXPECT_NEAR(g.pos[35].y, 0.8f, kEps);
  EXPECT_NEAR(g.uv[32].x, 0.2f, kEps);
  EXPECT_NEAR(g.uv[32].y, 0.8f, kEps);  // page v grows downwards
  EXPECT_NEAR(g.uv[35].x, 0.8f, kEps);
  EXPECT_NEAR(g.uv[35].y, 0.2f, kEps);
  EXPECT_NEAR(g.center.x, 0.5f, kEps);
  EXPECT_EQ(g.center.z, 0.5f);
  EXPECT_EQ(g.extents.z, 2);
}

TEST(SprTiledSliced, TwoAndAHalfMiddlesCutTheLastTileOrFitAThirdWholeOne) {
  const glm::vec2 dims{20 + 20 + 2.5f * 60, 100};
  for (bool fit : {false, true}) {
    Geometry g = Build(dims, fit);
    ASSERT_EQ(g.pos.size(), 4u * 5 * 3) << fit;  // five columns, three rows
    // The bottom edge is region 5, after the four corners: its third tile.
    const size_t third = 16 + 8;
    float width = g.pos[third + 1].x - g.pos[third].x;
    float uvWidth = g.uv[third + 1].x - g.uv[third].x;
    EXPECT_NEAR(width, fit ? 0.6f : 0.3f, kEps) << fit;
    EXPECT_NEAR(uvWidth, fit ? 0.6f : 0.3f, kEps) << fit;
    EXPECT_NEAR(g.extents.x, fit ? 1.1f : 0.95f, kEps) << fit;
  }
}

TEST(SprTiledSliced, ASizeBelowItsBordersDrawsOnlyTheCorners) {
  Geometry g = Build({30, 30}, false);
  EXPECT_EQ(g.pos.size(), 16u);
  EXPECT_EQ(g.indices.size(), 24u);
  EXPECT_NEAR(g.pos[4].x, 0.3f - 0.2f, kEps);  // the bottom-right corner overlaps the left one
}

TEST(SprTiledSliced, TheAnchorPlacesTheRectangleAndFittingCentresTheGrownOne) {
  Geometry g = Build({20 + 20 + 2.5f * 60, 100}, true, SprAnchor::MiddleCenter);
  EXPECT_NEAR(g.pos[0].x, -1.1f, kEps);
  EXPECT_NEAR(g.pos[0].y, -0.5f, kEps);
  EXPECT_NEAR(g.center.x, 0, kEps);
  Geometry upper = Build({100, 100}, false, SprAnchor::UpperRight);
  EXPECT_NEAR(upper.pos[0].x, -1, kEps);
  EXPECT_NEAR(upper.pos[0].y, -1, kEps);
}

// A picture stored turned in the atlas runs along the page's other axis: moving right on the
// screen moves through its v, so every tile still shows the middle upright.
TEST(SprTiledSliced, ATurnedPictureTradesItsUvAxes) {
  Geometry g = Build({20 + 20 + 1.5f * 60, 100}, false, SprAnchor::LowerLeft, 1);
  const size_t cut = 16 + 4;  // the bottom edge's second, half tile
  EXPECT_NEAR(g.uv[cut].x, g.uv[cut + 1].x, kEps);
  EXPECT_NEAR(g.uv[cut + 1].y - g.uv[cut].y, -0.3f, kEps);
  EXPECT_NEAR(g.uv[cut + 2].x - g.uv[cut].x, 0.2f, kEps);  // up the screen: along u, the border's height
}

class SprSlicedSpriteTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    rt::SpriteFrame f;
    f.name = "test_frame";
    f.pixelSize = {100, 100};
    f.border = {20, 20, 20, 20};
    f.pixelsPerUnit = 100;
    rt::Sprites::Add(f);
    sprite = rt::Object::Create("Frame")->Add<SprSlicedSprite>();
    sprite->SetSprite("test_frame");
    sprite->SetMode(rt::SpriteMode::Sliced);
  }
  void TearDown() override {
    rt::Sprites::Clear();
    test::EngineTest::TearDown();
  }
  SprSlicedSprite* sprite = nullptr;
};

TEST_F(SprSlicedSpriteTest, TilesWhenAskedAndBuildsOnlyOnAChange) {
  sprite->SetSize({1.9f, 1});
  EXPECT_EQ(sprite->Dimensions(), glm::vec2(190, 100));
  EXPECT_EQ(sprite->Positions().size(), 36u);  // stretched: nine quads
  EXPECT_NEAR(sprite->LocalBounds().size.x, 1.9f, kEps);
  int builds = sprite->Builds();
  sprite->SetIsTiled(false);
  EXPECT_EQ(sprite->Builds(), builds);
  sprite->SetIsTiled(true);
  EXPECT_EQ(sprite->Builds(), builds + 1);
  EXPECT_EQ(sprite->Positions().size(), 4u * 5 * 3);
  sprite->SetIsFit(true);
  EXPECT_NEAR(sprite->LocalBounds().size.x, 2.2f, kEps);
  EXPECT_NEAR(sprite->LocalBounds().center.x, 0, kEps);
}

}  // namespace
