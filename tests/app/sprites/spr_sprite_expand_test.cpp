/*
 * Checks SprSpriteExpand in two stages: BuildGrid is first called directly, with no engine
 * running, and then the component is stepped on a live object to see which renderer ends up
 * drawing. The four corners of a quad run left to right and then bottom to top, and the 16 grid
 * points follow the same order, so a point's index is row * 4 + column. The component tests share
 * the static rt::Sprites registry, which their fixture empties after each test.
 */
#include "app/sprites/spr_sprite_expand.h"

#include <gtest/gtest.h>

#include "runtime/anim/mesh_renderer.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

constexpr float kEps = 1e-5f;
// Two units wide and high, so a margin fraction counts double in positions: 0.1 of the picture is
// 0.2 here.
const std::array<glm::vec3, 4> kQuad{glm::vec3(-1, -1, 0), glm::vec3(1, -1, 0), glm::vec3(-1, 1, 0),
                                     glm::vec3(1, 1, 0)};
const std::array<glm::vec2, 4> kUvs{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)};
// Origin and size of the middle cell, as fractions of the picture: the inner lines lie at 0.1 and
// at 0.1 + 0.8 = 0.9.
const glm::vec4 kMargin{0.1f, 0.1f, 0.8f, 0.8f};
const glm::vec4 kWhole{0, 0, 1, 1};

TEST(SprSpriteExpandGrid, UnscaledTheGridSplitsTheQuadAtItsMargins) {
  auto g = SprSpriteExpand::BuildGrid(kQuad, kUvs, kMargin, kWhole, {1, 1}, false);
  EXPECT_NEAR(g.vertices[1].x, -0.8f, kEps);
  EXPECT_NEAR(g.vertices[2].x, 0.8f, kEps);
  EXPECT_NEAR(g.vertices[8].y, 0.8f, kEps);
  EXPECT_NEAR(g.vertices[10].x, 0.8f, kEps);
  EXPECT_NEAR(g.vertices[10].y, 0.8f, kEps);
  // Positions and uvs split alike, so the picture is the plain sprite's.
  for (int k = 0; k < 16; ++k) {
    EXPECT_NEAR(g.uvs[k].x, (g.vertices[k].x + 1) / 2, kEps) << k;
    EXPECT_NEAR(g.uvs[k].y, (g.vertices[k].y + 1) / 2, kEps) << k;
  }
  // Each cell is two triangles sharing a diagonal: points 0, 1, 4 and 5 bound the first cell, 10,
  // 11, 14 and 15 the last.
  EXPECT_EQ((std::vector<int>(g.triangles.begin(), g.triangles.begin() + 6)),
            (std::vector<int>{0, 4, 5, 0, 5, 1}));
  EXPECT_EQ((std::vector<int>(g.triangles.end() - 6, g.triangles.end())),
            (std::vector<int>{10, 14, 15, 10, 15, 11}));
}

TEST(SprSpriteExpandGrid, AScaleShrinksTheBandsWhateverItsSign) {
  for (float sx : {4.0f, -4.0f}) {
    auto g = SprSpriteExpand::BuildGrid(kQuad, kUvs, kMargin, kWhole, {sx, 1}, false);
    // The unscaled band of 0.2 is divided by the scale's magnitude: 0.2 / 4 = 0.05. Dividing by -4
    // itself would put the inner line outside the quad.
    EXPECT_NEAR(g.vertices[1].x - g.vertices[0].x, 2 * 0.025f, kEps) << sx;  // 2.5 % of the width
    EXPECT_NEAR(g.vertices[4].y - g.vertices[0].y, 0.2f, kEps) << sx;
    EXPECT_NEAR(g.uvs[1].x, 0.1f, kEps) << sx;  // the band still shows a tenth of the picture
  }
}

TEST(SprSpriteExpandGrid, AUvRateCropsThePictureAndItsMarginsFollow) {
  auto g = SprSpriteExpand::BuildGrid(kQuad, kUvs, kMargin, {0.5f, 0, 0.5f, 1}, {1, 1}, false);
  EXPECT_NEAR(g.uvs[0].x, 0.5f, kEps);
  EXPECT_NEAR(g.uvs[3].x, 1, kEps);
  // The margin is taken within the crop: 0.5 + 0.1 * 0.5 = 0.55.
  EXPECT_NEAR(g.uvs[1].x, 0.55f, kEps);
  EXPECT_NEAR(g.uvs[5].x, 0.55f, kEps);
}

// Turned in the atlas, the picture's x runs along the page's v: the inner points take the other
// coordinate of each edge point, so the grid shows the same picture.
TEST(SprSpriteExpandGrid, ATurnedPictureTakesItsInnerUvsAcross) {
  const std::array<glm::vec2, 4> turned{glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(1, 1)};
  auto g = SprSpriteExpand::BuildGrid(kQuad, turned, kMargin, kWhole, {1, 1}, true);
  EXPECT_NEAR(g.uvs[5].x, 0.1f, kEps);
  EXPECT_NEAR(g.uvs[5].y, 0.1f, kEps);
  EXPECT_NEAR(g.uvs[6].x, 0.1f, kEps);
  // Point 6 is row 1, column 2, at (0.9, 0.1) in the picture; turned, the two coordinates trade
  // places.
  EXPECT_NEAR(g.uvs[6].y, 0.9f, kEps);  // along the picture's x, which is the page's v
}

class SprSpriteExpandTest : public test::EngineTest {
 protected:
  void TearDown() override {
    rt::Sprites::Clear();
    test::EngineTest::TearDown();
  }
};

TEST_F(SprSpriteExpandTest, TheSpriteIsRedrawnAsAGridOnItsFirstFrame) {
  rt::SpriteFrame f;
  f.name = "bubble";
  f.pixelSize = {200, 100};
  rt::Sprites::Add(f);
  rt::Object* o = rt::Object::Create("Bubble");
  o->SetLocalScale({4, 1, 1});
  auto* sprite = o->Add<rt::SpriteRenderer>();
  sprite->SetSprite("bubble");
  sprite->SetColor({1, 0, 0, 1});
  sprite->SetSortingLayer("Particle");
  o->Add<SprSpriteExpand>();
  Step();
  auto* mesh = o->Get<rt::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(sprite->Enabled());
  EXPECT_EQ(mesh->Sprite(), "bubble");
  EXPECT_EQ(mesh->SortingLayer(), "Particle") << "the grid draws where the sprite did";
  ASSERT_EQ(mesh->Vertices().size(), 16u);
  EXPECT_NEAR(mesh->Vertices()[0].position.x, -1, kEps);
  // The 200 pixels span 2 units, so the band is 0.2 / 4 = 0.05 after the object's scale of 4.
  EXPECT_NEAR(mesh->Vertices()[1].position.x, -1 + 0.05f, kEps);
  EXPECT_EQ(mesh->Vertices()[7].color, (rt::Color{1, 0, 0, 1}));
  // Point 4 starts row 1. The y scale is 1, so the margin stays a full tenth, and page v grows
  // downwards: 1 - 0.1.
  EXPECT_NEAR(mesh->Vertices()[4].uv.y, 0.9f, kEps);  // a tenth up from the picture's foot
}

TEST_F(SprSpriteExpandTest, WithoutAPictureNothingChanges) {
  rt::Object* o = rt::Object::Create("Empty");
  auto* sprite = o->Add<rt::SpriteRenderer>();
  o->Add<SprSpriteExpand>();
  Step();
  EXPECT_EQ(o->Get<rt::MeshRenderer>(), nullptr);
  EXPECT_TRUE(sprite->Enabled());
}

}  // namespace
