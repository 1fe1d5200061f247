// The draw pass without a renderer: what each camera gathers, how it is sorted and batched, and
// how clip and hole masks shape it.
#include <gtest/gtest.h>

#include "runtime/draw/camera.h"
#include "runtime/draw/draw_pass.h"
#include "runtime/draw/hole_cut.h"
#include "runtime/draw/mask.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

// Two atlases' worth of sprites; headless textures still have distinct ids, which is all that
// batching looks at.
class DrawPassTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    rt::Screen::SetSize(100, 100);
    pageA_ = rt::Textures::Create(64, 64, {});
    pageB_ = rt::Textures::Create(64, 64, {});
    AddFrame("a", pageA_);
    AddFrame("b", pageB_);
    rt::Object* o = rt::Object::Create("Camera");
    o->SetLocalPosition({0, 0, -10});
    camera_ = o->Add<rt::Camera>();
    // One unit is therefore 10 pixels, and the view reaches from -5 to 5 on both axes.
    camera_->SetOrthographicSize(5);  // 10 x 10 units on 100 x 100 pixels
  }
  void TearDown() override {
    // The frames refer to the two textures, so they are cleared before those are destroyed.
    rt::Sprites::Clear();
    rt::Textures::Destroy(pageA_);
    rt::Textures::Destroy(pageB_);
    rt::Screen::SetSize(1080, 1920);
    test::EngineTest::TearDown();
  }
  // Registers a frame under the name that Make later passes to SetSprite.
  static void AddFrame(const std::string& name, rt::TextureId page) {
    rt::SpriteFrame f;
    f.name = name;
    f.texture = page;
    f.pixelSize = {100, 100};  // one unit
    rt::Sprites::Add(f);
  }
  // The position is local, so with a parent it is an offset from that parent.
  static rt::SpriteRenderer* Make(const std::string& sprite, glm::vec3 at, rt::Object* parent = nullptr) {
    rt::Object* o = rt::Object::Create(sprite, parent);
    o->SetLocalPosition(at);
    auto* r = o->Add<rt::SpriteRenderer>();
    r->SetSprite(sprite);
    return r;
  }
  // Returns the items as gathered; sorting happens in DrawPass::Batch, so a test that wants
  // drawing order must go through the batches.
  rt::DrawList Collect(rt::DrawStats* stats = nullptr) const {
    rt::DrawList list;
    rt::DrawPass::Collect(*camera_, list, stats);
    return list;
  }
  rt::TextureId pageA_, pageB_;
  rt::Camera* camera_ = nullptr;
};

TEST_F(DrawPassTest, HigherZIsDrawnFirstThenLowerOrderThenSubmission) {
  Make("a", {0, 0, 0})->SetSortingOrder(1);
  Make("a", {1, 0, 5});
  Make("a", {2, 0, -2});
  Make("a", {3, 0, 0})->SetSortingOrder(-1);
  Make("b", {4, 0, 0})->SetSortingOrder(1);
  rt::DrawList list = Collect();
  std::vector<std::pair<float, float>> drawn;  // (z, x of the first vertex) in drawing order
  // A batch holds indices into the list's items, and walking batches and their items in turn gives
  // the drawing order.
  for (const rt::DrawBatch& b : rt::DrawPass::Batch(list))
    for (uint32_t i : b.items)
      drawn.emplace_back(list.Items()[i].z,
                         list.Vertices()[list.Indices()[list.Items()[i].firstIndex]].position.x);
  // Sprites are one unit wide and centred, so the first vertex is at x - 0.5. Depth 5 comes first,
  // then at depth 0 the order -1 sprite, then the two of order 1 as they were submitted, and last
  // depth -2.
  std::vector<std::pair<float, float>> expected{{5, 0.5f}, {0, 2.5f}, {0, -0.5f}, {0, 3.5f}, {-2, 1.5f}};
  EXPECT_EQ(drawn, expected);
}

TEST_F(DrawPassTest, ALaterSortingLayerIsDrawnInFrontWhateverItsDepth) {
  rt::SpriteRenderer* farther = Make("a", {0, 0, 5});
  Make("a", {1, 0, 0})->SetSortingOrder(3);
  EXPECT_EQ(farther->SortingLayer(), "Default");
  // By depth alone this sprite, at z = 5, would be drawn first; the layer is compared before depth
  // and sorting order.
  farther->SetSortingLayer("Particle");
  EXPECT_EQ(farther->SortingLayer(), "Particle");
  {
    test::ExpectErrors errors;
    farther->SetSortingLayer("Foreground");
    EXPECT_TRUE(errors.Saw("no sorting layer \"Foreground\""));
  }
  EXPECT_EQ(farther->SortingLayer(), "Particle") << "an unknown name keeps the layer";
  rt::DrawList list = Collect();
  std::vector<float> drawn;  // x of each item's first vertex, in drawing order
  for (const rt::DrawBatch& b : rt::DrawPass::Batch(list))
    for (uint32_t i : b.items)
      drawn.push_back(list.Vertices()[list.Indices()[list.Items()[i].firstIndex]].position.x);
  EXPECT_EQ(drawn, (std::vector<float>{0.5f, -0.5f})) << "the farther sprite on the effect layer comes last";
}

TEST_F(DrawPassTest, OneAtlasIsOneBatchAndAlternatingAtlasesAreMore) {
  for (int i = 0; i < 20; ++i) Make("a", {-4.5f + 0.45f * static_cast<float>(i), 0, 0});
  EXPECT_EQ(rt::DrawPass::Batch(Collect()).size(), 1u);
  // Drops the twenty sprites along with the camera, so SetUp has to be called again to build a new
  // one.
  rt::Engine::Reset();
  SetUp();
  for (int i = 0; i < 20; ++i) Make(i % 2 ? "b" : "a", {-4.5f + 0.45f * static_cast<float>(i), 0, 0});
  // With equal depth and order the sprites stay in submission order, so each neighbour uses the
  // other texture and no two can be joined.
  EXPECT_EQ(rt::DrawPass::Batch(Collect()).size(), 20u);
  // Sorting orders that group the atlases bring it back to one batch each.
  rt::Engine::Reset();
  SetUp();
  for (int i = 0; i < 20; ++i)
    Make(i % 2 ? "b" : "a", {-4.5f + 0.45f * static_cast<float>(i), 0, 0})->SetSortingOrder(i % 2);
  // The sorting order puts all "a" sprites ahead of all "b" sprites, which leaves a single texture
  // change.
  EXPECT_EQ(rt::DrawPass::Batch(Collect()).size(), 2u);
}

TEST_F(DrawPassTest, OnlyLayersInTheCullingMaskAndOnlyWhatTheViewTouches) {
  Make("a", {0, 0, 0});
  Make("a", {1, 0, 0})->Obj().SetLayer(3);
  Make("a", {20, 0, 0});  // outside the 10 x 10 view
  Make("a", {2, 0, 0})->SetEnabled(false);
  rt::SpriteRenderer* hidden = Make("a", {3, 0, 0});
  hidden->Obj().SetActive(false);
  rt::DrawStats stats;
  EXPECT_EQ(Collect(&stats).Items().size(), 2u);
  // Only the sprite at x = 20 counts as culled; the disabled and the inactive one are never
  // considered.
  EXPECT_EQ(stats.culled, 1);
  camera_->SetCullingMask(~(1u << 3));
  EXPECT_EQ(Collect().Items().size(), 1u);
  camera_->SetCullingMask(1u << 3);
  rt::DrawList list = Collect();
  ASSERT_EQ(list.Items().size(), 1u);
  // The sprite on layer 3 is the one left: it stands at x = 1, so its first vertex is at 0.5.
  EXPECT_EQ(list.Vertices()[0].position.x, 0.5f);
}

TEST_F(DrawPassTest, ClipMasksClipWhatIsAtAndUnderThemAndNestedOnesIntersect) {
  rt::Object* outer = rt::Object::Create("Outer");
  outer->Add<rt::ClipMask>()->SetSize({2, 2});
  rt::Object* inner = rt::Object::Create("Inner", outer);
  inner->SetLocalPosition({1, 1, 0});
  inner->Add<rt::ClipMask>()->SetSize({2, 2});
  Make("a", {-0.5f, -0.5f, 0}, inner);
  Make("a", {0, 0, 0}, outer);
  // Lands at (4, 4) in the world, still inside the camera's view, so it is the clip that culls it.
  Make("a", {0, 0, 0}, inner)->Obj().SetLocalPosition({3, 3, 0});  // outside both: culled
  Make("a", {-3, -3, 0});
  rt::DrawStats stats;
  rt::DrawList list = Collect(&stats);
  EXPECT_EQ(stats.culled, 1);
  ASSERT_EQ(list.Items().size(), 3u);
  std::vector<std::optional<rt::ClipRect>> clips;
  for (auto& it : list.Items()) clips.push_back(it.clip);
  // The rectangles are read through the optionals below, so the test has to stop here if either is
  // missing.
  ASSERT_TRUE(clips[0] && clips[1]);
  EXPECT_EQ(clips[0]->min, glm::vec2(0, 0));  // inner: [0, 2] meets outer [-1, 1]
  EXPECT_EQ(clips[0]->max, glm::vec2(1, 1));
  EXPECT_EQ(clips[1]->min, glm::vec2(-1, -1));
  EXPECT_EQ(clips[1]->max, glm::vec2(1, 1));
  EXPECT_FALSE(clips[2]);
  // Different clips never share a batch.
  EXPECT_EQ(rt::DrawPass::Batch(list).size(), 3u);
}

// Sums half the absolute cross product of each triangle's edges. Winding does not matter, but
// overlapping triangles are counted twice, so overlap shows up as extra area.
float Area(const std::vector<rt::DrawVertex>& v, const std::vector<uint32_t>& idx) {
  float sum = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

TEST(HoleCut, AQuadWithAHoleInTheMiddleBecomesFourPiecesCoveringTheRest) {
  rt::DrawList quad;
  const glm::vec3 corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  quad.Quad(corners, uvs, rt::Color::White());
  std::vector<rt::DrawVertex> v = quad.Vertices();
  std::vector<uint32_t> idx = quad.Indices();
  // Cuts the square from (1, 1) to (3, 3) out of the 4 x 4 quad, changing both vectors in place.
  rt::draw::CutHoles(v, idx, {{{1, 1}, {3, 3}}});
  EXPECT_EQ(idx.size(), 4u * 2 * 3);  // four quads, two triangles each
  EXPECT_FLOAT_EQ(Area(v, idx), 16 - 4);
  // The right area alone would not show where the pieces lie, so each triangle's centroid is also
  // checked against the hole.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    glm::vec3 c = (v[idx[i]].position + v[idx[i + 1]].position + v[idx[i + 2]].position) / 3.0f;
    EXPECT_FALSE(c.x > 1 && c.x < 3 && c.y > 1 && c.y < 3) << "a piece lies in the hole";
  }
  for (const auto& p : v) {  // texture coordinates are carried onto the new corners
    // The quad's corners map x from 0 to 4 onto u from 0 to 1, and y onto v upside down; a cut
    // corner at (1, 3) must then have uv (0.25, 0.25).
    EXPECT_FLOAT_EQ(p.uv.x, p.position.x / 4);
    EXPECT_FLOAT_EQ(p.uv.y, 1 - p.position.y / 4);
  }
  // A hole beside the quad leaves it as it was; a hole over all of it leaves nothing.
  std::vector<rt::DrawVertex> v2 = quad.Vertices();
  std::vector<uint32_t> i2 = quad.Indices();
  rt::draw::CutHoles(v2, i2, {{{5, 5}, {6, 6}}});
  EXPECT_EQ(i2.size(), 6u);
  rt::draw::CutHoles(v2, i2, {{{-1, -1}, {5, 5}}});
  EXPECT_TRUE(i2.empty());
}

TEST_F(DrawPassTest, HoleMasksCutOnlyRenderersThatAskAndOnlyOnCamerasThatSeeThem) {
  auto* curtain = Make("a", {0, 0, -1});
  // Sliced mode lets the size be set apart from the sprite's one unit, making the curtain large
  // enough to leave a rim around the 2 x 2 hole.
  curtain->SetMode(rt::SpriteMode::Sliced);
  curtain->SetSize({4, 4});
  curtain->SetCutByHoles(true);
  Make("a", {0, 0, 0});  // under the hole, not cut
  rt::Object* hole = rt::Object::Create("Hole");
  hole->SetLocalPosition({0, 0, 0});
  hole->Add<rt::HoleMask>()->SetSize({2, 2});
  hole->SetLayer(5);
  rt::DrawList list = Collect();
  ASSERT_EQ(list.Items().size(), 2u);
  // Items are in submission order here, so the curtain is first although it is drawn last. Four
  // pieces of two triangles each make 24 indices.
  EXPECT_EQ(list.Items()[0].indexCount, 24u);  // four pieces
  EXPECT_EQ(list.Items()[1].indexCount, 6u);
  // The curtain stays on a visible layer; hiding the mask's layer alone is enough to make it whole
  // again, as one quad of 6 indices.
  camera_->SetCullingMask(~(1u << 5));  // the camera does not see the hole's layer
  list = Collect();
  EXPECT_EQ(list.Items()[0].indexCount, 6u);
}

}  // namespace
