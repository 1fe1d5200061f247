// The booster-effect absorber: every power stops at it, and its spawn counting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/engine/mission.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/power_fixture.h"

namespace {

using test::Level;

constexpr int32_t kSide = 7;

class Absorber : public test::PowerTest {};

struct StopRow {
  const char* name;
  std::vector<std::pair<Point, std::string>> tokens;  ///< on a 7 x 7 board of plain pieces
  Point from, to;  ///< fired at `from` when both are the same, else dragged
  std::vector<std::string> destroyed;
  /// Cells given an under layer and made the level's goal, where a 2 x 2 flight lands.
  std::vector<Point> goalCells = {};
  /// A drawing of its own instead of the plain board.
  std::vector<std::string> board = {};
};

}  // namespace

TEST_F(Absorber, StopsEveryPowerThatReachesIt) {
  const std::vector<StopRow> rows{
      {"a horizontal line ends at it; the other half runs on",
       {{{3, 3}, "Hy"}, {{1, 3}, "A"}},
       {3, 3},
       {3, 3},
       {".......", ".......", ".......", ".xxxxxx", ".......", ".......", "......."}},
      {"a vertical line ends at it",
       {{{3, 3}, "Vy"}, {{3, 5}, "A"}},
       {3, 3},
       {3, 3},
       {".......", "...x...", "...x...", "...x...", "...x...", "...x...", "...x..."}},
      {"an X piece's diagonal ends at it",
       {{{3, 3}, "Xy"}, {{5, 5}, "A"}},
       {3, 3},
       {3, 3},
       {"x......", ".x...x.", "..x.x..", "...x...", "..x.x..", ".x...x.", "x.....x"}},
      // The blast walks its diamond row by row from the lowest: the absorber below the bomb ends
      // it after the cell two below and the cell below-left, sparing the rest, in list order.
      {"a bomb stops at it in list order",
       {{{3, 3}, "By"}, {{3, 2}, "A"}},
       {3, 3},
       {3, 3},
       {".......", ".......", ".......", "...x...", "..xx...", "...x...", "......."}},
      {"the line X power's row ends at it",
       {{{2, 3}, "Hy"}, {{3, 3}, "Xp"}, {{5, 3}, "A"}},
       {2, 3},
       {3, 3},
       {"x..x..x", ".x.x.x.", "..xxx..", "xx..xx.", "..xxx..", ".x.x.x.", "x..x..x"}},
      {"a line cake's line ends at it",
       {{{3, 3}, "Lr3"}, {{5, 3}, "A"}},
       {3, 3},
       {3, 3},
       {".......", ".......", ".......", "...xxx.", ".......", ".......", "......."}},
      // The flight lands on the goal cell (5, 5) and fires the carried row there.
      {"a 2 x 2 piece's carried line ends at it",
       {{{2, 3}, "Hy"}, {{3, 3}, "Tp"}, {{3, 5}, "A"}},
       {2, 3},
       {3, 3},
       {".......", "...xxxx", ".......", "..xx...", ".......", ".......", "......."},
       {{5, 5}}},
      // The rainbow takes only matchable pieces, so it leaves an absorber of its colour alone.
  };
  for (const StopRow& row : rows) {
    SCOPED_TRACE(row.name);
    KXPool::Clear();
    Level level{"r"};
    std::vector<std::pair<Point, std::string>> tokens = row.tokens;
    for (Point pt : row.goalCells) tokens.push_back({pt, std::string(1, "rgb"[(pt.X + 2 * pt.Y) % 3]) + "+"});
    level.Draw(row.board.empty() ? test::Plain(kSide, kSide, tokens) : row.board);
    level.Start();
    if (!row.goalCells.empty()) Mission::missionInfoList = {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)};
    const test::Wave wave =
        row.from == row.to ? test::Fire(level, row.from) : test::Drag(level, row.from, row.to);
    Mission::missionInfoList.clear();
    EXPECT_EQ(wave.Mask(level.width, level.height), row.destroyed);
    level.Settle();
  }
}

TEST_F(Absorber, TheRainbowTakesOnlyMatchablePiecesAndLeavesOneOfItsColour) {
  // Absorbers are red (colour 0) but not matchable; the rainbow with a red piece clears the reds.
  Level level{"g A r g",  //
              "r R A b",  //
              "g A r g",  //
              "o o b o"};
  level.Settle();
  std::vector<test::Destroyed> destroyed;
  auto seen = QRVRelay::OnPieceDestroy.Subscribe([&](GamePiece* gp, PieceDefinition* hitPD) {
    destroyed.push_back({gp->Owner()->PT(), 0.0, gp->PD()->ClassName(), hitPD ? hitPD->ClassName() : ""});
  });
  level.Swap({1, 2}, {0, 2}).Settle();
  seen.Reset();
  std::vector<Point> byRainbow;
  for (const test::Destroyed& d : destroyed) {
    EXPECT_NE(d.kind, "BoosterEffectAbsorberPiece") << d.pt.ToString();
    if (d.hitKind == "SpecialFive") byRainbow.push_back(d.pt);
  }
  EXPECT_NE(std::find(byRainbow.begin(), byRainbow.end(), Point{2, 3}), byRainbow.end());
  EXPECT_NE(std::find(byRainbow.begin(), byRainbow.end(), Point{2, 1}), byRainbow.end());
  EXPECT_EQ(level.Count<BoosterEffectAbsorberPiece>(), 3);
}

TEST_F(Absorber, SpawnsByMoveIntervalWithinItsLimitsAndNotAfterADestroy) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide));
  level.data.effectAbsorberEnable = true;
  level.data.effectAbsorberGenerateInterval = 2;
  level.data.effectAbsorberMinNumber = 1;
  level.data.effectAbsorberMaxNumber = 3;
  level.data.effectAbsorberGenerateCount = 1;
  level.Settle();
  auto* absorber = level.GM().GetPieceType<BoosterEffectAbsorberPiece>();
  ASSERT_NE(absorber, nullptr);
  EXPECT_EQ(absorber->spawnableCount, 1);

  // Below the interval: no spawn.
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(absorber->GetSpawnableDefinition({0, 6}), nullptr);
  QRVRelay::FireOnPlayerMove();
  // Fewer than the minimum on the board: they come whatever the spawn count says.
  ASSERT_EQ(Block::TotalCount_BoosterEffectAbsorber, 0);
  EXPECT_EQ(absorber->GetSpawnableDefinition({0, 6}), absorber);
  EXPECT_EQ(absorber->GetSpawnableDefinition({1, 6}), absorber);
  EXPECT_TRUE(absorber->spawned);
  // The next stable board starts the move count again.
  QRVRelay::FireOnBoardStable();
  EXPECT_EQ(absorber->moveForSpiralSnow, 0);
  EXPECT_FALSE(absorber->spawned);

  // Once one was destroyed, none spawns until the board is stable again.
  QRVRelay::FireOnPlayerMove();
  QRVRelay::FireOnPlayerMove();
  BoosterEffectAbsorberPiece::DestroyedThisTurn = true;
  EXPECT_EQ(absorber->GetSpawnableDefinition({0, 6}), nullptr);
  QRVRelay::FireOnBoardStable();
  EXPECT_FALSE(BoosterEffectAbsorberPiece::DestroyedThisTurn);
  EXPECT_EQ(absorber->GetSpawnableDefinition({0, 6}), absorber);
}

TEST_F(Absorber, AtTheMaximumMovesAreNotCountedAndNoneSpawns) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide, {{{0, 0}, "A"}, {{6, 0}, "A"}}));
  level.data.effectAbsorberEnable = true;
  level.data.effectAbsorberGenerateInterval = 0;
  level.data.effectAbsorberMaxNumber = 2;
  level.Settle();
  auto* absorber = level.GM().GetPieceType<BoosterEffectAbsorberPiece>();
  ASSERT_EQ(Block::TotalCount_BoosterEffectAbsorber, 2);
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(absorber->moveForSpiralSnow, 0);
  EXPECT_EQ(absorber->GetSpawnableDefinition({3, 6}), nullptr);
}

TEST_F(Absorber, AMatchThatDestroysOneBlocksSpawnsUntilTheBoardIsStable) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide, {{{3, 3}, "Hy"}, {{5, 3}, "A"}}));
  level.Settle();
  test::Fire(level, {3, 3});
  EXPECT_TRUE(BoosterEffectAbsorberPiece::DestroyedThisTurn);
  level.Settle();
  EXPECT_FALSE(BoosterEffectAbsorberPiece::DestroyedThisTurn);
}
