// The board's decorations and the pooled effects that give themselves back: the rainbow's turning
// picture, the praise banner and bonus time's lollipop, the dashed outline, the picture line pop
// and the particle player.
#include <gtest/gtest.h>

#include <string>

#include "app/pool/kx_pool.h"
#include "match/board/qrv_utils.h"
#include "match/effects/board_decor.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_manager.h"
#include "match/effects/particle_player.h"
#include "match/effects/pool_assets.h"
#include "match/support/drawn_level.h"
#include "runtime/anim/mesh_renderer.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;

namespace {

constexpr int kFps = 60;
void StepSeconds(float s) { rt::Engine::Steps(static_cast<int>(s * kFps + 0.5f)); }

bool Lent(Object* o) { return o->Get<KXRecycler>()->State() == RecycleState::InUse; }

class Decor : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::UseGameLooks();
  }
};

}  // namespace

TEST_F(Decor, AShiningPictureTurnsAFullTurnPerDurationAndKeepsTurning) {
  struct Case {
    bool clockwise;
    float sign;
  };
  for (const Case c : {Case{true, -1}, Case{false, 1}}) {
    SCOPED_TRACE(c.clockwise);
    Object* picture = Object::Create("Image");
    picture->SetLocalEuler({0, 0, 33});
    picture->SetActive(false);
    auto* shining = picture->Add<Shining>();
    shining->duration = 2;
    shining->isClockwise = c.clockwise;
    picture->SetActive(true);
    EXPECT_FLOAT_EQ(picture->LocalEuler().z, 0) << "starts from no turn";
    StepSeconds(0.5f);
    EXPECT_NEAR(picture->LocalEuler().z, c.sign * 90, 1.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(picture->LocalEuler().z, c.sign * 270, 1.0f);
    StepSeconds(1.0f);  // one loop later it is turning through its second turn
    EXPECT_NEAR(picture->LocalEuler().z, c.sign * 90, 1.0f);
    shining->SetEnabled(false);
    const float stopped = picture->LocalEuler().z;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(picture->LocalEuler().z, stopped) << "disabled, it stops where it is";
  }
}

TEST_F(Decor, APraiseWordBouncesInAndGivesItsBannerBack) {
  auto* first = KXPool::GetItem<WordEffect>("WordEffect");
  ASSERT_NE(first, nullptr);
  first->ShowWord(WORD_TYPE::CRAZY);
  auto* second = KXPool::GetItem<WordEffect>("WordEffect");
  second->ShowWord(WORD_TYPE::GOOD);
  ASSERT_NE(first, second) << "two banners at once are two objects";
  rt::SpriteRenderer* word = first->image.Get();
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->Sprite(), "crazy");
  EXPECT_EQ(second->image->Sprite(), "good");
  EXPECT_FALSE(first->lollipop->ActiveSelf());
  StepSeconds(0.8f);
  EXPECT_NEAR(word->Obj().LocalScale().x, 1.1f, 0.01f);
  StepSeconds(0.45f);
  EXPECT_TRUE(Lent(&first->Obj()));
  EXPECT_FLOAT_EQ(word->GetColor().a, 1);
  StepSeconds(0.25f);
  EXPECT_FALSE(Lent(&first->Obj())) << "given back when its show ends";
  EXPECT_FALSE(Lent(&second->Obj()));
  EXPECT_NEAR(first->Obj().LocalPosition().y, 4.5f, 0.01f);
  // Lent again, it starts opaque at its parent's origin.
  Step();
  auto* again = KXPool::GetItem<WordEffect>("WordEffect");
  EXPECT_EQ(again->Obj().LocalPosition(), glm::vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(again->image->GetColor().a, 1);
}

TEST_F(Decor, BonusTimesLollipopBannerIsGivenBackOnceTheLollipopHides) {
  auto* banner = KXPool::GetItem<WordEffect>("WordEffect");
  ASSERT_NE(banner, nullptr);
  banner->StartTask(banner->CoShowEffectLollipop({0, 0, 0}));
  EXPECT_TRUE(banner->lollipop->ActiveSelf());
  EXPECT_TRUE(banner->isAvailableSkip);
  banner->OnClickSkipArea();  // a tap clears the flag only
  EXPECT_FALSE(banner->isAvailableSkip);
  StepSeconds(2.6f);
  EXPECT_TRUE(banner->lollipop->ActiveSelf());
  EXPECT_TRUE(Lent(&banner->Obj()));
  StepSeconds(0.2f);
  EXPECT_FALSE(banner->lollipop->ActiveSelf());
  EXPECT_FALSE(Lent(&banner->Obj())) << "the banner stayed lent after the lollipop";
  EXPECT_FALSE(banner->Obj().ActiveSelf()) << "and active, skip area and all";
}

TEST_F(Decor, TheDashedOutlineBuildsOneRibbonSizedByTheCellAndCrawls) {
  Object* outline = Object::Create("Outline");
  auto* renderer = outline->Add<rt::MeshRenderer>();
  auto* bound = outline->Add<DashBound>();
  // One cell: the ribbon is centred on the cell's edge, so it reaches half its width (15 % of a
  // cell) beyond it, a little less where its rounded corners (7 %) cut across; every size follows
  // the cell.
  float oneCell = 0;
  for (const float cell : {1.0f, 2.0f}) {
    SCOPED_TRACE(cell);
    bound->blockScale = cell;
    bound->SetBlockPositions({Point(0, 0), Point(3, 3)});
    bound->SetBlockPositions({Point(1, 1)});  // a second build replaces the first
    const rt::Bounds b = renderer->LocalBounds();
    EXPECT_NEAR(b.size.x, cell * 1.15f, cell * 0.01f);
    EXPECT_NEAR(b.center.x, cell, 1e-3f);
    EXPECT_EQ(renderer->Vertices().size(), bound->Mesh().vertices.size());
    if (cell == 1.0f)
      oneCell = b.size.x;
    else
      EXPECT_NEAR(b.size.x, 2 * oneCell, 1e-4f);
  }
  bound->SetRect({0, 0, 4, 2});
  EXPECT_NEAR(renderer->LocalBounds().size.y, 2 + 0.3f, 0.02f);
  EXPECT_EQ(renderer->UvScroll(), glm::vec2(0, 0));
  bound->AnimateTex();
  bound->AnimateTex();
  EXPECT_EQ(renderer->UvScroll(), glm::vec2(-1, 0)) << "one pattern repeat a second";
  outline->SetActive(false);
  EXPECT_EQ(renderer->UvScroll(), glm::vec2(0, 0));

  Object* bare = Object::Create("Bare");
  test::ExpectErrors errors;
  bare->Add<DashBound>()->SetBlockPositions({Point(0, 0)});
  EXPECT_TRUE(errors.Saw("no mesh renderer"));
}

TEST_F(Decor, AParticlePlayerGivesItselfBackWhenItsLongestSystemIsDone) {
  test::PoolAssets assets;
  assets.Write(
      "templates/pool/sparks.yaml",
      "object:\n  name: Sparks\n  components:\n    - {type: ParticlePlayer, particleSystems: [/A, /B]}\n"
      "  children:\n"
      "    - {name: A, components: [{type: ParticleSystem, duration: 0.5, startLifetime: 0.5}]}\n"
      "    - {name: B, components: [{type: ParticleSystem, duration: 1, startLifetime: [0.2, 0.75]}]}\n");
  assets.Write("templates/pool/nothing.yaml",
               "object:\n  name: Nothing\n  components:\n    - {type: ParticlePlayer}\n");
  auto* player = KXPool::GetItem<ParticlePlayer>("Sparks");
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->Play(), 1.75f);
  StepSeconds(1.65f);
  EXPECT_TRUE(Lent(&player->Obj()));
  StepSeconds(0.2f);
  EXPECT_FALSE(Lent(&player->Obj()));
  auto* empty = KXPool::GetItem<ParticlePlayer>("Nothing");
  EXPECT_FLOAT_EQ(empty->Play(), 0);
  Step();
  EXPECT_FALSE(Lent(&empty->Obj())) << "no systems: back on the next frame";
}

class LinePop : public test::DrawnLevelTest {};

TEST_F(LinePop, ThePictureLinePopPutsItsStickBackAndIsGivenBackOnceHidden) {
  test::Level level{"r g b"};
  level.Start();
  auto* manager = Object::Create("Effects")->Add<EffectManager>();
  Board& cell = level.At(0, 0);
  manager->NewShowLinePopEffect(cell, {5, 5, 0}, 3, QRV_DIRECTION::UP, 0.8f);
  std::vector<Object*> pops = KXPool::GetUsingItems("PuzzlePopLine");
  ASSERT_EQ(pops.size(), 1u);
  Object* pop = pops[0];
  Object& stick = pop->Get<DefaultEffect>()->spriteRenderer->Obj();
  const glm::vec3 rest = stick.LocalPosition();
  EXPECT_FLOAT_EQ(pop->Euler().z, 270);
  StepSeconds(0.4f);
  EXPECT_LT(stick.LocalPosition().x, rest.x) << "the stick slides along the line";
  StepSeconds(0.5f);
  EXPECT_EQ(stick.LocalPosition(), rest) << "the stick is put back for the next lending";
  EXPECT_FALSE(pop->ActiveSelf());
  EXPECT_FALSE(Lent(pop)) << "the hidden pop stayed lent";

  // Given back and lent to someone else before its slide ends, the first pop's end lets the new
  // lending be.
  Step();
  manager->NewShowLinePopEffect(cell, {5, 5, 0}, 3, QRV_DIRECTION::LEFT, 0.8f);
  ASSERT_TRUE(Lent(pop));
  KXPool::Abandon(pop);
  Step();
  manager->ShowEffect({0, 0, 0}, "PuzzlePopLine", 5);
  ASSERT_TRUE(Lent(pop));
  StepSeconds(1.0f);
  EXPECT_TRUE(Lent(pop));
  EXPECT_TRUE(pop->ActiveSelf());
  Object::Destroy(&manager->Obj());
}
