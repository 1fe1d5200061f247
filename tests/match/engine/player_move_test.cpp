// The player's move on drawn boards: accepted swaps, refused swaps that slide back, and the merge
// of two pieces whose kinds combine.
#include <gtest/gtest.h>

#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/qrv_relay.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_definition.h"
#include "match/support/drawn_level.h"
#include "runtime/core/describe.h"
#include "runtime/core/time.h"
#include "runtime/store/prefs.h"

/// A kind that combines with anything and records the combination it is asked to perform.
class CombiningPiece : public PieceDefinition {
  RT_COMPONENT(CombiningPiece)
 public:
  bool IsCombinable(GamePiece&, GamePiece&) override { return true; }
  float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) override {
    performed.push_back({from.PT(), to.PT()});
    return kDelay;
  }
  static constexpr float kDelay = 0.5f;
  std::vector<std::pair<Point, Point>> performed;
};
RT_DESCRIBE(CombiningPiece, PieceDefinition) {}

namespace test {
namespace {

using PlayerMove = DrawnLevelTest;

TEST_F(PlayerMove, ARefusedSwapSlidesBackAndCostsNoMove) {
  Level level{"b g y p", "r g b p", "g y r o"};
  const std::vector<std::string> before = level.Start().Rows();
  int moves = 0;
  auto sub = QRVRelay::OnPlayerMove.Subscribe([&] { ++moves; });
  level.Swap({0, 1}, {1, 1});
  EXPECT_EQ(level.At(0, 1).State(), Board::STATE::SWAP);
  // Out and back: twice the swap time; the pieces never change cells.
  const float back = 2 * level.GM().switchSpeed;
  level.Step(static_cast<int>(back / rt::time::kStep) - 2);
  EXPECT_EQ(level.At(0, 1).State(), Board::STATE::SWAP);
  level.Step(4);
  EXPECT_TRUE(level.At(0, 1).IsStable());
  level.Settle();
  EXPECT_EQ(level.Rows(), before);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(level.GM().Moves(), 0);
  EXPECT_EQ(level.GM().Score(), 0);
}

TEST_F(PlayerMove, AcceptedFromEitherSideAndRefusedWhileTheBoardIsBusy) {
  // Dragging the red up: the line is made where the dragged piece arrives.
  Level level{"b g y p", "r r b p", "g y r o"};
  level.Start();
  level.Swap({2, 0}, {2, 1});
  // A second drag while the first is under way is ignored.
  level.GM().DragFromHere({0, 2}, {1, 2});
  level.Settle();
  EXPECT_EQ(level.GM().Moves(), 1);
  EXPECT_EQ(level.Row(0), "gybo");
}

TEST_F(PlayerMove, NoDragAfterTheLastMoveOrOffTheBoard) {
  Level level{"b g y p", "r r b p", "g y r o"};
  level.data.allowedMoves = 0;
  level.Swap({2, 1}, {2, 0});
  level.GM().DragFromHere({2, 1}, {2, -1});
  level.Settle();
  EXPECT_EQ(level.Row(1), "rrbp");
  EXPECT_EQ(level.GM().Moves(), 0);
}

TEST_F(PlayerMove, TwoCombiningPiecesMergeThroughTheMovedPiecesKind) {
  Level level{"b g y p", "r g b p", "g y r o"};
  auto* kind = level.GM().pieceDefField.Get()->Add<CombiningPiece>();
  level.At(0, 1).ResetPiece(kind, 0);
  level.At(1, 1).ResetPiece(kind, 1);
  level.Settle();
  level.Swap({0, 1}, {1, 1});
  level.Step(static_cast<int>(level.GM().switchSpeed / rt::time::kStep) + 2);
  ASSERT_EQ(kind->performed.size(), 1u);
  EXPECT_EQ(kind->performed[0].first, (Point{0, 1}));
  EXPECT_EQ(kind->performed[0].second, (Point{1, 1}));
  // The loop waits at least the combination's delay before it looks at the board again.
  EXPECT_EQ(level.GM().Pump(), level.GM().waitStablePump);
  EXPECT_FLOAT_EQ(level.GM().waitStablePump->MinWaitTime, CombiningPiece::kDelay);
  EXPECT_EQ(level.GM().Moves(), 1);
  level.Settle();
}

// A level left in progress costs a life at the next start; with unlimited lives it must cost none.
TEST_F(PlayerMove, TheFirstMoveMarksTheLevelInProgressUnlessLivesAreUnlimited) {
  for (const bool unlimited : {false, true}) {
    SCOPED_TRACE(unlimited ? "unlimited lives" : "counted lives");
    Economy::SetPlaying(false);
    rt::Prefs::Get().SetString(HeartSystem::kEndInfinityKey, HeartSystem::kNone);
    if (unlimited) HeartSystem::AddInfinityHeart(30);
    Level level{"b g y p", "r r b p", "g y r o"};
    level.Start();
    level.Swap({2, 0}, {2, 1});
    level.Settle();
    ASSERT_EQ(level.GM().Moves(), 1);
    EXPECT_EQ(Economy::IsPlaying(), !unlimited);
  }
  Economy::SetPlaying(false);
}

}  // namespace
}  // namespace test
