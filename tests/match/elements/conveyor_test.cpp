// The conveyor: after a move every belt carries its pieces one cell on; what leaves an open belt
// re-enters, as a copy, at the first cell of its own belt or of the belt its end portal names.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "match/board/block.h"
#include "match/elements/belt_pumps.h"
#include "match/elements/element_pieces.h"
#include "match/elements/floor_fixture.h"
#include "match/elements/time_bomb_piece.h"
#include "match/pieces/line_cake_piece.h"
#include "support/expect_errors.h"

using test::BeltRecord;
using test::FloorTest;
using test::Level;

namespace {

/// A belt along row y from x = 0 rightward, `length` cells, with portals at its two ends.
void RowBelt(Level& level, int32_t y, int32_t length, int32_t entryPortal = 0, int32_t exitPortal = 0) {
  for (int32_t x = 0; x < length; ++x) {
    const bool first = x == 0, last = x == length - 1;
    const std::string type = first ? "BEGIN" : last ? "END" : "MIDDLE";
    level.BeltAt({x, y}, BeltRecord(type, "LEFT", "RIGHT", first ? entryPortal : last ? exitPortal : 0));
  }
}

std::set<GamePiece*> PiecesOf(Level& level, const std::vector<Point>& cells) {
  std::set<GamePiece*> out;
  for (Point pt : cells) out.insert(level.At(pt).Piece().get());
  return out;
}

}  // namespace

/// An open belt of three cells with these end portals, moved once: the pieces move on and a copy
/// of the last one enters at the first cell while the last one's view goes back to the pool.
static void ExpectOpenBeltMoves(int32_t entryPortal, int32_t exitPortal) {
  Level level{test::kMoveRow, "r g b"};
  RowBelt(level, 0, 3, entryPortal, exitPortal);
  level.Settle();
  const std::shared_ptr<GamePiece> leaving = level.At(2, 0).Piece();
  const rt::Ref<rt::Object> leavingView = leaving->GO();
  test::RunFrom(level, level.GM().conveyorPump);
  EXPECT_EQ(level.Row(0, 3), "brg");
  EXPECT_NE(level.At(0, 0).Piece(), leaving) << "the entering piece is a new one";
  EXPECT_FALSE(leavingView->ActiveSelf()) << "the leaving view went back to the pool";
  EXPECT_EQ(level.GM().conveyorPump->moveCount, 0);
}

TEST_F(FloorTest, AnOpenBeltCarriesItsPiecesAndACopyOfTheLastReEnters) { ExpectOpenBeltMoves(0, 0); }

TEST_F(FloorTest, ABeltWhoseEndsShareAPortalFeedsItself) { ExpectOpenBeltMoves(1, 1); }

TEST_F(FloorTest, AClosedLoopTurnsItsOwnPieces) {
  Level level{test::kMoveRow, "y b", "r g"};
  level.BeltAt({0, 0}, BeltRecord("MIDDLE", "UP", "RIGHT"));
  level.BeltAt({1, 0}, BeltRecord("MIDDLE", "LEFT", "UP"));
  level.BeltAt({1, 1}, BeltRecord("MIDDLE", "DOWN", "LEFT"));
  level.BeltAt({0, 1}, BeltRecord("MIDDLE", "RIGHT", "DOWN"));
  const std::vector<Point> cells{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  level.Settle();
  const std::set<GamePiece*> before = PiecesOf(level, cells);
  test::RunFrom(level, level.GM().conveyorPump);
  EXPECT_EQ(level.Row(1, 2), "bg");
  EXPECT_EQ(level.Row(0, 2), "yr");
  EXPECT_EQ(PiecesOf(level, cells), before) << "a loop makes no new piece";
}

TEST_F(FloorTest, TwoBeltsLinkedBothWaysExchangeTheirLeavingPieces) {
  Level level{test::kMoveRow, "b y", "r g"};
  RowBelt(level, 0, 2, 2, 1);
  RowBelt(level, 1, 2, 1, 2);
  test::RunFrom(level, level.GM().conveyorPump);
  EXPECT_EQ(level.Row(1, 2), "gb");
  EXPECT_EQ(level.Row(0, 2), "yr");
}

TEST_F(FloorTest, AFrozenBeltStandsAndItsPartnerTakesBackItsOwnPiece) {
  Level level{test::kMoveRow, "b y", "r g"};
  RowBelt(level, 0, 2, 1, 0);
  RowBelt(level, 1, 2, 0, 1);
  level.PanelAt({0, 1}, test::kFrostCode);
  test::RunFrom(level, level.GM().conveyorPump);
  EXPECT_EQ(level.Row(1, 2), "by") << "frost on any of its cells stops a belt";
  // The entry's partner cannot move, so it sends nothing; the belt's own leaving piece comes in
  // again rather than a copy of the partner's piece, which stays where it was.
  EXPECT_EQ(level.Row(0, 2), "gr");
}

TEST_F(FloorTest, ABeltThatRunsIntoItselfEndsThereWithAnError) {
  Level level{test::kMoveRow, "y b", "r g"};
  level.BeltAt({0, 0}, BeltRecord("BEGIN", "LEFT", "RIGHT"));
  level.BeltAt({1, 0}, BeltRecord("MIDDLE", "LEFT", "UP"));
  level.BeltAt({1, 1}, BeltRecord("MIDDLE", "DOWN", "LEFT"));
  level.BeltAt({0, 1}, BeltRecord("MIDDLE", "RIGHT", "DOWN"));
  test::ExpectErrors errors;
  level.Settle();
  EXPECT_TRUE(errors.Saw("Conveyor error : "));
  ASSERT_EQ(level.GM().conveyorPump->conveyors.size(), 1u);
  EXPECT_EQ(level.GM().conveyorPump->conveyors[0].size(), 4u);
}

TEST_F(FloorTest, ABeltIntoACellWithoutARecordEndsBeforeIt) {
  Level level{test::kMoveRow, "r g b"};
  level.BeltAt({0, 0}, BeltRecord("BEGIN", "LEFT", "RIGHT"));
  level.BeltAt({1, 0}, BeltRecord("MIDDLE", "LEFT", "RIGHT"));
  test::ExpectErrors errors;
  level.Settle();
  EXPECT_TRUE(errors.Saw("Conveyor error : "));
  ASSERT_EQ(level.GM().conveyorPump->conveyors.size(), 1u);
  EXPECT_EQ(level.GM().conveyorPump->conveyors[0].size(), 2u);
}

TEST_F(FloorTest, AReEnteringPieceKeepsItsFacingSecondColourAndCounter) {
  Level level{test::kMoveRow, "@y5 Lg3 b"};
  level.PieceAt({2, 0}, test::kChameleonCode);
  RowBelt(level, 0, 3);
  level.Settle();
  Block* chameleon = level.At(2, 0).Piece()->GO()->Get<Block>();
  const int32_t own = level.At(2, 0).ColorIndex();
  const int32_t next = chameleon->ChameleonNextIndex;
  ASSERT_NE(own, next);
  test::RunFrom(level, level.GM().conveyorPump);
  // The copy entered with both colours, then the chameleon step swapped them once.
  ASSERT_TRUE(level.At(0, 0).PD()->Is<ChameleonPiece>());
  EXPECT_EQ(level.At(0, 0).ColorIndex(), next);
  EXPECT_EQ(level.At(0, 0).Piece()->GO()->Get<Block>()->ChameleonNextIndex, own);

  // Round once more: the line cake leaves and comes back facing the same way.
  test::RunFrom(level, level.GM().conveyorPump);
  ASSERT_TRUE(level.At(0, 0).PD()->Is<LineCakePiece>());
  EXPECT_EQ(level.At(0, 0).Piece()->DirPiece, PIECE_DIRECTION::RIGHT);

  // And once more: the time bomb comes back with the moves it had left.
  const int32_t left = level.At(2, 0).Piece()->FallBackTime();
  test::RunFrom(level, level.GM().conveyorPump);
  ASSERT_TRUE(level.At(0, 0).PD()->Is<TimeBombPiece>());
  EXPECT_EQ(level.At(0, 0).Piece()->FallBackTime(), left);
}

TEST_F(FloorTest, AViewStillSlidingOffWhenTheLevelIsSetUpAgainGoesBackToThePool) {
  Level level{test::kMoveRow, "r g b"};
  RowBelt(level, 0, 3);
  level.Settle();
  const rt::Ref<rt::Object> leavingView = level.At(2, 0).Piece()->GO();
  level.GM().SetPump(level.GM().conveyorPump);
  level.Step(2);
  ASSERT_GT(level.GM().conveyorPump->moveCount, 0);
  level.GM().Reset(&level.data, false);
  EXPECT_FALSE(leavingView->ActiveSelf()) << "no cell holds it, so nothing else would give it back";
}

TEST_F(FloorTest, ABeltMoveReportsOnceEvenWhenTheViewGoesFirst) {
  Level level{test::kMoveRow, "r g b"};
  RowBelt(level, 0, 3);
  level.Settle();
  level.GM().SetPump(level.GM().conveyorPump);
  level.Step(2);
  ASSERT_GT(level.GM().conveyorPump->moveCount, 0);
  GamePiece::Abandon(level.At(1, 0).Piece()->GO());
  level.Settle();
  EXPECT_EQ(level.GM().conveyorPump->moveCount, 0);
}
