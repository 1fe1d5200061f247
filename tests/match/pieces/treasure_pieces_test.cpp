// The sinkers: they fall, the drop step collects them at the goal cells and counts the goal, and
// they spawn only where and while the level asks for them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/qrv_relay.h"
#include "match/effects/pool_assets.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"
#include "match/support/drawn_level.h"

namespace {

class Sinkers : public test::DrawnLevelTest {
 protected:
  void SetUp() override {
    test::DrawnLevelTest::SetUp();
    // The mark of the goal cells.
    assets = std::make_unique<test::PoolAssets>();
    assets->View("chocofondue", "KXRecycler");
  }
  void TearDown() override {
    MissionCollectManager::SetIns(nullptr);
    KXPool::Clear();
    assets.reset();
    test::DrawnLevelTest::TearDown();
  }
  std::unique_ptr<test::PoolAssets> assets;
  /// A level that asks for `needed` sinkers of each type, collected on row 0, with a goal collector.
  static void AskFor(test::Level& level, std::vector<int32_t> needed) {
    level.data.isCollectSinkerGame = true;
    level.data.sinkers = std::move(needed);
    level.data.sinkerGoal = std::vector<int32_t>{0, 0};
    level.configure = [](GameManager& gm) {
      MissionCollectManager::SetIns(gm.Obj().Add<MissionCollectManager>());
    };
  }
};

}  // namespace

TEST_F(Sinkers, ASinkerFallsToTheGoalRowIsCollectedOnceAndCounted) {
  // A move is left, so the game goes on.
  test::Level level{"S1 b y p", "r g b y", "g r r b"};
  AskFor(level, {1, 0, 0, 0, 0, 0});
  level.Start();
  std::vector<std::pair<SINKER_TYPE, int32_t>> collected;
  auto sub = QRVRelay::OnCollectTreasure.Subscribe(
      [&](SINKER_TYPE type, int32_t remain) { collected.push_back({type, remain}); });
  // Hits pass over a sinker.
  level.At(0, 2).Hit();
  level.Settle();
  ASSERT_NE(level.At(0, 2).PD(), nullptr);
  EXPECT_TRUE(level.At(0, 2).PD()->Is<IcePopPiece>());

  const int64_t before = level.GM().Score();
  level.At(0, 0).RemovePiece();
  level.At(0, 1).RemovePiece();
  level.Settle();
  EXPECT_EQ(level.Count<TreasurePiece>(), 0);
  EXPECT_EQ(level.GM().TreasureCounts[0], 1);
  EXPECT_EQ(collected, (std::vector<std::pair<SINKER_TYPE, int32_t>>{{SINKER_TYPE::SINKER_1, 0}}));
  EXPECT_EQ(level.GM().Score() - before, 500);
}

// Above the bottom, the goal row takes a sinker in any column, not only at a goal cell.
TEST_F(Sinkers, AGoalRowAboveTheBottomTakesASinkerInAnyColumn) {
  test::Level level{"r b S1 p", "g y r b", "b g y r"};
  AskFor(level, {1, 0, 0, 0, 0, 0});
  level.data.sinkerGoal = std::vector<int32_t>{0, 1};
  level.Start();
  std::vector<std::pair<SINKER_TYPE, int32_t>> collected;
  auto sub = QRVRelay::OnCollectTreasure.Subscribe(
      [&](SINKER_TYPE type, int32_t remain) { collected.push_back({type, remain}); });
  level.Settle();
  EXPECT_EQ(level.Count<TreasurePiece>(), 1) << "above the goal row it stays";

  level.At(2, 1).RemovePiece();
  level.Settle();
  EXPECT_EQ(level.Count<TreasurePiece>(), 0);
  EXPECT_EQ(level.GM().TreasureCounts[0], 1);
  EXPECT_EQ(collected, (std::vector<std::pair<SINKER_TYPE, int32_t>>{{SINKER_TYPE::SINKER_1, 0}}));
}

TEST_F(Sinkers, OnlyTheKindsTheLevelStillNeedsSpawn) {
  test::Level level{"r y g", "g b r", "y r g"};
  AskFor(level, {2, 0, 0, 0, 0, 0});
  level.data.sinkerEnable = true;
  level.data.sinkerGenerateInterval = 1;
  level.data.sinkerGenerateCount = 10;
  level.data.sinkerMaxOnScreen = 5;
  level.Start();
  auto* icePop = level.GM().GetPieceType<IcePopPiece>();
  auto* cone = level.GM().GetPieceType<IcecreamConePiece>();
  EXPECT_FALSE(icePop->IsChanceOfSpawn()) << "before the interval";
  QRVRelay::FireOnPlayerMove();
  EXPECT_FALSE(cone->IsChanceOfSpawn());
  EXPECT_TRUE(icePop->IsChanceOfSpawn());
  // One collected and one on the board make the two the level needs.
  level.GM().TreasureCounts[0] = 1;
  level.At(1, 1).ResetPiece(icePop, 0);
  EXPECT_FALSE(icePop->IsChanceOfSpawn());
  level.GM().TreasureCounts[0] = 0;
  EXPECT_TRUE(icePop->IsChanceOfSpawn());
  level.data.isCollectSinkerGame = false;
  EXPECT_FALSE(icePop->IsChanceOfSpawn());
}

TEST_F(Sinkers, TheyEnterOnlyOnTheSpawnLanesAndTheAllowanceLastsUntilTheBoardIsStable) {
  test::Level level{"r y g", "g b r", "y r g"};
  AskFor(level, {9, 0, 0, 0, 0, 0});
  level.data.sinkerEnable = true;
  level.data.sinkerGenerateInterval = 1;
  level.data.sinkerGenerateCount = 1;
  level.data.sinkerMaxOnScreen = 5;
  level.data.defaultSpawnColumn = std::vector<int32_t>{1};
  level.data.treasureSpawnColumn = std::vector<int32_t>{};
  level.Start();
  auto* icePop = level.GM().GetPieceType<IcePopPiece>();
  QRVRelay::FireOnPlayerMove();
  level.At(0, 2).dropDirection = QRV_DIRECTION::DOWN;
  level.At(1, 2).dropDirection = QRV_DIRECTION::DOWN;
  EXPECT_EQ(icePop->GetSpawnableDefinition({0, 2}), nullptr) << "column 0 is no spawn lane";
  EXPECT_EQ(level.data.treasureSpawnColumn, std::vector<int32_t>{1});
  EXPECT_EQ(icePop->GetSpawnableDefinition({1, 2}), icePop);
  EXPECT_EQ(icePop->GetSpawnableDefinition({1, 2}), nullptr) << "the allowance is used up";
  // Falling sideways, a cell's lane is its row.
  QRVRelay::FireOnBoardStable();
  EXPECT_EQ(TreasurePiece::moveForTreasure, 0);
  QRVRelay::FireOnPlayerMove();
  level.At(2, 1).dropDirection = QRV_DIRECTION::LEFT;
  EXPECT_EQ(icePop->GetSpawnableDefinition({2, 1}), icePop);
}

TEST_F(Sinkers, TheMoveCountRestartsOnlyOnceTheIntervalWasReachedAndASinkerCame) {
  test::Level level{"r y g"};
  AskFor(level, {9, 0, 0, 0, 0, 0});
  level.data.sinkerGenerateInterval = 2;
  level.data.sinkerMaxOnScreen = 1;
  level.Start();
  QRVRelay::FireOnGameReady();
  QRVRelay::FireOnPlayerMove();
  QRVRelay::FireOnBoardStable();
  EXPECT_EQ(TreasurePiece::moveForTreasure, 1);
  QRVRelay::FireOnPlayerMove();
  QRVRelay::FireOnBoardStable();
  EXPECT_EQ(TreasurePiece::moveForTreasure, 2) << "no sinker came";
  EXPECT_TRUE(level.GM().GetPieceType<Collect05Piece>()->IsChanceOfSpawn() == false);
  EXPECT_TRUE(level.GM().GetPieceType<IcePopPiece>()->IsChanceOfSpawn());
  QRVRelay::FireOnBoardStable();
  EXPECT_EQ(TreasurePiece::moveForTreasure, 0);
  // With the most allowed on the board, moves are not counted.
  level.At(0, 0).ResetPiece(level.GM().GetPieceType<IcePopPiece>(), 0);
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(TreasurePiece::moveForTreasure, 0);
}
