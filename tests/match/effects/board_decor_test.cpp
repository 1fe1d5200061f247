// The board's decorations and the pooled effects that give themselves back: the rainbow's turning
// picture, the praise banner and bonus time's lollipop, the dashed outline, the picture line pop
// and its picture's flight to the goal icon, and the particle player.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/effects/board_decor.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_manager.h"
#include "match/effects/particle_player.h"
#include "match/effects/pool_assets.h"
#include "match/elements/element_views.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/play_hooks.h"
#include "match/support/drawn_level.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/anim/particle_system.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;

namespace {

constexpr int kFps = 60;
void StepSeconds(float s) { rt::Engine::Steps(static_cast<int>(s * kFps + 0.5f)); }

// Needs an object that carries a KXRecycler, whose state tells whether the pool still counts the
// object as lent out.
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
    // The sign of the z angle while turning: clockwise runs to negative degrees.
    float sign;
  };
  for (const Case c : {Case{true, -1}, Case{false, 1}}) {
    SCOPED_TRACE(c.clockwise);
    Object* picture = Object::Create("Image");
    picture->SetLocalEuler({0, 0, 33});
    // Switched off while the fields are set, so the turn starts with the duration and direction
    // chosen here. The 33 degrees set above must be gone once it is shown.
    picture->SetActive(false);
    auto* shining = picture->Add<Shining>();
    shining->duration = 2;
    shining->isClockwise = c.clockwise;
    picture->SetActive(true);
    EXPECT_FLOAT_EQ(picture->LocalEuler().z, 0) << "starts from no turn";
    // A full turn in 2 s is 180 degrees a second: 0.5 s gives 90, 1.5 s gives 270, and 2.5 s is
    // one whole turn and 90 again. The angles keep their sign and are compared without wrapping.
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
  // The checks fall 0.8, 1.25 and 1.5 s after the show began: the word is slightly oversized at
  // the first, still opaque and lent at the second, and its banner is back in the pool at the
  // third.
  StepSeconds(0.8f);
  EXPECT_NEAR(word->Obj().LocalScale().x, 1.1f, 0.01f);
  StepSeconds(0.45f);
  EXPECT_TRUE(Lent(&first->Obj()));
  EXPECT_FLOAT_EQ(word->GetColor().a, 1);
  StepSeconds(0.25f);
  EXPECT_FALSE(Lent(&first->Obj())) << "given back when its show ends";
  EXPECT_FALSE(Lent(&second->Obj()));
  // Giving the banner back leaves it where its show ended. The next lending is what moves it to
  // its parent's origin.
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
  // The task runs up to its first wait inside StartTask, which is why the lollipop is expected to
  // be active before any frame has passed.
  banner->StartTask(banner->CoShowEffectLollipop({0, 0, 0}));
  EXPECT_TRUE(banner->lollipop->ActiveSelf());
  EXPECT_TRUE(banner->isAvailableSkip);
  banner->OnClickSkipArea();  // a tap clears the flag only
  EXPECT_FALSE(banner->isAvailableSkip);
  // Clearing the flag does not shorten the show: the lollipop is still up at 2.6 s and gone by 2.8
  // s.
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
  // DashBound writes its mesh into a renderer on the same object, so one has to be there before
  // positions are set. The bare object at the end shows what happens without it.
  auto* renderer = outline->Add<rt::MeshRenderer>();
  auto* bound = outline->Add<DashBound>();
  // One cell: the ribbon is centred on the cell's edge, so it reaches half its width (15 % of a
  // cell) beyond it, a little less where its rounded corners (7 %) cut across; every size follows
  // the cell.
  float oneCell = 0;
  for (const float cell : {1.0f, 2.0f}) {
    SCOPED_TRACE(cell);
    bound->blockScale = cell;
    // These two cells lie far apart, so if they survived the second build the bounds would be
    // about 4.15 cells wide instead of 1.15.
    bound->SetBlockPositions({Point(0, 0), Point(3, 3)});
    bound->SetBlockPositions({Point(1, 1)});  // a second build replaces the first
    const rt::Bounds b = renderer->LocalBounds();
    EXPECT_NEAR(b.size.x, cell * 1.15f, cell * 0.01f);
    // Cell (1, 1) is centred at one cell size from the origin, so the centre moves from 1 to 2
    // when the size doubles.
    EXPECT_NEAR(b.center.x, cell, 1e-3f);
    EXPECT_EQ(renderer->Vertices().size(), bound->Mesh().vertices.size());
    // The first pass stores its width and the second compares against it, so size 1 has to come
    // first in the list.
    if (cell == 1.0f)
      oneCell = b.size.x;
    else
      EXPECT_NEAR(b.size.x, 2 * oneCell, 1e-4f);
  }
  // The rectangle is given in plain units, not cells: its height stays 2 although the cell size is
  // still 2 from the loop. The ribbon is 15 % of that cell, 0.3 wide, and half of it lies outside
  // each edge, which adds 0.3 in all.
  bound->SetRect({0, 0, 4, 2});
  EXPECT_NEAR(renderer->LocalBounds().size.y, 2 + 0.3f, 0.02f);
  EXPECT_EQ(renderer->UvScroll(), glm::vec2(0, 0));
  bound->AnimateTex();
  // A second call must not add to the first: the scroll stays at one repeat a second and does not
  // become two.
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
  // The paths start at the template's root, so /A and /B name its two children. A lifetime given
  // as a pair is a range from least to greatest.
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
  // Each system needs its duration plus its longest lifetime: A takes 0.5 + 0.5 = 1 s and B takes
  // 1 + 0.75 = 1.75 s. The longer one decides, so the player is still lent at 1.65 s and back by
  // 1.85 s.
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

TEST_F(Decor, AParticlePlayerPutsTheSystemsOfBothListsOnTheEffectLayer) {
  test::PoolAssets assets;
  assets.Write("templates/pool/glitter.yaml",
               "object:\n  name: Glitter\n  components:\n"
               "    - {type: ParticlePlayer, particleSystems: [/A], subParticleSystems: [/B]}\n"
               "  children:\n"
               "    - {name: A, components: [{type: ParticleSystem}]}\n"
               "    - {name: B, components: [{type: ParticleSystem}]}\n"
               "    - {name: C, components: [{type: ParticleSystem}]}\n"
               "    - {name: D, components: [{type: ParticleSystem, sortingLayer: Particle}]}\n");
  // Play is not called here: the layers must already be set when the pool hands the player out.
  auto* player = KXPool::GetItem<ParticlePlayer>("Glitter");
  ASSERT_NE(player, nullptr);
  auto layer = [&](const char* child) {
    return player->Obj().Find(child)->Get<rt::ParticleSystem>()->SortingLayer();
  };
  EXPECT_EQ(layer("A"), "Particle");
  EXPECT_EQ(layer("B"), "Particle") << "only re-layered, but re-layered";
  EXPECT_EQ(layer("C"), "Default") << "a system of neither list is left alone";
  EXPECT_EQ(layer("D"), "Particle") << "the layer is a template field";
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
  // Read before any frame passes, while the stick has not moved yet, so it can serve as the rest
  // position to compare with later.
  const glm::vec3 rest = stick.LocalPosition();
  // The stick slides towards its own negative x, which points left when unturned. A turn of 270
  // degrees makes that direction point up.
  EXPECT_FLOAT_EQ(pop->Euler().z, 270);
  // The slide was given 0.8 s, so this looks at its middle, and the next wait ends 0.1 s after it.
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
  // The rest of the test needs the pool to hand out this same object again, here and after
  // Abandon. With a different object the last two checks would say nothing about the old slide.
  ASSERT_TRUE(Lent(pop));
  KXPool::Abandon(pop);
  Step();
  manager->ShowEffect({0, 0, 0}, "PuzzlePopLine", 5);
  ASSERT_TRUE(Lent(pop));
  // Long enough to pass the 0.8 s that the abandoned slide would have taken, so a late ending
  // would show by now.
  StepSeconds(1.0f);
  EXPECT_TRUE(Lent(pop));
  EXPECT_TRUE(pop->ActiveSelf());
  Object::Destroy(&manager->Obj());
}

namespace {

/// A line picture (turned 180: it fires to the right) under the middle row of a 5 x 5 board, found
/// once that row is uncovered.
struct CoveredLinePicture {
  // The plus marks the covered cells, which fill the middle row, y = 2. Uncover clears that same
  // row.
  test::Level level{"g b y g b", "y g b y g", "b+ y+ g+ b+ y+", "g b y g b", "y g b y g"};
  Board* anchor = nullptr;

  /// Where the picture's line ends: the last cell of the grid to the right of the picture.
  glm::vec3 LineEnd() { return level.At(8, 2).Position(); }

  CoveredLinePicture() {
    // The index counts row by row over a grid nine cells wide, so 19 is 2 * 9 + 1, the cell (1, 2)
    // that Uncover takes as the anchor.
    level.data.puzzleInfos =
        std::vector<std::string>{R"({"ImageType":"PUZZLE_BOMB2x1","Rotate":180,"CellIndex":19})"};
    level.data.isClearPuzzleGame = true;
  }
  /// Starts the level with the picture still covered, makes the effects, then uncovers the
  /// picture: the line pop begins.
  Object* Uncover() {
    level.Settle();
    Object::Create("Effects")->Add<EffectManager>();
    Object::Create("Goals")->Add<MissionCollectManager>();
    level.Step();
    anchor = &level.At(1, 2);
    // The covers are taken off directly, without playing any matches. All five cells of the row
    // are cleared, since the picture is found once the row is open.
    for (int x = 0; x < 5; ++x) {
      level.At(x, 2).SetShadedDurability(-1);
      level.At(x, 2).IsNeedDropCheck = true;
    }
    // Stops at the first frame that has a pop, so the caller sees the pop from its start. After
    // 120 frames without one it gives up and returns null, which is why the callers assert the
    // result.
    for (int frame = 0; frame < 120 && KXPool::GetUsingItems("PuzzlePopLine").empty(); ++frame) level.Step();
    std::vector<Object*> pops = KXPool::GetUsingItems("PuzzlePopLine");
    return pops.empty() ? nullptr : pops[0];
  }
};

}  // namespace

TEST_F(LinePop, TheFoundPictureFliesIntoTheOverlayToItsGoalIconAtHalfSizeThenHides) {
  CoveredLinePicture board;
  // The overlay camera sees the board 100 units to the right; its goal icon stands at (120, 9).
  static constexpr glm::vec3 kShift{100, 0, 0}, kGoal{120, 9, 4};
  MatchHooks& hooks = MatchHooks::Instance();
  // Both constants are static, so the lambdas can use them without capturing anything. The hooks
  // are set before Uncover, ahead of the pop that leads to the flight.
  hooks.boardToOverlay = [](glm::vec3 world) { return world + kShift; };
  hooks.goalIconPosition = [] { return std::optional<glm::vec3>(kGoal); };
  Object* pop = board.Uncover();
  ASSERT_TRUE(pop) << "the uncovered line picture pops";
  ASSERT_TRUE(board.anchor->PuzzleView());
  Object& picture = *board.anchor->PuzzleView().Get();
  auto* puzzle = picture.Get<Puzzle>();
  ASSERT_TRUE(puzzle && !puzzle->pops.empty());
  // The scale and the line's end are noted before the pop finishes, because the flight then moves
  // and shrinks the picture.
  const glm::vec3 scale = picture.LocalScale();
  const glm::vec3 lineEnd = board.LineEnd();

  while (Lent(pop)) board.level.Step();
  EXPECT_TRUE(picture.ActiveSelf()) << "shown where the line ended, then flying";
  EXPECT_TRUE(puzzle->pops[0]->ActiveSelf()) << "the picture's found pop plays (MissionTopActionRot)";
  EXPECT_FLOAT_EQ(picture.Position().z, -67);
  EXPECT_NEAR(picture.Position().x, lineEnd.x + kShift.x, 0.5f) << "the flight starts in overlay space";

  StepSeconds(0.7f);
  EXPECT_NEAR(picture.Position().x, kGoal.x, 1e-3);
  EXPECT_NEAR(picture.Position().y, kGoal.y, 1e-3);
  // The depth is the same at the start and the end of the flight. The icon's own z of 4 is not
  // taken over, while its x and y are.
  EXPECT_FLOAT_EQ(picture.Position().z, -67);
  EXPECT_NEAR(picture.LocalScale().x, scale.x * 0.5f, 1e-4);
  EXPECT_NEAR(picture.LocalScale().y, scale.y * 0.5f, 1e-4);
  EXPECT_FALSE(picture.ActiveSelf()) << "hidden at the goal icon";
  EXPECT_EQ(board.level.GM().PuzzleCount, 0);
}

TEST_F(LinePop, WithoutAPlayScreenTheFoundPictureHidesWhereItsLineEnded) {
  // Neither hook is set in this test, so the picture gets no overlay position and no goal to fly
  // to. It therefore has to hide as soon as the pop is given back, with no flight in between.
  CoveredLinePicture board;
  Object* pop = board.Uncover();
  ASSERT_TRUE(pop);
  ASSERT_TRUE(board.anchor->PuzzleView());
  Object& picture = *board.anchor->PuzzleView().Get();
  const glm::vec3 lineEnd = board.LineEnd();
  while (Lent(pop)) board.level.Step();
  EXPECT_FALSE(picture.ActiveSelf()) << "counted and with no goal icon to fly to";
  EXPECT_NEAR(picture.Position().x, lineEnd.x, 1e-3) << "nothing moved it into an overlay";
  board.level.Settle();
  EXPECT_EQ(board.level.GM().PuzzleCount, 0);
}
