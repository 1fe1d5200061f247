// The hero's jumps along the path: onto a piece, into an empty cell, against snow, and nowhere.
#include <gtest/gtest.h>

#include <vector>

#include "app/pool/kx_pool.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/power_fixture.h"

namespace {

using test::Level;

constexpr int32_t kSide = 7;
/// The snow panel's code in the default panel table.
constexpr int32_t kSnowCode = 6;

class HeroJumps : public test::PowerTest {};

void PathLevel(Level& level, int32_t goalX) {
  level.Draw(test::Plain(kSide, kSide, {{{0, 3}, "Pb"}}));
  std::vector<Point> path;
  for (int32_t x = 0; x <= goalX; ++x) path.push_back({x, 3});
  level.Path(path);
  level.data.PawCreateSpawnCount = 0;
}

size_t Entry(Point pt) { return static_cast<size_t>((8 - pt.Y) * 9 + pt.X); }

bool HeroAt(Level& level, Point pt) { return level.At(pt).PD() && level.At(pt).PD()->Is<PenguinPiece>(); }

/// Asks for one jump the way a landed paw does and lets it play out.
void Jump(Level& level) {
  level.GM().CallNextPawsMovePump();
  level.Step(3);
  level.Settle();
}

}  // namespace

TEST_F(HeroJumps, HopsOntoTheNextCellAndThePieceThereTakesItsPlace) {
  Level level{"r"};
  PathLevel(level, 3);
  level.Settle();
  GameManager& gm = level.GM();
  const PieceDefinition* there = level.At(1, 3).PD();
  gm.isMoveActionCall = true;
  Jump(level);
  EXPECT_EQ(gm.currentpawspos, 1);
  EXPECT_TRUE(HeroAt(level, {1, 3}));
  EXPECT_EQ(level.At(0, 3).PD(), there);
  EXPECT_EQ(gm.penguinJumpPump->jumpCount, 0);
}

TEST_F(HeroJumps, BouncesOffSnowWhichLosesALifeAndHopsOnceTheSnowIsGone) {
  Level level{"r"};
  PathLevel(level, 3);
  (*level.data.panels)[Entry({1, 3})] = kSnowCode;
  level.data.strengths = std::vector<int32_t>(81, 0);
  (*level.data.strengths)[Entry({1, 3})] = 2;  // two lives
  level.Settle();
  GameManager& gm = level.GM();
  ASSERT_TRUE(level.At(1, 3).PND()->Is<SnowPanel>());
  const int32_t lives = level.At(1, 3).Panel()->Durability();
  gm.isMoveActionCall = true;
  Jump(level);
  EXPECT_EQ(gm.currentpawspos, 0);
  EXPECT_TRUE(HeroAt(level, {0, 3}));
  EXPECT_EQ(gm.CallJumpCnt, 0) << "the request is used up";
  ASSERT_TRUE(level.At(1, 3).PND()->Is<SnowPanel>());
  EXPECT_EQ(level.At(1, 3).Panel()->Durability(), lives - 1);
  gm.isMoveActionCall = true;
  Jump(level);
  EXPECT_FALSE(level.At(1, 3).PND()->Is<SnowPanel>()) << "the last life is gone";
  gm.isMoveActionCall = true;
  Jump(level);
  EXPECT_EQ(gm.currentpawspos, 1);
}

TEST_F(HeroJumps, HopsIntoAnEmptyCellOrOnlyBouncesWhenItCannotTakeThePlace) {
  struct Row {
    const char* name;
    bool hole;  ///< the next cell is a hole rather than an empty floor cell
    int32_t pos;
  };
  for (Row row : {Row{"an empty floor cell", false, 1}, Row{"a hole", true, 0}}) {
    // Each board's path views come from a pool of their own.
    KXPool::Clear();
    Level level{"r"};
    PathLevel(level, 3);
    level.Settle();
    GameManager& gm = level.GM();
    Board& next = level.At(1, 3);
    next.RemovePiece(true, 0.0f);
    if (row.hole) next.ResetPanel(gm.GetPanelType<EmptyPanel>(), 0, nullptr, -1);
    // Keep the refill away for the jump: the cell waits for the hero.
    gm.isMoveActionCall = true;
    gm.CallNextPawsMovePump();
    level.Step(2);
    level.Settle();
    EXPECT_EQ(gm.currentpawspos, row.pos) << row.name;
    EXPECT_EQ(gm.CallJumpCnt, 0) << row.name;
    EXPECT_TRUE(HeroAt(level, {row.pos, 3})) << row.name;
    if (!row.hole) EXPECT_TRUE(level.At(0, 3).IsFilled()) << "the cell the hero left is refilled";
  }
}

TEST_F(HeroJumps, TheStepDoesNothingWithoutANextPathCell) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide));
  level.Settle();
  GameManager& gm = level.GM();
  gm.penguinJumpPump->Next();  // a level without a path, as the tester's key may ask
  EXPECT_EQ(gm.currentpawspos, 0);

  KXPool::Clear();
  Level paths{"r"};
  PathLevel(paths, 1);
  paths.Settle();
  GameManager& pgm = paths.GM();
  pgm.currentpawspos = 1;  // on the goal
  pgm.penguinJumpPump->Next();
  paths.Settle();
  EXPECT_EQ(pgm.currentpawspos, 1);
  EXPECT_EQ(pgm.penguinJumpPump->jumpCount, 0);
}

TEST_F(HeroJumps, ReachingTheGoalWinsTheLevel) {
  Level level{"r"};
  PathLevel(level, 1);
  level.data.isClearNormalBlockGame = false;
  level.Settle();
  GameManager& gm = level.GM();
  ASSERT_FALSE(gm.IsClearedLevel(level.data));
  gm.isMoveActionCall = true;
  gm.CallNextPawsMovePump();
  level.Step(60);
  EXPECT_EQ(gm.currentpawspos, 1);
  EXPECT_TRUE(gm.IsClearedLevel(level.data));
}

TEST_F(HeroJumps, AHeroWithoutAViewStaysAndLeavesNoJumpUnderWay) {
  Level level{"r"};
  PathLevel(level, 3);
  level.Settle();
  GameManager& gm = level.GM();
  level.At(0, 3).Piece()->SetGO({});
  gm.penguinJumpPump->Next();
  level.Step(3);
  EXPECT_EQ(gm.penguinJumpPump->jumpCount, 0);
  EXPECT_EQ(gm.currentpawspos, 0);
  EXPECT_TRUE(HeroAt(level, {0, 3}));
}

TEST_F(HeroJumps, TheHerosBubbleGoesBackWithItsView) {
  Level level{"r"};
  PathLevel(level, 3);
  ShowEffects(level);
  level.Settle();
  const auto bubbles = [] { return Lent("MurloBubble").size(); };
  ASSERT_EQ(bubbles(), 1u) << "the hero breathes its bubble";
  GamePiece::Abandon(level.At(0, 3).Piece()->GO());
  EXPECT_EQ(bubbles(), 0u);
}
