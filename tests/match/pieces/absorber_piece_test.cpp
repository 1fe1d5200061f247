// The booster-effect absorber: every power stops at it, and its spawn counting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/power_fixture.h"

namespace {

using test::Level;

constexpr int32_t kSide = 7;

class Absorber : public test::PowerTest {};

struct StopRow {
  const char* name;
  std::vector<std::pair<Point, std::string>> tokens;
  Point from, to;  ///< fired at `from` when both are the same, else dragged
  std::vector<std::string> destroyed;
  const char* pending = nullptr;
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
      {"the rainbow's hits", {}, {}, {}, {}, "the rainbow combinations are still to be built"},
      {"a 2 x 2 piece's carried line", {}, {}, {}, {}, "the 2 x 2 piece's flight is still to be built"},
      {"a line cake's line", {}, {}, {}, {}, "the line cake piece is still to be built"},
  };
  for (const StopRow& row : rows) {
    SCOPED_TRACE(row.name);
    KXPool::Clear();
    if (row.pending != nullptr) continue;
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, row.tokens));
    const test::Wave wave =
        row.from == row.to ? test::Fire(level, row.from) : test::Drag(level, row.from, row.to);
    EXPECT_EQ(wave.Mask(kSide, kSide), row.destroyed);
    level.Settle();
  }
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
