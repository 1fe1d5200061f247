/*
 * Checks two ways of drawing a progress bar by cutting picture quads, comparing corners and
 * texture coordinates with hand-worked numbers. SprProgress builds its own quad from a percentage
 * and rebuilds it inside its setters, so results are read without a step. SprSpriteProgress cuts a
 * mesh that is already there, first on its first frame and later through Commit. In both, position
 * and texture must be cut by the same fraction, or the picture would be squeezed instead of
 * cropped.
 */
#include <gtest/gtest.h>

#include "app/sprites/spr_progress.h"
#include "app/sprites/spr_sprite_progress.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

constexpr float kTol = 1e-5f;

using Quad3 = SprProgress::Quad3;
using Quad2 = SprProgress::Quad2;

// The quad of a picture 4 × 2 units with its pivot at the bottom-left corner.
const Quad3 kPos{glm::vec3{0, 0, 0}, glm::vec3{4, 0, 0}, glm::vec3{0, 2, 0}, glm::vec3{4, 2, 0}};

void ExpectQuad(const Quad2& got, const Quad2& want, const std::string& what) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, kTol) << what << " vertex " << i;
    EXPECT_NEAR(got[i].y, want[i].y, kTol) << what << " vertex " << i;
  }
}

class ProgressBar : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The picture comes to 4 × 2 units, and the corner pivot puts its left edge at x = 0. Its
    // texture window is 0.4 wide and high and starts away from 0, so a forgotten offset would
    // show.
    rt::SpriteFrame f;
    f.name = "progress_gauge";
    f.pixelSize = {400, 200};
    f.pivot = {0, 0};
    f.uvMin = {0.2f, 0.1f};
    f.uvMax = {0.6f, 0.5f};
    rt::Sprites::Add(f);
  }
  static SprProgress* MakeBar(float percent, bool leftDraw) {
    auto* bar = rt::Object::Create("Gauge")->Add<SprProgress>();
    bar->SetSprite("progress_gauge");
    bar->SetIsLeftDraw(leftDraw);
    bar->SetPercent(percent);
    return bar;
  }
};

TEST_F(ProgressBar, QuadGrowsFromTheLeftAndClampsOutsideTheRange) {
  struct Case {
    float percent, rightEdge;
  } cases[] = {{0, 0}, {25, 1}, {50, 2}, {100, 4}, {125, 4}, {-10, 0}};
  // Corners run bottom-left, bottom-right, top-left, top-right, so 1 and 3 carry the cut: 4 × 25 /
  // 100 = 1. Clamping applies to the drawing, while Percent still returns 125 or -10.
  for (const Case& c : cases) {
    SprProgress* bar = MakeBar(c.percent, true);
    EXPECT_EQ(bar->Percent(), c.percent) << "stored as given";
    const Quad3& v = bar->Vertices();
    EXPECT_EQ(v[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(v[2], glm::vec3(0, 2, 0));
    EXPECT_NEAR(v[1].x, c.rightEdge, kTol) << c.percent;
    EXPECT_NEAR(v[3].x, c.rightEdge, kTol) << c.percent;
    EXPECT_EQ(v[1].y, 0);
    EXPECT_EQ(v[3].y, 2);
    EXPECT_NEAR(bar->LocalBounds().size.x, c.rightEdge, kTol);
  }
  // 25 of 20 boxes draws exactly as a full bar.
  SprProgress* over = MakeBar(125, false);
  SprProgress* full = MakeBar(100, false);
  EXPECT_EQ(over->Vertices(), full->Vertices());
  EXPECT_EQ(over->Uvs(), full->Uvs());
}

TEST_F(ProgressBar, HalfBarShowsTheChosenHalfOfThePicture) {
  // Left draw: the left half of the picture (u 0.2 .. 0.4); else the right half (u 0.4 .. 0.6).
  ExpectQuad(MakeBar(50, true)->Uvs(), {glm::vec2{0.2f, 0.5f}, {0.4f, 0.5f}, {0.2f, 0.1f}, {0.4f, 0.1f}},
             "left");
  // Drawing the right side moves the left-hand texture edge instead: 0.2 + 0.4 × (1 - 0.5) = 0.4.
  ExpectQuad(MakeBar(50, false)->Uvs(), {glm::vec2{0.4f, 0.5f}, {0.6f, 0.5f}, {0.4f, 0.1f}, {0.6f, 0.1f}},
             "right");
  // At 30 % the right part starts at 70 % of the picture.
  ExpectQuad(MakeBar(30, false)->Uvs(), {glm::vec2{0.48f, 0.5f}, {0.6f, 0.5f}, {0.48f, 0.1f}, {0.6f, 0.1f}},
             "30");
}

TEST_F(ProgressBar, RotatedPicturesAreCutAlongTheirOtherTextureAxis) {
  // Stored rotated: the picture's width runs along v (U0 → U3 changes v).
  const Quad2 rotated{glm::vec2{0.1f, 0.2f}, glm::vec2{0.5f, 0.2f}, glm::vec2{0.1f, 0.6f},
                      glm::vec2{0.5f, 0.6f}};
  // Corners 1 and 3 take v = 0.2 + 0.4 × 0.25 = 0.3, and u is untouched.
  SprProgress* left = MakeBar(25, true);
  ExpectQuad(left->SetUvs(rotated, true), {glm::vec2{0.1f, 0.2f}, {0.5f, 0.3f}, {0.1f, 0.6f}, {0.5f, 0.3f}},
             "left rotated");
  // From the other side, corners 0 and 2 take v = 0.2 + 0.4 × (1 - 0.25) = 0.5.
  SprProgress* right = MakeBar(25, false);
  ExpectQuad(right->SetUvs(rotated, true), {glm::vec2{0.1f, 0.5f}, {0.5f, 0.2f}, {0.1f, 0.5f}, {0.5f, 0.6f}},
             "right rotated");
  // Positions do not depend on how the picture is stored, and carry the sprite's scale.
  const Quad3 scaled = left->GetVertices(kPos, {2, 3, 1});
  // Width 4 × 0.25 × scale 2 = 2; height 2 × scale 3 = 6.
  EXPECT_EQ(scaled[1], glm::vec3(2, 0, 0));
  EXPECT_EQ(scaled[3], glm::vec3(2, 6, 0));
}

TEST_F(ProgressBar, SwitchingTheSideRebuildsAndAnUnknownSpriteDrawsNothing) {
  SprProgress* bar = MakeBar(50, true);
  bar->SetIsLeftDraw(false);
  EXPECT_NEAR(bar->Uvs()[0].x, 0.4f, kTol);
  bar->SetSpriteScale({2, 1, 1});
  // The sprite's scale applies on top of the cut: 4 × 0.5 × 2 = 4.
  EXPECT_NEAR(bar->Vertices()[1].x, 4, kTol);
  EXPECT_EQ(bar->CurrentVertexCount(), 4);
  test::ExpectErrors expect;
  // A failed lookup also drops the picture shown before, leaving no vertices and empty bounds.
  EXPECT_FALSE(bar->SetSprite("no_such_gauge"));
  EXPECT_TRUE(expect.Saw("no_such_gauge"));
  EXPECT_EQ(bar->CurrentVertexCount(), 0);
  EXPECT_EQ(bar->LocalBounds().size, glm::vec3(0));
}

// Two quads of different sizes, as a sliced picture has: 0..2 × 0..1 and 2..6 × 0..3.
std::vector<rt::MeshVertex> TwoQuads() {
  // Corners keep the bottom-left, bottom-right, top-left, top-right order, with v = 1 at the
  // bottom and 0 at the top.
  auto quad = [](float x0, float x1, float y1) {
    return std::vector<rt::MeshVertex>{
        {{x0, 0, 0}, {0, 1}}, {{x1, 0, 0}, {1, 1}}, {{x0, y1, 0}, {0, 0}}, {{x1, y1, 0}, {1, 0}}};
  };
  auto v = quad(0, 2, 1);
  auto w = quad(2, 6, 3);
  v.insert(v.end(), w.begin(), w.end());
  return v;
}

class SpriteProgressTest : public test::EngineTest {
 protected:
  // The object sleeps while the mesh and settings go in, so the component starts with the whole
  // mesh and its final range. The two members point at the newest bar; earlier bars stay in the
  // scene.
  rt::MeshRenderer* MakeMesh(SprSpriteProgress::eSTYLE style, float min, float max, float value) {
    rt::Object* o = rt::Object::Create("Bar");
    o->SetActive(false);
    mesh = o->Add<rt::MeshRenderer>();
    mesh->SetMesh(TwoQuads(), {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7});
    progress = o->Add<SprSpriteProgress>();
    progress->eStyle = style;
    progress->min = min;
    progress->max = max;
    progress->value = value;
    o->SetActive(true);
    return mesh;
  }
  rt::MeshRenderer* mesh = nullptr;
  SprSpriteProgress* progress = nullptr;
};

TEST_F(SpriteProgressTest, EachQuadIsCutByTheSameFractionOfItsOwnSize) {
  struct Case {
    SprSpriteProgress::eSTYLE style;
    float min, max, value;
    // Per quad: the moved coordinate of the moving corners, and their cut texture coordinate.
    float quad0, quad1, uv;
  } cases[] = {
      {SprSpriteProgress::eSTYLE::eLANDSCAPE, 0, 10, 5, 1, 4, 0.5f},
      {SprSpriteProgress::eSTYLE::eLANDSCAPE, 10, 20, 0, 0, 2, 0},  // below min: onto the left edge
      {SprSpriteProgress::eSTYLE::eLANDSCAPE, 0, 10, 30, 2, 6, 1},  // above max: full
      {SprSpriteProgress::eSTYLE::ePORTRATE, 0, 4, 1, 0.25f, 0.75f, 0.75f},
      {SprSpriteProgress::eSTYLE::ePORTRATE, 0, 4, -1, 0, 0, 1},  // onto the bottom edge
  };
  // The fraction is (value - min) / (max - min), held within 0 and 1. For 5 in 0..10 it is 0.5:
  // the first quad ends at 2 × 0.5 = 1, the second at 2 + 4 × 0.5 = 4. In portrait, 1 in 0..4 puts
  // the tops at 0.25 and 0.75, with v = 1 - 0.25 = 0.75 because v runs downwards.
  for (const Case& c : cases) {
    MakeMesh(c.style, c.min, c.max, c.value);
    EXPECT_EQ(mesh->Vertices(), TwoQuads()) << "waits for its first frame";
    Step();
    const auto& v = mesh->Vertices();
    ASSERT_EQ(v.size(), 8u);
    const bool land = c.style == SprSpriteProgress::eSTYLE::eLANDSCAPE;
    for (int q = 0; q < 2; ++q) {
      // Landscape moves the right-hand corners 1 and 3, portrait the top corners 2 and 3; corner 0
      // stays put in both.
      const int fixedA = 4 * q, movingA = 4 * q + (land ? 1 : 2), movingB = 4 * q + 3;
      const float want = q == 0 ? c.quad0 : c.quad1;
      const float got = land ? v[movingA].position.x : v[movingA].position.y;
      EXPECT_NEAR(got, want, kTol) << c.value << " quad " << q;
      EXPECT_NEAR(land ? v[movingB].position.x : v[movingB].position.y, want, kTol)
          << c.value << " quad " << q;
      EXPECT_NEAR(land ? v[movingA].uv.x : v[movingA].uv.y, c.uv, kTol) << c.value << " quad " << q;
      EXPECT_EQ(v[fixedA], TwoQuads()[fixedA]) << "the fixed corner stays";
    }
    EXPECT_EQ(mesh->Triangles().size(), 12u);
  }
}

TEST_F(SpriteProgressTest, CommitWorksFromTheUncutCopyAndEqualBoundsLeaveTheMesh) {
  MakeMesh(SprSpriteProgress::eSTYLE::eLANDSCAPE, 0, 10, 5);
  Step();
  progress->value = 5;
  // Cutting the already cut mesh would give 0.5 instead of 1, and the value of 10 below could not
  // bring back what was lost.
  progress->Commit();  // a second cut of the same value does not compound
  EXPECT_NEAR(mesh->Vertices()[1].position.x, 1, kTol);
  progress->value = 10;
  progress->Commit();
  EXPECT_EQ(mesh->Vertices(), TwoQuads());

  // Equal bounds would mean dividing by zero, so no cut is made and the mesh stays whole.
  MakeMesh(SprSpriteProgress::eSTYLE::eLANDSCAPE, 3, 3, 0);
  Step();
  EXPECT_EQ(mesh->Vertices(), TwoQuads());
}

TEST_F(SpriteProgressTest, RotatedTexturesCutTheOtherUvComponent) {
  // Stored rotated: the picture's width runs along v.
  std::vector<rt::MeshVertex> v{
      {{0, 0, 0}, {0, 0}}, {{2, 0, 0}, {0, 1}}, {{0, 1, 0}, {1, 0}}, {{2, 1, 0}, {1, 1}}};
  // The cut at half of width 2 is x = 1, and the texture follows in v, halfway from 0 to 1, while
  // u stays.
  SprSpriteProgress::CutQuads(v, 0.5f, SprSpriteProgress::eSTYLE::eLANDSCAPE, true);
  EXPECT_NEAR(v[1].position.x, 1, kTol);
  EXPECT_NEAR(v[3].position.x, 1, kTol);
  EXPECT_EQ(v[1].uv, glm::vec2(0, 0.5f));
  EXPECT_EQ(v[3].uv, glm::vec2(1, 0.5f));

  std::vector<rt::MeshVertex> w{
      {{0, 0, 0}, {0, 0}}, {{2, 0, 0}, {0, 1}}, {{0, 4, 0}, {1, 0}}, {{2, 4, 0}, {1, 1}}};
  // Portrait on a rotated picture cuts u: a quarter of height 4 is y = 1, with u = 0.25 at the top
  // corners 2 and 3.
  SprSpriteProgress::CutQuads(w, 0.25f, SprSpriteProgress::eSTYLE::ePORTRATE, true);
  EXPECT_NEAR(w[2].position.y, 1, kTol);
  EXPECT_EQ(w[2].uv, glm::vec2(0.25f, 0));
  EXPECT_EQ(w[3].uv, glm::vec2(0.25f, 1));
}

}  // namespace
