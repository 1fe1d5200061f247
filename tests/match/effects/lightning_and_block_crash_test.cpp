// The pooled bolt and the block crash player, lent from the game's own templates.
#include <gtest/gtest.h>

#include "app/pool/kx_pool.h"
#include "match/effects/block_crash.h"
#include "match/effects/lightning.h"
#include "match/effects/special_effect2.h"
#include "pool_assets.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;

namespace {

// Exercises two pooled players from the game's templates: the bolt, whose strip mesh is checked
// against counts worked out from its length, and the block crash with the strokes, bursts and
// honey line of its special effect. The block crash fixture lends and resets the player, then
// activates the special effect that the reset has hidden. The tests start a show, step the engine
// and read sizes, colours and places, also after switching the object off in the middle.
constexpr int kFps = 60;
void StepSeconds(float s) { rt::Engine::Steps(static_cast<int>(s * kFps + 0.5f)); }

class PooledPlayers : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::UseGameLooks();
  }
};

TEST_F(PooledPlayers, ABoltsVertexCountFollowsItsLength) {
  struct Case {
    glm::vec3 from, to;
    int segments;
  };
  // Three segments per unit of length with a floor of four: length 0.5 gives 4, length 2 gives 6
  // and length 5 gives 15.
  for (const Case& c :
       {Case{{0, 0, 0}, {0.5f, 0, 0}, 4}, Case{{1, 1, 0}, {1, 3, 0}, 6}, Case{{0, 0, 0}, {4, 3, 0}, 15}}) {
    auto* bolt = KXPool::GetItem<Lightning>("Lightning");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->segments, 3);  // every lending starts again from the per-unit count
    bolt->EmitLightning(c.from, c.to, 0.2f);
    const int n = c.segments;
    EXPECT_EQ(bolt->segments, n);
    auto* mesh = bolt->Obj().Get<rt::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->Enabled());
    // Two tips plus a pair at each of the n - 2 inner columns make 2n - 2 vertices. One triangle
    // at each tip and two in each of the n - 3 gaps make 6n - 12 indices. For n = 4 that is 6 and
    // 12.
    EXPECT_EQ(mesh->Vertices().size(), static_cast<size_t>(2 * n - 2));
    EXPECT_EQ(mesh->Triangles().size(), static_cast<size_t>(6 * n - 12));
    // A pointed strip: both ends on the centre line, every pair straddling it at one x.
    EXPECT_EQ(bolt->vert.front(), glm::vec3(0, 0, 0));
    EXPECT_EQ(bolt->vert.back(), glm::vec3(1, 0, 0));
    for (int i = 1; i <= n - 2; ++i) {
      EXPECT_FLOAT_EQ(bolt->vert[2 * i - 1].x, static_cast<float>(i) / (n - 1));
      EXPECT_EQ(bolt->vert[2 * i - 1].x, bolt->vert[2 * i].x);
    }
    EXPECT_EQ(bolt->Obj().Position(), c.from);
    // The strip is built one unit long and the object's x scale stretches it, to 5 for the offset
    // (4, 3).
    EXPECT_NEAR(bolt->Obj().LocalScale().x, glm::length(c.to - c.from), 1e-5f);
    // The strip's far end lands on the end point.
    const glm::vec3 end = bolt->Obj().TransformPoint({1, 0, 0});
    EXPECT_NEAR(glm::length(end - c.to), 0, 1e-4f);
    // Past the bolt's 0.2 s it must be back in the pool, so that the next case can lend it again
    // and find the count reset, for example from 6 to 3.
    StepSeconds(0.3f);
    EXPECT_FALSE(bolt->Obj().ActiveSelf());
    EXPECT_FALSE(KXPool::IsOccupied(&bolt->Obj()));
  }
}

TEST_F(PooledPlayers, TheStripsTrianglesAndUvsForFourSegments) {
  auto* bolt = KXPool::GetItem<Lightning>("Lightning");
  bolt->EmitLightning({0, 0, 0}, {0.5f, 0, 0}, 1);
  const Lightning::Mesh m = bolt->BuildBaseMesh(4);
  // The middle loop runs for j = 1 alone.
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));
  // Texture columns are not the vertex columns: with four segments they lie at 0.25 and 0.75,
  // while the vertices lie at 1/3 and 2/3.
  EXPECT_EQ(m.uv,
            (std::vector<glm::vec2>{{0, 0.5f}, {0.25f, 1}, {0.25f, 0}, {0.75f, 1}, {0.75f, 0}, {1, 0.5f}}));
  // The bolt flickers: the drawn shape changes from one frame to the next.
  auto* mesh = bolt->Obj().Get<rt::MeshRenderer>();
  // Plain auto takes a copy, so the old shape survives the step and can be compared.
  const auto before = mesh->Vertices();
  Step();
  EXPECT_NE(mesh->Vertices(), before);
  test::ExpectErrors errors;
  // One below the minimum: the error is logged and the mesh comes back empty.
  EXPECT_TRUE(bolt->BuildBaseMesh(3).triangles.empty());
  EXPECT_TRUE(errors.Saw("at least four segments"));
}

class BlockCrashTest : public PooledPlayers {
 protected:
  void SetUp() override {
    PooledPlayers::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use crash_ and
    // fx_ without checking them.
    crash_ = KXPool::GetItem<BlockCrash>("BlockCrash");
    ASSERT_NE(crash_, nullptr);
    // The second argument becomes the z, giving the position (2, 3, -4).
    crash_->Reset({2, 3, 0}, -4);
    fx_ = crash_->specialEffect.Get();
    ASSERT_NE(fx_, nullptr);
    crash_->specialEffect->Obj().SetActive(true);
  }
  rt::SpriteRenderer* Stroke(int i) const { return fx_->lines[i].Get(); }

  BlockCrash* crash_ = nullptr;
  SpecialEffect2* fx_ = nullptr;
};

TEST_F(BlockCrashTest, ResetPlacesItAndHidesEveryPart) {
  EXPECT_EQ(crash_->Obj().Position(), glm::vec3(2, 3, -4));
  EXPECT_FALSE(crash_->piece1->Looping());
  // Started on purpose, so that the second Reset has a running emitter to stop.
  crash_->piece1->Play();
  crash_->Reset({0, 0, 0}, 0);
  EXPECT_FALSE(crash_->piece1->IsEmitting());
  EXPECT_FALSE(crash_->specialEffect->Obj().ActiveSelf());
  EXPECT_FALSE(crash_->hammer->ActiveSelf());
  EXPECT_FALSE(crash_->twoTwo->Obj().ActiveSelf());
  crash_->Recycle();
  EXPECT_FALSE(KXPool::IsOccupied(&crash_->Obj()));
}

TEST_F(BlockCrashTest, StrokesGrowInTheirColourAndFade) {
  struct Case {
    void (SpecialEffect2::*show)(int);
    std::vector<int> shown;
  };
  const Case cases[] = {{&SpecialEffect2::ShowEffectHorizontal, {0}},
                        {&SpecialEffect2::ShowEffectVertical, {1}},
                        {&SpecialEffect2::ShowEffectX, {2, 3}},
                        {&SpecialEffect2::ShowEffectCrossLineX, {0, 1, 2, 3}}};
  // The cases share one component and follow each other after 0.6 s, so each show must also hide
  // the strokes of the one before. Strokes 0 and 1 are the horizontal and vertical ones, 2 and 3
  // form the X.
  for (const Case& c : cases) {
    (fx_->*c.show)(3);
    for (int i = 0; i < 4; ++i) {
      const bool on = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
      EXPECT_EQ(Stroke(i)->Obj().ActiveSelf(), on) << i;
      if (on) {
        EXPECT_EQ(Stroke(i)->Sprite(), "eft_line_blue");
        EXPECT_NEAR(Stroke(i)->Size().x, 0.6f, 1e-5f);
        EXPECT_NEAR(Stroke(i)->Size().y, 0.6f, 1e-5f);
        EXPECT_EQ(Stroke(i)->GetColor(), rt::Color::White());
      }
    }
    StepSeconds(0.6f);
    const rt::SpriteRenderer* s = Stroke(c.shown[0]);
    EXPECT_GT(s->Size().y, 0.6f);
    EXPECT_LT(s->GetColor().a, 1);
  }
  // 2.1 s after the last show, the stroke has reached its full length and faded out completely.
  StepSeconds(1.5f);
  EXPECT_NEAR(Stroke(0)->Size().y, 15, 1e-4f);
  EXPECT_EQ(Stroke(0)->GetColor().a, 0);

  fx_->ShowEffectRainbowX();
  EXPECT_EQ(Stroke(2)->Sprite(), "eft_line_purple");
  StepSeconds(1.3f);
  EXPECT_NEAR(Stroke(2)->Size().y, 3, 1e-4f);

  fx_->ShowEffectLineBomb(0);
  EXPECT_NEAR(Stroke(0)->Size().x, 1.8f, 1e-5f);
  EXPECT_NEAR(Stroke(0)->Size().y, 2.0f, 1e-5f);
  EXPECT_TRUE(Stroke(1)->Obj().ActiveSelf());
  // As written, the strokes' reset hides the burst group that was just started.
  EXPECT_FALSE(fx_->bomb->ActiveSelf());
  fx_->ShowEffectRainbowBomb();
  EXPECT_TRUE(fx_->bomb->ActiveSelf());
  EXPECT_FALSE(fx_->bombs[0]->IsEmitting());
  EXPECT_TRUE(fx_->bombs[2]->IsEmitting());
  EXPECT_FALSE(fx_->line->ActiveSelf());
}

TEST_F(BlockCrashTest, DisablingMidShowJumpsToTheEndAndPutsTheHoneyBrushBack) {
  rt::SpriteRenderer* stick = fx_->spreaderStick.Get();
  rt::SpriteRenderer* right = fx_->spreaderLines[2].Get();
  // The resting places are copied before the show moves the parts, to compare with after the
  // switch-off.
  const glm::vec3 stickAt = stick->Obj().LocalPosition(), rightAt = right->Obj().LocalPosition();
  fx_->PlayHoneyLine(400, true, 1);
  EXPECT_EQ(stick->Sprite(), "img_spreaderbrush");
  EXPECT_EQ(fx_->spreaderLine->Euler().z, 90);
  StepSeconds(0.5f);
  EXPECT_LT(stick->Obj().LocalPosition().y, stickAt.y - 1);
  EXPECT_GT(fx_->spreaderLines[1]->Size().y, 0);
  fx_->Obj().SetActive(false);
  EXPECT_EQ(stick->Obj().LocalPosition(), stickAt);
  EXPECT_EQ(right->Obj().LocalPosition(), rightAt);
  EXPECT_EQ(stick->GetColor().a, 0);
  // Length 400 is drawn as 4 units, and switching off at half time must still leave the full
  // length.
  EXPECT_NEAR(fx_->spreaderLines[1]->Size().y, 4, 1e-4f);

  fx_->Obj().SetActive(true);
  fx_->ShowEffectHorizontal(0);
  // Still early, since at 0.6 s a stroke has only partly faded. The end values below therefore
  // come from the switch-off.
  StepSeconds(0.3f);
  fx_->Obj().SetActive(false);
  EXPECT_EQ(Stroke(0)->GetColor().a, 0);
  EXPECT_NEAR(Stroke(0)->Size().y, 15, 1e-4f);
}

TEST_F(BlockCrashTest, TheHoneyStrokeRunsFromItsStartBlobToItsEndBlobWithTheStickThere) {
  rt::SpriteRenderer* start = fx_->spreaderLines[0].Get();
  rt::SpriteRenderer* middle = fx_->spreaderLines[1].Get();
  rt::SpriteRenderer* end = fx_->spreaderLines[2].Get();
  rt::SpriteRenderer* stick = fx_->spreaderStick.Get();
  // Passing false leaves the stroke unturned along y, which is why the bounds' top and bottom can
  // be read as its two ends.
  fx_->PlayHoneyLine(600, false, 1);
  for (float at : {0.2f, 0.4f, 0.4f}) {  // to 0.2, 0.6 and 1 s
    StepSeconds(at);
    const rt::Bounds drawn = middle->WorldBounds();
    EXPECT_GT(drawn.size.y, 1.0f);
    // The middle hangs from the start blob and reaches the end blob: no gap, no overshoot.
    EXPECT_NEAR(drawn.Max().y, start->Obj().Position().y, 0.05f) << at;
    EXPECT_NEAR(drawn.Min().y, end->Obj().Position().y, 0.3f) << at;
    // The stick leads the end blob by a little.
    EXPECT_LT(stick->Obj().Position().y, end->Obj().Position().y + 1e-4f) << at;
    EXPECT_GT(stick->Obj().Position().y, end->Obj().Position().y - 1.0f) << at;
  }
}

TEST_F(BlockCrashTest, AMissingListOrAnUnknownColourIsAsserted) {
  test::ExpectErrors errors;
  fx_->LineReset(nullptr, 0, 60, 60);
  fx_->Play(nullptr, 60, 60, 1);
  EXPECT_TRUE(errors.Saw("SpecialEffect2.LineReset_:__lines_is_null"));
  EXPECT_TRUE(errors.Saw("SpecialEffect2.Play_:__lines_is_null"));
  // Sets yellow first, so that the last check can show that the unknown colour 9 left the sprite
  // as it was.
  fx_->ShowEffectHorizontal(1);
  fx_->ShowEffectHorizontal(9);
  EXPECT_TRUE(errors.Saw("no_stroke_colour_9"));
  EXPECT_EQ(Stroke(0)->Sprite(), "eft_line_yellow");
}

}  // namespace
