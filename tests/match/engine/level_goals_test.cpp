// Goals on a drawn board: what the board destroys is counted, the goal test reads the counts, and
// bonus time turns the moves left into points before the win.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "data/model.h"
#include "match/board/qrv_relay.h"
#include "match/effects/board_decor.h"
#include "match/engine/drawn_board.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "match/support/drawn_level.h"
#include "support/expect_errors.h"

namespace {

class LevelGoals : public test::DrawnBoard {
 protected:
  void SetUp() override {
    test::DrawnBoard::SetUp();
    QRVRelay::Reset();
    // The goal icon; the drawn board brings the board's own views.
    assets->Write("templates/pool/gainedmissionitem2.yaml",
                  "object:\n  name: GainedMissionItem2\n  components:\n    - type: KXRecycler\n"
                  "    - {type: SpriteRenderer, sprite: block_red}\n  children:\n    - name: Fonduechoco\n");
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

  /// Starts the turn loop on the drawn board and makes the move from `from` to its neighbour `to`.
  /// A level without goals is cleared at the end of that turn, which starts bonus time.
  void PlayTheMove(Point from, Point to) {
    gm->regenColors = {0, 1, 2, 3, 4, 5};
    // Past the scripted levels, which end in a tutorial stage instead.
    level.Index = kPastTheScriptedLevels;
    for (auto& bd : gm->boards) bd->IsNeedMatchCheck = false;
    gm->SetPump(gm->waitStablePump);
    gm->StartGame();
    Step();
    gm->DragFromHere(from, to);
  }

  /// The clear step reads the level set's name, which tests do not ship: that error is expected,
  /// and no other.
  static void ExpectOnlyMissingAssets(const test::ExpectErrors& errors) {
    for (const std::string& line : errors.Errors())
      EXPECT_NE(line.find("level set"), std::string::npos) << line;
  }

  static constexpr int kSettleFrames = 120;
  static constexpr int32_t kPastTheScriptedLevels = 20;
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
  Draw({"r r g r p o", "g b y p o r", "b y p o r g"});
  gm->SetMoves(2);
  std::optional<bool> won;
  int32_t grade = -1;
  auto sub = QRVRelay::OnGameOver.Subscribe([&](bool isWin, int32_t g, int32_t) {
    won = isWin;
    grade = g;
  });
  test::ExpectErrors errors;
  PlayTheMove({3, 2}, {2, 2});
  Step(60 * 30);
  ExpectOnlyMissingAssets(errors);
  // The banner that opened bonus time was lent from the game's own template, under the engine,
  // and given back once its lollipop hid.
  EXPECT_TRUE(KXPool::GetUsingItems<WordEffect>("WordEffect").empty());
  const WordEffect* banner = nullptr;
  gm->Obj().Walk(true, [&](rt::Object& o) {
    if (auto* w = o.Get<WordEffect>()) banner = w;
    return banner == nullptr;
  });
  ASSERT_NE(banner, nullptr);
  EXPECT_NE(banner->State(), RecycleState::InUse);
  ASSERT_TRUE(won.has_value());
  EXPECT_TRUE(*won);
  EXPECT_EQ(gm->Moves(), 5);
  // The move leaves two, and two conversions of 3000 points each reach the second star.
  EXPECT_GE(gm->Score(), 2 * gm->bonusScore);
  EXPECT_EQ(grade, 2);
}

TEST_F(LevelGoals, WithTheClearButtonOneMoveStaysUnconverted) {
  level.allowedMoves = 5;
  Draw({"r r g r p o", "g b y p o r", "b y p o r g"});
  gm->SetMoves(2);
  gm->ischkClearBtn = true;
  std::optional<bool> won;
  auto sub = QRVRelay::OnGameOver.Subscribe([&](bool isWin, int32_t, int32_t) { won = isWin; });
  test::ExpectErrors errors;
  PlayTheMove({3, 2}, {2, 2});
  Step(60 * 30);
  ExpectOnlyMissingAssets(errors);
  ASSERT_TRUE(won.has_value());
  EXPECT_TRUE(*won);
  // The move leaves two; one is converted and the last is kept back.
  EXPECT_EQ(gm->Moves(), 4);
}

TEST_F(LevelGoals, AWinBelowTheFirstThresholdIsLiftedToOneStar) {
  level.allowedMoves = 1;
  level.scoreToReach = std::vector<int32_t>{50000, 60000, 70000};
  Draw({"r r g r"});
  int32_t grade = -1;
  auto sub = QRVRelay::OnGameOver.Subscribe([&](bool, int32_t g, int32_t) { grade = g; });
  test::ExpectErrors errors;
  PlayTheMove({3, 0}, {2, 0});
  Step(60 * 10);
  ExpectOnlyMissingAssets(errors);
  EXPECT_EQ(gm->Score(), 50000);
  EXPECT_EQ(grade, 1);
}

TEST_F(LevelGoals, LayerGoalsAreWonWhenTheirLayersAreGone) {
  auto* cage = kinds->Add<CagePanel>();
  DefaultValueSetter::SetPanelValue(cage);
  gm->PanelTypes.push_back(cage);
  level.isClearUnderLayerGame = true;
  level.isClearCageGame = true;
  Draw({"r g b y"});
  At(0, 0).SetShadedDurability(0);
  At(1, 0).SetShadedDurability(0);
  At(3, 0).ResetPanel(cage, 0, nullptr, -1);
  EXPECT_EQ(gm->UnderLayerCount(), 2);
  EXPECT_EQ(CagePanel::TotalCount(), 1);

  Match({{0, 0}, {1, 0}});
  EXPECT_EQ(gm->UnderLayerCount(), 0);
  EXPECT_FALSE(gm->IsClearedLevel(level));
  At(3, 0).Hit();
  Step(kSettleFrames);
  EXPECT_EQ(CagePanel::TotalCount(), 0);
  EXPECT_TRUE(gm->IsClearedLevel(level));
}

// A real level set up from its record -------------------------------------------------------------

namespace {

class PlayedLevel : public test::DrawnLevelTest {
 protected:
  // Past the scripted levels, which end in a tutorial stage instead of bonus time.
  static constexpr int32_t kPastTheScriptedLevels = 20;
};

}  // namespace

TEST_F(PlayedLevel, GoalsMetByTheLastMoveAreWonNotLost) {
  test::Level level{"r r g r",  //
                    "g y b y"};
  level.data.isClearNormalBlockGame = true;
  level.data.numToGet = std::vector<int32_t>{3};
  level.data.allowedMoves = 1;
  level.data.scoreToReach = std::vector<int32_t>{10, 20, 1000000};
  level.data.Index = kPastTheScriptedLevels;
  level.Start();
  auto* collector = level.GM().Obj().Add<MissionCollectManager>();
  MissionCollectManager::SetIns(collector);
  std::optional<bool> won;
  int32_t grade = -1;
  auto sub = QRVRelay::OnGameOver.Subscribe([&](bool isWin, int32_t g, int32_t) {
    won = isWin;
    grade = g;
  });
  test::ExpectErrors errors;
  level.Swap({3, 1}, {2, 1}).Step(60 * 20);
  MissionCollectManager::SetIns(nullptr);
  EXPECT_TRUE(errors.Errors().empty()) << errors.Errors().front();
  EXPECT_EQ(level.GM().JewelMatchCounts[0], 3);
  ASSERT_TRUE(won.has_value());
  EXPECT_TRUE(*won);
  EXPECT_EQ(grade, 2);
}
