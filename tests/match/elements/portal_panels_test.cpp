// Portal panels: entrances pair with exits by pair number, and a piece falls on only when the far
// side can pass it on.
#include <gtest/gtest.h>

#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/elements/portal_panels.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"
#include "support/expect_errors.h"

namespace {

using test::Level;

class PortalTest : public test::DrawnLevelTest {};

}  // namespace

TEST_F(PortalTest, EntrancesPairWithTheFirstExitOfTheirNumberNotOfTheSkinList) {
  // Pair numbers 1 and 2 are above the one-name skin list; each entrance still finds its own exit.
  Level level{"<y2 g  >b1", "b  <p1 >g2", "y  b  p"};
  level.Settle();
  auto* entrances = level.GM().GetPanelType<PortalA>();
  auto* exits = level.GM().GetPanelType<PortalB>();
  EXPECT_EQ(entrances->GetOtherSide(level.At(0, 2)), &level.At(2, 1));
  EXPECT_EQ(entrances->GetOtherSide(level.At(1, 1)), &level.At(2, 2));
  EXPECT_EQ(exits->GetOtherSide(level.At(2, 2)), &level.At(1, 1));
  EXPECT_EQ(exits->GetOtherSide(level.At(2, 1)), &level.At(0, 2));
}

TEST_F(PortalTest, TwoEntrancesOfOneNumberShareTheirExit) {
  Level level{"<y1 <g1 >b1", "b   p   y"};
  level.Settle();
  auto* entrances = level.GM().GetPanelType<PortalA>();
  EXPECT_EQ(entrances->GetOtherSide(level.At(0, 1)), &level.At(2, 1));
  EXPECT_EQ(entrances->GetOtherSide(level.At(1, 1)), &level.At(2, 1));
}

TEST_F(PortalTest, AnEntranceIsFallableWhileTheCellBelowItsExitCanTakeAPiece) {
  Level level{"<y1 g >b1", "b   p y"};
  level.Settle();
  Board& entrance = level.At(0, 1);
  Board& exit = level.At(2, 1);
  auto* entrances = level.GM().GetPanelType<PortalA>();
  auto* exits = level.GM().GetPanelType<PortalB>();
  EXPECT_FALSE(entrances->IsFallable(*entrance.Panel()));
  EXPECT_FALSE(exits->IsFallable(*exit.Panel()));
  level.At(2, 0).RemovePiece();
  EXPECT_TRUE(entrances->IsFallable(*entrance.Panel()));
  // Below the exit is empty now, and the entrance can let its piece drop.
  EXPECT_TRUE(exits->IsFallable(*exit.Panel()));
}

TEST_F(PortalTest, APortalWithoutPartnerAssertsAndIsNotFallable) {
  Level level{"<y1 g", "b   p"};
  level.Settle();
  test::ExpectErrors errors;
  level.At(1, 0).RemovePiece();
  EXPECT_FALSE(level.GM().GetPanelType<PortalA>()->IsFallable(*level.At(0, 1).Panel()));
}

TEST_F(PortalTest, APortalCellIsAPlayableCellWhoseHitsGoToThePiece) {
  Level level{"<y1 g >b1", "b   p y"};
  level.Settle();
  Board& entrance = level.At(0, 1);
  EXPECT_TRUE(entrance.IsMatchable());
  entrance.Hit();
  EXPECT_TRUE(entrance.PND()->Is<PortalA>());
  level.Settle();
  EXPECT_TRUE(entrance.PND()->Is<PortalA>());
}

TEST_F(PortalTest, TheKindsStopListeningToTheGameWhenTheyGo) {
  Level level{"<y1 >b1"};
  level.Settle();
  const size_t listening = QRVRelay::OnGameReady.ListenerCount();
  level.GM().GetPanelType<PortalA>()->SetEnabled(false);
  level.GM().GetPanelType<PortalB>()->SetEnabled(false);
  EXPECT_EQ(QRVRelay::OnGameReady.ListenerCount(), listening - 2);
}
