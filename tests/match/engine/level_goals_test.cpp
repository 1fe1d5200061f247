// Goals on a drawn board: what the board destroys is counted, the goal test reads the counts, and
// bonus time turns the moves left into points before the win.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/model.h"
#include "match/board/qrv_relay.h"
#include "match/engine/drawn_board.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"

namespace {

class LevelGoals : public test::DrawnBoard {
 protected:
  void SetUp() override {
    test::DrawnBoard::SetUp();
    QRVRelay::Reset();
    gm->SetCurrentLevel(&level);
    collector = gm->Obj().Add<MissionCollectManager>();
    MissionCollectManager::SetIns(collector);
  }
  void TearDown() override {
    MissionCollectManager::SetIns(nullptr);
    QRVRelay::Reset();
    test::DrawnBoard::TearDown();
  }
  /// Destroys the pieces of the cells as a match would, and lets the destruction play out.
  void Match(const std::vector<Point>& cells) {
    for (Point pt : cells) At(pt).Hit(true);
    Step(kSettleFrames);
  }

  static constexpr int kSettleFrames = 120;
  Data::Level level;
  MissionCollectManager* collector = nullptr;
};

}  // namespace

TEST_F(LevelGoals, AColourGoalIsCountedFromTheBoardAndWon) {
  level.isClearNormalBlockGame = true;
  level.numToGet = std::vector<int32_t>{0, 0, 0, 3};
  Draw({"b b r b"});
  Match({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(gm->JewelMatchCounts[3], 2);
  // A colour nobody asked for is counted too, and shown nowhere.
  EXPECT_EQ(gm->JewelMatchCounts[0], 1);
  EXPECT_FALSE(gm->IsClearedLevel(level));
  Match({{3, 0}});
  EXPECT_TRUE(gm->IsClearedLevel(level));
}

TEST_F(LevelGoals, ALevelWithGoalsLeftIsLostWhenTheMovesRunOut) {
  level.isClearNormalBlockGame = true;
  level.numToGet = std::vector<int32_t>{2};
  level.allowedMoves = 2;
  Draw({"r g b"});
  Match({{0, 0}});
  gm->SetMoves(1);
  EXPECT_FALSE(gm->IsFailLevel());
  gm->SetMoves(2);
  EXPECT_FALSE(gm->IsClearedLevel(level));
  EXPECT_TRUE(gm->IsFailLevel());
}

TEST_F(LevelGoals, BonusTimeTurnsTheMovesLeftIntoPointsAndGradesTheWin) {
  level.allowedMoves = 5;
  level.scoreToReach = std::vector<int32_t>{100, 6000, 1000000};
  Draw({"r g b y p o", "g b y p o r", "b y p o r g"});
  gm->SetMoves(3);
  std::optional<bool> won;
  int32_t grade = -1;
  auto sub = QRVRelay::OnGameOver.Subscribe([&](bool isWin, int32_t g, int32_t) {
    won = isWin;
    grade = g;
  });
  gm->ExecuteBonusTime();
  Step(60 * 30);
  ASSERT_TRUE(won.has_value());
  EXPECT_TRUE(*won);
  EXPECT_EQ(gm->Moves(), 5);
  // Two conversions of 3000 points each reach the second star.
  EXPECT_GE(gm->Score(), 2 * gm->bonusScore);
  EXPECT_EQ(grade, 2);
}

TEST_F(LevelGoals, AWinBelowTheFirstThresholdIsLiftedToOneStar) {
  level.allowedMoves = 1;
  level.scoreToReach = std::vector<int32_t>{50000, 60000, 70000};
  Draw({"r g b"});
  gm->SetMoves(1);
  int32_t grade = -1;
  auto sub = QRVRelay::OnGameOver.Subscribe([&](bool, int32_t g, int32_t) { grade = g; });
  gm->ExecuteBonusTime();
  Step(60 * 10);
  EXPECT_EQ(gm->Score(), 50000);
  EXPECT_EQ(grade, 1);
}
