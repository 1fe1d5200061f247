// The time bomb: its counter falls with every move and loses the level at 0; its spawn counting.
#include <gtest/gtest.h>

#include <vector>

#include "match/board/block.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/elements/time_bomb_piece.h"
#include "match/engine/game_enums.h"
#include "match/support/drawn_level.h"

namespace {

using test::Level;

class TimeBombTest : public test::DrawnLevelTest {};

}  // namespace

TEST_F(TimeBombTest, AMoveThatRunsTheCounterOutLosesTheLevel) {
  // "@y1" is a yellow bomb with one move left, drawn in the top row at (2, 2).
  Level level{"g b @y1 p", "b p g b", "r r y r"};
  level.Settle();
  ASSERT_EQ(level.At(2, 2).Piece()->FallBackTime(), 1);
  // The swap makes r r r along the bottom. The bomb is not part of that line, so it is the counter
  // that ends the level.
  level.Swap({2, 0}, {3, 0}).Settle();
  EXPECT_EQ(level.GM().State(), QRV_GAMESTATE::OVER);
  EXPECT_EQ(level.GM().GameoverReason, GAMEOVER_REASON::TIMEBOMB);
}

TEST_F(TimeBombTest, ACounterWithMovesLeftFallsByOneAndPlayGoesOn) {
  Level level{"g b @y5 p", "b p g b", "r r y r"};
  level.Swap({2, 0}, {3, 0}).Settle();
  EXPECT_NE(level.GM().State(), QRV_GAMESTATE::OVER);
  int bombs = 0;
  // The bomb is looked up by kind because the line cleared beneath it can let it fall from its
  // drawn cell.
  for (const auto& gp : level.GM().GetPieces<TimeBombPiece>()) {
    ++bombs;
    EXPECT_EQ(gp->FallBackTime(), 4);
  }
  // Without this count the test would pass with no bomb left, since the loop body would never run.
  EXPECT_EQ(bombs, 1);
}

TEST_F(TimeBombTest, ABombStartsAtTheLevelDefaultWhenItsCellGivesNone) {
  // A drawn counter of 0 stands for "none given", so the level's default of 7 applies.
  Level level{"g b @y0 p"};
  level.data.defaultFallBackTime = 7;
  level.Settle();
  EXPECT_EQ(level.At(2, 0).Piece()->FallBackTime(), 7);
}

TEST_F(TimeBombTest, ADestroyedBombOnAShadedCellTakesAnUnderLayerLifeAndItsPoints) {
  Level level{"g b @y5+ p"};
  level.Settle();
  Board& cell = level.At(2, 0);
  ASSERT_EQ(cell.ShadedDurability(), 0);
  auto* kind = level.GM().GetPieceType<TimeBombPiece>();
  // The handler is called directly, so the returned score holds just the bomb's own points plus
  // those of the one under layer it takes, with no line or cascade mixed in.
  const int32_t score = kind->OnPieceDestroy(*cell.Piece(), false);
  EXPECT_EQ(score, kind->destroyScore + level.GM().backlayersScore);
  EXPECT_EQ(cell.ShadedDurability(), -1);
}

TEST_F(TimeBombTest, SpawnsFollowTheIntervalTheMaximumAndTheMinimum) {
  struct Row {
    const char* name;
    int32_t interval, minimum, maximum, perTurn;
    int32_t moves;      ///< player moves counted
    int32_t onBoard;    ///< bombs on the board (the views' live count)
    int32_t spentTurn;  ///< spawns already made this turn
    bool expected;
  };
  // Rows three and four differ only in the minimum: with one bomb on the board and the turn's
  // spawn used, a minimum of 2 still allows another. In the last row the maximum of 2 wins over a
  // minimum of 5. An interval of 0 needs no moves at all.
  const std::vector<Row> rows{
      {"four moves of five are not enough", 5, 0, 3, 1, 4, 0, 0, false},
      {"the fifth move opens a spawn", 5, 0, 3, 1, 5, 0, 0, true},
      {"the turn's one spawn is used", 0, 0, 3, 1, 0, 1, 1, false},
      {"below the minimum the turn's count does not hold", 0, 2, 3, 1, 0, 1, 1, true},
      {"never at the maximum", 0, 5, 2, 9, 0, 2, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Level level{"g b"};
    level.data.moveBombEnable = true;
    level.data.moveBombGenerateInterval = row.interval;
    level.data.moveBombMinNumber = row.minimum;
    level.data.moveBombMaxNumber = row.maximum;
    level.data.moveBombGenerateCount = row.perTurn;
    level.Settle();
    auto* kind = level.GM().GetPieceType<TimeBombPiece>();
    kind->OnGameReady();
    // The live count is a static shared by all levels, so the real value is put back after each
    // row. The check in between is an EXPECT, which does not leave the loop before the restore.
    const int32_t live = Block::TotalCount_MoveBomb;
    Block::TotalCount_MoveBomb = row.onBoard;
    for (int i = 0; i < row.moves; ++i) kind->OnPlayerMove();
    // The count holds what is left for this turn; taking 1 from a perTurn of 1 leaves 0.
    kind->spawnableCount -= row.spentTurn;
    EXPECT_EQ(kind->GetSpawnableDefinition({0, 0}) != nullptr, row.expected);
    Block::TotalCount_MoveBomb = live;
  }
}

TEST_F(TimeBombTest, AStableBoardAfterASpawnRestartsTheMoveCount) {
  Level level{"g b"};
  level.data.moveBombEnable = true;
  level.data.moveBombGenerateInterval = 1;
  level.data.moveBombMaxNumber = 3;
  level.Settle();
  auto* kind = level.GM().GetPieceType<TimeBombPiece>();
  kind->OnPlayerMove();
  // One counted move meets the interval of 1. The stable board then sets the count back to 0,
  // which is below the interval, so the chance closes until the next move.
  ASSERT_TRUE(kind->IsChanceOfSpawn());
  kind->OnBoardStable();
  EXPECT_EQ(kind->moveForTimeBomb, 0);
  EXPECT_FALSE(kind->IsChanceOfSpawn());
}
