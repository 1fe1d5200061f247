// Sprite renderers: bounds that follow every change at once, and the geometry of each mode.
#include <gtest/gtest.h>

#include <set>

#include "runtime/core/describe.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/draw/test_atlas.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

// Loads the atlases headless, so these tests check numbers and vertices and never a drawn pixel.
// The atlas is loaded after the base fixture is set up. The expected values below come from the
// rectangles, borders and pivots in TestAtlas, so a change there moves them.
class SpriteRendererTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    atlas_.Load(true);
  }
  rt::SpriteRenderer* Make(const std::string& sprite, glm::vec3 at = {0, 0, 0}) {
    rt::Object* o = rt::Object::Create("Sprite");
    o->SetLocalPosition(at);
    auto* r = o->Add<rt::SpriteRenderer>();
    if (!sprite.empty()) r->SetSprite(sprite);
    return r;
  }
  // Submits into a fresh list, so the result holds just what this renderer gives at the moment of
  // the call, without a camera or a frame.
  static rt::DrawList Geometry(const rt::SpriteRenderer& r) {
    rt::DrawList list;
    r.Submit(list);
    return list;
  }
  test::TestAtlas atlas_;
};

TEST_F(SpriteRendererTest, BoundsFollowEveryChangeWithNoFrameDrawn) {
  auto* r = Make("red", {2, 3, 0});
  r->Obj().SetLocalScale({2, 1, 1});
  // Bounds are written as centre and size. The red sprite is 16 pixels at 16 a unit, so one unit,
  // and the x scale of 2 makes it two wide.
  EXPECT_EQ(r->WorldBounds(), (rt::Bounds{{2, 3, 0}, {2, 1, 0}}));
  r->SetSprite("tile");
  // The tile is 8 pixels, half a unit, and the scale still doubles its width: 1 by 0.5.
  EXPECT_EQ(r->WorldBounds().size, glm::vec3(1, 0.5f, 0));
  r->SetMode(rt::SpriteMode::Sliced);
  r->SetSize({3, 2});
  // In sliced mode the size set here replaces the picture's own, and the object's scale applies on
  // top: 3 x 2 = 6 wide, 2 high.
  EXPECT_EQ(r->WorldBounds().size, glm::vec3(6, 2, 0));
  r->SetSprite("corner");  // pivot at the bottom-left corner
  EXPECT_EQ(r->LocalBounds(), rt::Bounds::FromMinMax({0, 0, 0}, {3, 2, 0}));
  r->SetFlip(true, false);
  // The pivot is the left edge, so mirroring about it turns the range 0 to 3 into -3 to 0. The
  // size set earlier outlives both the change of sprite and the flip.
  EXPECT_EQ(r->LocalBounds(), rt::Bounds::FromMinMax({-3, 0, 0}, {0, 2, 0}));
  r->SetSprite("");
  EXPECT_EQ(r->LocalBounds().size, glm::vec3(0));
  EXPECT_TRUE(Geometry(*r).Items().empty());
}

TEST_F(SpriteRendererTest, AnUnknownSpriteNamesItselfAndTheObjectAndDrawsNothing) {
  rt::Object* root = rt::Object::Create("Board");
  rt::Object* cell = rt::Object::Create("Cell", root);
  auto* r = cell->Add<rt::SpriteRenderer>();
  test::ExpectErrors errors;
  EXPECT_FALSE(r->SetSprite("ghost"));
  EXPECT_TRUE(errors.Saw("sprite ghost is unknown")) << errors.Errors().front();
  // The error gives the object's path from the root down, so the cell can be found in its tree.
  EXPECT_TRUE(errors.Saw("Board/Cell"));
  EXPECT_EQ(r->LocalBounds().size, glm::vec3(0));
  EXPECT_TRUE(Geometry(*r).Vertices().empty());
}

TEST_F(SpriteRendererTest, ANameSetByASceneFileIsCheckedWhereItIsSet) {
  rt::Object* o = rt::Object::Create("Loaded");
  // The object is inactive throughout, so the check of the name has to come from setting the field
  // and cannot wait for activation.
  o->SetActive(false);
  auto* r = o->Add<rt::SpriteRenderer>();
  const rt::FieldInfo* field = rt::SpriteRenderer::StaticType().FindField("sprite");
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->read(*r, rt::Value("red"), {}), "");
  EXPECT_EQ(r->LocalBounds().size, glm::vec3(1, 1, 0));
  test::ExpectErrors errors;
  // The unknown name gives the same return value as the good one above. It shows up only as a
  // reported error.
  ASSERT_EQ(field->read(*r, rt::Value("nope"), {}), "");
  EXPECT_TRUE(errors.Saw("sprite nope is unknown"));
  // Fields are looked up by these exact strings, so renaming one in the type breaks this loop.
  for (const char* name : {"mode", "size", "flipX", "flipY", "color", "sortingOrder", "cutByHoles"})
    EXPECT_NE(rt::SpriteRenderer::StaticType().FindField(name), nullptr) << name;
}

TEST_F(SpriteRendererTest, SimpleQuadCarriesTransformUvsCornersAndTints) {
  auto* r = Make("red", {1, 0, 4});
  r->SetSortingOrder(7);
  r->SetColor({1, 1, 1, 0.5f});
  // Corners count from the bottom left, and number 2 is the top right. The value is an offset:
  // (0.5, 0.5) plus (0.5, 0.25) gives (1, 0.75), which the local bounds take in, and the object's
  // x of 1 then puts the vertex at (2, 0.75).
  r->SetCorner(2, {0.5f, 0.25f});
  r->SetCornerColor(0, {1, 0, 0, 1});
  EXPECT_EQ(r->LocalBounds(), rt::Bounds::FromMinMax({-0.5f, -0.5f, 0}, {1, 0.75f, 0}));
  rt::DrawList list = Geometry(*r);
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].z, 4);
  EXPECT_EQ(list.Items()[0].order, 7);
  const auto& v = list.Vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, glm::vec3(0.5f, -0.5f, 4));
  EXPECT_EQ(v[2].position, glm::vec3(2.0f, 0.75f, 4));
  EXPECT_EQ(v[0].uv, glm::vec2(0, 0.5f));  // bottom-left of the picture; page v grows down
  EXPECT_EQ(v[2].uv, glm::vec2(0.25f, 0));
  // A corner's tint is multiplied by the sprite's colour: red with alpha 1 times white with alpha
  // 0.5 gives red with alpha 0.5. Corners without a tint of their own keep the sprite's colour.
  EXPECT_EQ(v[0].color, (rt::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(v[1].color, (rt::Color{1, 1, 1, 0.5f}));
  r->ResetCorners();
  EXPECT_EQ(Geometry(*r).Vertices()[2].position, glm::vec3(1.5f, 0.5f, 4));
}

TEST_F(SpriteRendererTest, FlipsMirrorAboutThePivot) {
  auto* r = Make("corner");
  r->SetFlip(true, true);
  rt::DrawList list = Geometry(*r);
  for (const auto& v : list.Vertices()) {
    EXPECT_LE(v.position.x, 0);
    EXPECT_LE(v.position.y, 0);
  }
  // Vertices keep their order when flipped: number 0 stays on the pivot, and number 2 goes from
  // (0.5, 1) to (-0.5, -1).
  EXPECT_EQ(list.Vertices()[0].position, glm::vec3(0, 0, 0));
  EXPECT_EQ(list.Vertices()[2].position, glm::vec3(-0.5f, -1, 0));
}

// Every vertex of a sliced sprite sits on one of four x and four y stops, and its texture
// coordinate is the stop's.
void ExpectGrid(const rt::DrawList& list, const std::vector<float>& xs, const std::vector<float>& us,
                const std::vector<float>& ys, const std::vector<float>& vs) {
  std::set<float> seenX, seenY;
  for (const auto& v : list.Vertices()) {
    // The positions are compared exactly, so callers must pass stops that a float holds without
    // rounding, such as 0.625.
    auto ix = std::find(xs.begin(), xs.end(), v.position.x);
    auto iy = std::find(ys.begin(), ys.end(), v.position.y);
    ASSERT_NE(ix, xs.end()) << v.position.x;
    ASSERT_NE(iy, ys.end()) << v.position.y;
    EXPECT_FLOAT_EQ(v.uv.x, us[static_cast<size_t>(ix - xs.begin())]) << v.position.x;
    EXPECT_FLOAT_EQ(v.uv.y, vs[static_cast<size_t>(iy - ys.begin())]) << v.position.y;
    seenX.insert(v.position.x);
    seenY.insert(v.position.y);
  }
  // Without these two checks, geometry that left out a whole column or row would still pass, as
  // the loop only looks at vertices that exist.
  EXPECT_EQ(seenX.size(), std::set<float>(xs.begin(), xs.end()).size());
  EXPECT_EQ(seenY.size(), std::set<float>(ys.begin(), ys.end()).size());
}

TEST_F(SpriteRendererTest, SlicedKeepsTheBorderAndStretchesTheMiddle) {
  auto* r = Make("panel");  // 16 px at 16 px a unit; border left 4, bottom 2, right 6, top 8
  r->SetMode(rt::SpriteMode::Sliced);
  r->SetSize({2, 2});
  rt::DrawList list = Geometry(*r);
  EXPECT_EQ(list.Vertices().size(), 36u);
  // Borders in units are 4/16 = 0.25 left, 2/16 = 0.125 bottom, 6/16 = 0.375 right and 8/16 = 0.5
  // top, measured inwards from -1 and 1. In u, the picture starts at pixel 16 of 64, so the stops
  // are 16, 20, 26 and 32 over 64. In v, they run from 16/32 at the bottom up to 0.
  ExpectGrid(list, {-1, -0.75f, 0.625f, 1}, {0.25f, 0.3125f, 0.40625f, 0.5f}, {-1, -0.875f, 0.5f, 1},
             {0.5f, 0.4375f, 0.25f, 0});
  // Narrower than its left and right borders: they shrink in proportion and the middle goes.
  r->SetSize({0.5f, 2});
  list = Geometry(*r);
  // The side borders need 0.25 + 0.375 = 0.625 but have 0.5, so they shrink by 0.8 to 0.2 and 0.3
  // and meet at -0.25 + 0.2 = -0.05. Two columns by three rows of quads remain, 24 vertices
  // instead of 36.
  ASSERT_EQ(list.Vertices().size(), 24u);
  for (const auto& v : list.Vertices()) {
    if (v.uv.x == 0.3125f || v.uv.x == 0.40625f) EXPECT_NEAR(v.position.x, -0.05f, 1e-6f);
    EXPECT_GE(v.position.x, -0.25f);
    EXPECT_LE(v.position.x, 0.25f);
  }
}

TEST_F(SpriteRendererTest, TiledRepeatsFromTheBottomLeftAndCutsTheLastTile) {
  auto* r = Make("tile");  // half a unit; u from 0.5 to 0.625, v from 0 to 0.25
  r->SetMode(rt::SpriteMode::Tiled);
  r->SetSize({1.25f, 0.5f});
  rt::DrawList list = Geometry(*r);
  // A width of 1.25 holds two and a half tiles of 0.5, so three quads in one row.
  ASSERT_EQ(list.Vertices().size(), 12u);
  const auto& v = list.Vertices();
  for (int tile = 0; tile < 3; ++tile) {
    EXPECT_FLOAT_EQ(v[static_cast<size_t>(tile) * 4].position.x, -0.625f + 0.5f * static_cast<float>(tile));
    EXPECT_EQ(v[static_cast<size_t>(tile) * 4].uv, glm::vec2(0.5f, 0.25f));
  }
  // Vertex 10 is the top right corner of the third quad, 2 x 4 + 2. That quad starts at 0.375 and
  // would end at 0.875 if it were not cut.
  EXPECT_FLOAT_EQ(v[10].position.x, 0.625f);  // the last tile is half a tile wide
  EXPECT_FLOAT_EQ(v[10].uv.x, 0.5625f);       // and shows the left half of the picture
  EXPECT_FLOAT_EQ(v[10].uv.y, 0.0f);
}

}  // namespace
