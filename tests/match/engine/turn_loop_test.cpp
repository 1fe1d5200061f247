// The turn loop on drawn boards: a move's chain of steps from the drag to the rested board.
#include <gtest/gtest.h>

#include "match/board/qrv_relay.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"
#include "runtime/core/time.h"

namespace test {
namespace {

using TurnLoop = DrawnLevelTest;

TEST_F(TurnLoop, APlainMatchCascadesToARestedBoard) {
  Level level{"b g y p", "r r b p", "g y r g"};
  level.Start();
  ASSERT_EQ(level.Rows(), (std::vector<std::string>{"bgyp", "rrbp", "gyrg"}));
  int moves = 0;
  auto sub = QRVRelay::OnPlayerMove.Subscribe([&] { ++moves; });
  level.Swap({2, 1}, {2, 0}).Settle();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(level.GM().Moves(), 1);
  EXPECT_GT(level.GM().Score(), 0);
  // The three reds are gone and the board has refilled: full, rested, without a line of three.
  for (const std::string& row : level.Rows()) {
    EXPECT_EQ(row.find('.'), std::string::npos) << row;
    for (size_t x = 0; x + 2 < row.size(); ++x)
      EXPECT_FALSE(row[x] == row[x + 1] && row[x] == row[x + 2]) << row;
  }
  EXPECT_TRUE(level.Rested());
}

TEST_F(TurnLoop, A2x2PieceInTheAirHoldsThePlayersMoveUntilItLands) {
  Level level{"Tr g y p", "r r b p", "g y r g"};
  GameManager& gm = level.Start().GM();
  level.Settle();
  // A flight that takes off after the drop step has handed over, as a late hit of a power sends
  // one: the loop has already gone on to the idle step.
  Board& from = level.At(0, 2);
  auto* twotwo = dynamic_cast<TwotwoPiece*>(from.PD());
  ASSERT_NE(twotwo, nullptr);
  twotwo->DestoryTwoTwo(*from.Piece());
  ASSERT_EQ(GameManager::howManyFlyingTwotwo, 1);
  int landed = 0;
  auto sub = QRVRelay::OnPieceDestroy.Subscribe([&](GamePiece*, PieceDefinition* by) {
    if (by != nullptr && by->Is<TwotwoPiece>()) ++landed;
  });
  int inFlight = 0;
  for (int frame = 0; frame < 600 && GameManager::howManyFlyingTwotwo > 0; ++frame, ++inFlight) {
    EXPECT_FALSE(gm.IsAllBoardStable());
    EXPECT_FALSE(gm.CanMove());
    EXPECT_FALSE(level.Rested()) << "at frame " << frame;
    gm.DragFromHere({2, 1}, {2, 0});
    level.Step();
  }
  EXPECT_GT(inFlight, 1);
  EXPECT_EQ(GameManager::howManyFlyingTwotwo, 0);
  // No drag was taken while it flew; its landing is resolved before the board rests.
  EXPECT_EQ(gm.Moves(), 0);
  level.Settle();
  EXPECT_TRUE(level.Rested());
  EXPECT_EQ(gm.Moves(), 0);
  EXPECT_EQ(landed, 1);
}

/// A step whose frame's work makes the wait-stable step current, as a power does, and then answers
/// the idle step.
class PowerStep : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::PUZZLE; }
  GamePump* Next() override {
    GM()->SetPump(GM()->waitStablePump);
    return GM()->idlePump;
  }
};

TEST_F(TurnLoop, AStepThatAPowerSetDuringTheFramesWorkIsKept) {
  Level level{"b g y p", "r r b p", "g y r g"};
  GameManager& gm = level.Start().GM();
  PowerStep power;
  gm.SetPump(&power);
  level.Step();
  EXPECT_EQ(gm.Pump(), gm.waitStablePump);
  level.Settle();
  EXPECT_TRUE(level.Rested());
}

TEST_F(TurnLoop, ADropFlagOnAHoleDoesNotHoldTheLoopInTheDropStep) {
  Level level{"b g #", "r y p"};
  level.Start();
  // No fall ever visits a hole; the hand-over to the match step clears the flag all the same.
  level.At(2, 1).IsNeedDropCheck = true;
  level.At(8, 8).IsNeedDropCheck = true;
  level.Settle();
  EXPECT_TRUE(level.Rested());
}

TEST_F(TurnLoop, APathLevelLeavesItsFailTestForThePawsInFlightAndTheQueuedJumps) {
  Level level{"b g y p", "r r b p", "g y r o"};
  level.data.isPawsuseLevel = true;
  level.data.allowedMoves = 1;
  GameManager& gm = level.GM();
  // A paw is still flying when the last move's turn ends.
  gm.pawsInFlight = 1;
  level.Swap({2, 0}, {2, 1});
  level.Step(240);
  EXPECT_EQ(gm.State(), QRV_GAMESTATE::PLAY);
  // It lands and asks for a jump; the jump is made and the end phase runs again: now it fails.
  gm.pawsInFlight = 0;
  gm.CallJumpCnt = 1;
  level.Step(5);
  EXPECT_EQ(gm.CallJumpCnt, 0);
  EXPECT_EQ(gm.State(), QRV_GAMESTATE::OVER);
  EXPECT_EQ(gm.GameoverReason, GAMEOVER_REASON::MOVE);
}

TEST_F(TurnLoop, TheLastMoveFailsAnOrdinaryLevel) {
  Level level{"b g y p", "r r b p", "g y r o"};
  level.data.allowedMoves = 1;
  int overs = 0;
  auto sub = QRVRelay::OnGameOver.Subscribe([&](bool win, int32_t, int32_t) { overs += win ? 100 : 1; });
  level.Swap({2, 0}, {2, 1}).Settle();
  EXPECT_EQ(level.GM().State(), QRV_GAMESTATE::OVER);
  EXPECT_EQ(overs, 1);
}

TEST_F(TurnLoop, PauseHoldsTheStepAndAContinueStartsAFreshLoopAtTheDrop) {
  Level level{"b g y p", "r r b p", "g y r o"};
  level.data.allowedMoves = 1;
  GameManager& gm = level.GM();
  level.Swap({2, 0}, {2, 1});
  level.Step(static_cast<int>(gm.switchSpeed / rt::time::kStep) + 2);
  gm.Pause();
  GamePump* held = gm.Pump();
  level.Step(120);
  EXPECT_EQ(gm.Pump(), held);
  EXPECT_FALSE(gm.CanMove());
  // A second loop started while one runs ends at once.
  gm.StartTask(gm.CoPump());
  gm.Resume();
  level.Settle();
  ASSERT_EQ(gm.State(), QRV_GAMESTATE::OVER);
  EXPECT_EQ(gm.GameoverReason, GAMEOVER_REASON::MOVE);

  gm.AddExtraMoves(1);
  gm.ContinueGame();
  EXPECT_EQ(gm.Pump(), gm.dropPump);
  EXPECT_EQ(gm.State(), QRV_GAMESTATE::PLAY);
  level.Settle();
  EXPECT_TRUE(level.Rested());
  EXPECT_TRUE(gm.CanMove());
}

}  // namespace
}  // namespace test
