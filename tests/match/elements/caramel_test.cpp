// Caramel on drawn boards: the caramel step spreads once a move onto a neighbouring plain cell,
// never in the level's first pass nor after a caramel hit, and the goal hears of new caramel.
#include <gtest/gtest.h>

#include <vector>

#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/pumps.h"
#include "match/support/drawn_level.h"

namespace {

constexpr int32_t kCaramel = 7;
constexpr int32_t kFactory = 10;

class Caramel : public test::DrawnLevelTest {
 protected:
  void TearDown() override {
    QRVRelay::Reset();
    test::DrawnLevelTest::TearDown();
  }
  static bool IsCaramel(test::Level& level, Point pt) {
    return level.At(pt).PND() != nullptr && level.At(pt).PND()->Is<CaramelPanel>();
  }
};

TEST_F(Caramel, SpreadsOntoThePlainNeighbourWithItsLivesButNotInTheFirstPass) {
  // The caramel's only plain neighbour with a plain piece is (1, 0); (0, 1) holds a line piece.
  test::Level level{"Hr # #", "? ? #"};
  level.SetPanel({0, 0}, kCaramel, 3).Start();
  std::vector<int32_t> remaining;
  auto sub = QRVRelay::OnChangeRemainCaramel.Subscribe([&](int32_t n) { remaining.push_back(n); });
  CaramelPump& step = *level.GM().caramelPump;
  step.ResetPump();

  EXPECT_EQ(step.Next(), level.GM().colorChangerPump);
  EXPECT_FALSE(IsCaramel(level, {1, 0})) << "the level's first pass never spreads";
  step.Next();
  ASSERT_TRUE(IsCaramel(level, {1, 0}));
  EXPECT_EQ(level.At(1, 0).Panel()->Durability(), 2) << "new caramel copies the lives it grew from";
  EXPECT_EQ(CaramelPanel::TotalCount(), 2);
  EXPECT_EQ(remaining, (std::vector<int32_t>{2})) << "the goal hears of the new caramel at once";
}

TEST_F(Caramel, AHitOnAnyCaramelStopsTheSpreadOfThatTurn) {
  test::Level level{"? ? ?", "? ? ?"};
  level.SetPanel({0, 0}, kCaramel, 3).Start();
  CaramelPump& step = *level.GM().caramelPump;
  step.ResetPump();
  step.Next();
  level.At(0, 0).Hit();  // the caramel survives with 2 lives
  EXPECT_EQ(CaramelPanel::DestroyedCount, 1);
  step.Next();
  EXPECT_EQ(CaramelPanel::TotalCount(), 1);
  step.Next();
  EXPECT_EQ(CaramelPanel::TotalCount(), 2) << "the next turn spreads again";
}

TEST_F(Caramel, AFactorySpreadsCaramelOfOneLifeAndBrokenCaramelIsCounted) {
  test::Level level{"# # #", "? ? #"};
  level.SetPanel({0, 0}, kFactory).Start();
  std::vector<int32_t> remaining;
  auto sub = QRVRelay::OnChangeRemainCaramel.Subscribe([&](int32_t n) { remaining.push_back(n); });
  CaramelPump& step = *level.GM().caramelPump;
  step.ResetPump();
  step.Next();
  step.Next();
  ASSERT_TRUE(IsCaramel(level, {1, 0}));
  EXPECT_EQ(level.At(1, 0).Panel()->Durability(), 0);
  EXPECT_EQ(step.GetProliferatableBoards(&level.At(0, 0)).size(), 0u) << "nothing plain is left beside it";
  level.Step(40);  // the new caramel grows for 0.5 s
  level.At(1, 0).Hit();
  level.Step(30);
  EXPECT_FALSE(IsCaramel(level, {1, 0}));
  EXPECT_EQ(CaramelPanel::TotalCount(), 0);
  EXPECT_EQ(remaining, (std::vector<int32_t>{1, 0}));
}

TEST_F(Caramel, OnlyTheSecondMoveOfALevelThatMissesTheCaramelLetsItSpread) {
  // Two moves away from the caramel in the corner: reds in the top row, then yellows in the bottom
  // row. No column holds two alike, so neither move's refill reaches the caramel.
  test::Level level{"p o p r r y r", "y p o p o p o", "? g b y y o y"};
  level.SetPanel({0, 0}, kCaramel, 1).Start();
  level.Swap({5, 2}, {6, 2}).Settle();
  EXPECT_EQ(CaramelPanel::TotalCount(), 1) << "the level's first caramel step never spreads";
  level.Swap({5, 0}, {6, 0}).Settle();
  EXPECT_EQ(CaramelPanel::TotalCount(), 2);
  EXPECT_TRUE(IsCaramel(level, {1, 0}) || IsCaramel(level, {0, 1}));
}

}  // namespace
