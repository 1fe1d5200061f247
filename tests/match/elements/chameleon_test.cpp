// The chameleon: its two colours swapped after every move, its goal, its spawn allowance and its
// second colour on a level of one colour.
#include <gtest/gtest.h>

#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/elements/belt_pumps.h"
#include "match/elements/element_pieces.h"
#include "match/elements/floor_fixture.h"
#include "match/engine/mission_collect_manager.h"

using test::FloorTest;
using test::Level;

namespace {

// Looks the piece up afresh on each call, so it still finds the right block after a cell's piece
// has been replaced. The cell must hold a piece with a live view, since nothing is checked here.
Block& ViewOf(Board& bd) { return *bd.Piece()->GO()->Get<Block>(); }

}  // namespace

TEST_F(FloorTest, AChameleonSwapsItsTwoColoursAfterEveryMove) {
  Level level{test::kMoveRow, "r g b"};
  level.PieceAt({0, 0}, test::kChameleonCode);
  level.Settle();
  Board& cell = level.At(0, 0);
  // Pins the second colour so the result doesn't hang on a draw. The piece starts as 0 with 3
  // next; the first pass makes it 3 with 0 next, and the second pass swaps them back.
  ViewOf(cell).ChameleonNextIndex = 3;
  test::RunFrom(level, level.GM().chameleonPump);
  EXPECT_EQ(cell.ColorIndex(), 3);
  EXPECT_EQ(ViewOf(cell).ChameleonNextIndex, 0);
  test::RunFrom(level, level.GM().chameleonPump);
  EXPECT_EQ(cell.ColorIndex(), 0);
  EXPECT_EQ(ViewOf(cell).ChameleonNextIndex, 3);
}

TEST_F(FloorTest, AChameleonOnALevelOfOneColourKeepsItsOwn) {
  Level level{test::kMoveRow, "g r g"};
  // With 0 as the only colour there is no different one to turn into, so the next index must equal
  // the piece's own.
  test::OnlyColour(level, 0);
  level.PieceAt({1, 0}, test::kChameleonCode);
  level.Settle();
  EXPECT_EQ(ViewOf(level.At(1, 0)).ChameleonNextIndex, level.At(1, 0).ColorIndex());
}

TEST_F(FloorTest, AMatchedChameleonCountsForItsGoalAndScoresNothingOfItsOwn) {
  Level level{test::kMoveRow, "y b r y", "r r g b"};
  level.PieceAt({0, 0}, test::kChameleonCode);
  level.data.isClearChameleonGame = true;
  level.data.chameleonTargetCount = 5;
  level.configure = [](GameManager& gm) {
    MissionCollectManager::SetIns(gm.Obj().Add<MissionCollectManager>());
  };
  level.Settle();
  auto* kind = level.GM().GetPieceType<ChameleonPiece>();
  // The flag alone decides the points: true gives 0, false gives the kind's destroyScore.
  EXPECT_EQ(kind->OnPieceDestroy(*level.At(0, 0).Piece(), true), 0);
  EXPECT_EQ(kind->OnPieceDestroy(*level.At(0, 0).Piece(), false), kind->destroyScore);
  // Brings the red at (2, 1) down beside the chameleon and the red at (1, 0), making a run of
  // three in the bottom row.
  level.Swap({2, 0}, {2, 1}).Settle();
  EXPECT_EQ(level.GM().ChameleonCount, 1);
}

TEST_F(FloorTest, ChameleonsAreGrantedAfterTheIntervalWithinTheirLimits) {
  Level level{test::kMoveRow, "r g b"};
  level.PieceAt({0, 0}, test::kChameleonCode);
  level.data.chameleonEnable = true;
  // One chameleon already stands on the board, so the minimum of 1 is met and can't force a grant
  // before the interval is up, while the maximum of 3 leaves room.
  level.data.chameleonSpawnColumn = std::vector<int32_t>{1};
  level.data.chameleonGenerateInterval = 3;
  level.data.chameleonMaxNumber = 3;
  level.data.chameleonMinNumber = 1;
  level.data.chameleonGenerateCount = 1;
  level.Settle();
  ASSERT_EQ(Block::TotalCount_Chameleon, 1);
  auto* kind = level.GM().GetPieceType<ChameleonPiece>();
  for (int move = 0; move < 2; ++move) QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(kind->GetSpawnableDefinition({1, 8}), nullptr) << "two moves are not yet the interval";
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(kind->GetSpawnableDefinition({0, 8}), nullptr) << "column 0 is not a spawn column";
  // The refusal for column 0 used up nothing, so the single grant is still there for column 1.
  EXPECT_EQ(kind->GetSpawnableDefinition({1, 8}), kind);
  EXPECT_EQ(kind->GetSpawnableDefinition({1, 8}), nullptr) << "one per settle";
  // Below the minimum on the board one is granted even when the settle's allowance is used.
  level.data.chameleonMinNumber = 2;
  EXPECT_EQ(kind->GetSpawnableDefinition({1, 8}), kind);
  // The minimum is still 2 here, so this also shows that the maximum wins when the two conflict.
  level.data.chameleonMaxNumber = 1;
  EXPECT_EQ(kind->GetSpawnableDefinition({1, 8}), nullptr) << "never at the maximum";
  QRVRelay::FireOnBoardStable();
  EXPECT_EQ(kind->moveForChameleon, 0) << "a granted chameleon restarts the count";
}

TEST_F(FloorTest, AChameleonSwapReportsOnceEvenWhenTheViewGoesFirst) {
  Level level{test::kMoveRow, "r g b"};
  level.PieceAt({0, 0}, test::kChameleonCode);
  level.Settle();
  auto* kind = level.GM().GetPieceType<ChameleonPiece>();
  int reports = 0;
  kind->Change(*level.At(0, 0).Piece(), [&reports](Board&) { ++reports; });
  // The view goes before any frame has run, so the change can't finish on it, yet its callback is
  // still owed.
  GamePiece::Abandon(level.At(0, 0).Piece()->GO());
  // Runs on long enough for a late second report to show up; the count of 1 rules out both a lost
  // and a doubled callback.
  level.Step(60);
  EXPECT_EQ(reports, 1);
}
