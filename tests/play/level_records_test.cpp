// What a level's end leaves in the records and the analytics.
#include <gtest/gtest.h>

#include <functional>
#include "app/director_statics.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/local_daily_quest_mgr.h"
#include "economy/popup_results.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "play/play_scene_handler.h"
#include "play/score_reports.h"
#include "play/support/play_scene_fixture.h"

namespace play_test {
namespace {

// Base for tests that play a level to its end and then read what was stored. GameOver takes the
// outcome, then the star grade and the score for a win.
class LevelRecords : public PlaySceneTest {
 protected:
  // Takes the global level number, which is 6 higher than the number the player sees. The level is
  // entered and the opening ribbon passed, so that a test can end it right away.
  void Play(int global) {
    Enter(Global(global));
    PassRibbon();
  }
  static Data::GameDataRecord& Game() { return *Economy::GameRecord(); }
  // Holds the counts gathered during play. A level's end moves them into the game record returned
  // by Game.
  static LocalDailyQuestMgr& Counts() { return *GM().gameDayQuestData.Get(); }
};

TEST_F(LevelRecords, AFirstClearAfterThreeFailuresReportsThemThenResetsTheStreak) {
  Play(12);
  for (int i = 0; i < 3; ++i) {
    GameOver(false);
    // Choosing to continue keeps the same attempt going, so the level can fail again without being
    // entered anew. Each out-of-moves still adds one to the streak.
    Close("ContinuePopup", CONTINUE_RESULT::CONTINUE);
  }
  EXPECT_EQ(Global(12).StraightFailCount(), 3);
  GameOver(true, 2, 100);
  std::vector<std::string> clear = Logged("ZEPTAHelper.logEvent:ClearState");
  ASSERT_EQ(clear.size(), 1u);
  EXPECT_NE(clear[0].find("Level_12"), std::string::npos) << clear[0];
  std::vector<std::string> line = Logged("ClearState : v2 :");
  ASSERT_EQ(line.size(), 1u);
  // The streak of 3 has to be reported before the win sets it back to 0; with the order reversed
  // the line would carry a 0.
  EXPECT_NE(line[0].find("v3 : 3v4 : 3:"), std::string::npos) << line[0];
  EXPECT_EQ(Global(12).StraightFailCount(), 0);
  EXPECT_EQ(DataContainer<Data::Root>::Data()->StraightWinCount(), 1);
}

TEST_F(LevelRecords, ARepeatClearReportsMinusOneAndKeepsTheBetterGradeAndScore) {
  // The level is made to look cleared already with a better result. Grade 1 and score 500 must
  // then leave the 3 and 9000 alone.
  Global(12).record().Cleared = true;
  Global(12).record().Grade = 3;
  Global(12).record().Score = 9000;
  int clearedEvents = 0;
  // The subscription object is kept in a variable for the length of the test. It is declared after
  // the counter it writes to and so is destroyed before it.
  auto sub = QRVRelay::OnClearedLevel.Subscribe([&clearedEvents](Data::Level&) { ++clearedEvents; });
  Play(12);
  GameOver(true, 1, 500);
  EXPECT_EQ(Global(12).record().Grade, 3);
  EXPECT_EQ(Global(12).record().Score, 9000);
  EXPECT_EQ(clearedEvents, 0);
  std::vector<std::string> line = Logged("ClearState : v2 :");
  ASSERT_EQ(line.size(), 1u);
  // On a repeat clear -1 takes the place of the failure count, which keeps it apart from a first
  // clear after no failures.
  EXPECT_NE(line[0].find("v3 : -1v4"), std::string::npos) << line[0];
}

TEST_F(LevelRecords, ABetterClearRaisesGradeScoreAndTheBestScore) {
  int clearedEvents = 0;
  auto sub = QRVRelay::OnClearedLevel.Subscribe([&clearedEvents](Data::Level&) { ++clearedEvents; });
  Play(12);
  // The level has no earlier clear, so this result is stored in full and the cleared event fires
  // once, unlike in the repeat case.
  GameOver(true, 2, 7000);
  EXPECT_EQ(Global(12).record().Grade, 2);
  EXPECT_EQ(Global(12).record().Score, 7000);
  EXPECT_EQ(clearedEvents, 1);
  EXPECT_EQ(Game().BestScore, 7000) << "kept in the game record with no leaderboard plugged in";
}

struct ThemeCase {
  const char* name;
  int global;
  bool secondThemeOpened;
};

class LevelRecordsThemes : public LevelRecords, public testing::WithParamInterface<ThemeCase> {};

TEST_P(LevelRecordsThemes, ClearingTheLastLevelOfAThemeOpensTheNext) {
  // Two themes of twenty levels, so global level 20 ends the first theme and 40 ends the second.
  MakeLevelSet(2, 20);
  Global(GetParam().global).record().Grade = 3;  // the grade does not change: the theme opens all the same
  Play(GetParam().global);
  GameOver(true, 1, 100);
  // Themes are indexed from 0, so this is the second one. Clearing level 40 has no next theme to
  // open and must not mark this one as opened either.
  Data::Theme* second = DataContainer<Data::Root>::Data()->ThemeAt(1);
  EXPECT_EQ(second->record().IsOpened, GetParam().secondThemeOpened);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRecordsThemes,
                         testing::Values(ThemeCase{"LastOfTheFirst", 20, true},
                                         ThemeCase{"Inside", 19, false},
                                         ThemeCase{"LastOfTheLast", 40, false}),
                         [](const testing::TestParamInfo<ThemeCase>& info) {
                           // The name becomes part of the test's name, where GoogleTest allows no
                           // spaces or punctuation.
                           return std::string(info.param.name);
                         });

TEST_F(LevelRecords, EveryOutOfMovesAddsTheCountsGatheredSinceTheLast) {
  // A run of 4 is in place so that its reset to 0 by a failure can be seen.
  Game().Quest_ConsecutiveClearCount = 4;
  Play(12);
  Counts().Quest_RedPieceCount = 5;
  Counts().Quest_UseBoostergaugeCount_Singular = 2;
  GameOver(false);
  Close("ContinuePopup", CONTINUE_RESULT::CONTINUE);
  // Set to 3 after the first end has stored 5. The record must add up to 8, while overwriting
  // would leave 3.
  Counts().Quest_RedPieceCount = 3;
  GameOver(false);
  EXPECT_EQ(Game().Quest_DailyClearLevel, 2);
  EXPECT_EQ(Game().Quest_RedPieceCount, 8);
  // The first end stored 2 and the test never sets the count back itself. The 0 shows that the
  // gathered counts were emptied after that end and that the second end overwrote the stored
  // value.
  EXPECT_EQ(Game().Quest_UseBoostergaugeCount_Singular, 0) << "replaced, not added";
  EXPECT_EQ(Game().Quest_ConsecutiveClearCount, 0);
  EXPECT_EQ(Game().CurrentClearLevel, 6) << "the shown number of global level 12";
  EXPECT_EQ(Global(12).StraightFailCount(), 2);
}

TEST_F(LevelRecords, AWinAddsToTheClearRunAndStoresTheShownNumber) {
  Game().Quest_ConsecutiveClearCount = 4;
  // Global level 15 is shown as 15 - 6 = 9, and both the game record and the director's static
  // must hold that shown number.
  Play(15);
  GameOver(true, 3, 100);
  EXPECT_EQ(Game().Quest_ConsecutiveClearCount, 5);
  EXPECT_EQ(Game().CurrentClearLevel, 9);
  EXPECT_EQ(DirectorStatics::currentPlayedLevelIndex, 9);
}

TEST_F(LevelRecords, AnUsedBoosterIsLoggedWithItsLevel) {
  Play(12);
  Handler().MarkOnUseItem(std::string("Hammer"));
  std::vector<std::string> lines = Logged("ZEPTAHelper.logEvent:Use_Item");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Hammer"), std::string::npos);
  // The log names the level by its global number, unlike the records, which store the shown one.
  EXPECT_NE(lines[0].find("Level_12"), std::string::npos);
}

// The goal summary ---------------------------------------------------------------------------------

struct SummaryCase {
  const char* name;
  // Sets goals and progress on the level and the running game, so that a case needs no real moves.
  std::function<void(Data::Level&, GameManager&)> draw;
  const char* mission;
  const char* hopelessness;
  int nearWins;
};

class GoalSummary : public LevelRecords, public testing::WithParamInterface<SummaryCase> {};

TEST_P(GoalSummary, TheSummaryListsWhatIsLeftAndCountsANearWin) {
  const SummaryCase& c = GetParam();
  Data::Level& level = Global(12);
  // Turned off so that the level's own block goal does not mix with the goals a case sets up. The
  // case without goals depends on it.
  level.isClearNormalBlockGame = false;
  Play(12);
  // Runs after the level has been entered, so the progress counts are written into the game
  // already in play.
  c.draw(level, GM());
  std::map<std::string, std::string> summary = Handler().GetRemainMission(level);
  EXPECT_EQ(summary["mission"], c.mission);
  // The value is the share of the goals already done, so a higher number means closer to winning.
  // It is the sum of the pieces collected over the sum of the targets. With no goals that is 0 /
  // 0, hence NaN, and no near win is counted.
  EXPECT_EQ(summary["hopelessness"], c.hopelessness);
  EXPECT_EQ(level.NearlyWonCount(), c.nearWins);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, GoalSummary,
    testing::Values(SummaryCase{"ThirtyOfFortyReds",
                                [](Data::Level& l, GameManager& gm) {
                                  // 30 of 40 gives 0.75 with 10 left, which counts as a near win;
                                  // the cases at 0.5 and below do not. Colours with a target of 0
                                  // are left out of the list.
                                  l.isClearNormalBlockGame = true;
                                  l.numToGet = std::vector<int32_t>{40, 0, 0, 0, 0, 0};
                                  gm.JewelMatchCounts[0] = 30;
                                },
                                "BLOCK_RED:10;", "0.75", 1},
                    SummaryCase{"TwoColoursHalfDone",
                                [](Data::Level& l, GameManager& gm) {
                                  l.isClearNormalBlockGame = true;
                                  l.numToGet = std::vector<int32_t>{10, 0, 0, 10, 0, 0};
                                  // Two more than the target of 10. The surplus is cut off, so red
                                  // shows 0 left and not -2, and the share is (10 + 0) / 20 = 0.5.
                                  gm.JewelMatchCounts[0] = 12;
                                  gm.JewelMatchCounts[3] = 0;
                                },
                                "BLOCK_RED:0;BLOCK_BLUE:10;", "0.5", 0},
                    SummaryCase{"PawsHaveNoSemicolon",
                                [](Data::Level& l, GameManager& gm) {
                                  l.isPawsuseLevel = true;
                                  l.isClearClimberGame = true;
                                  l.climberTargetCount = 4;
                                  gm.ClimberMatchCount = 1;
                                },
                                "CLIMBER:3;PAW_0:-1", "0.2", 0},
                    SummaryCase{"EveryCountedGoalInItsOrderWithTheSinkersAsRunningTotals",
                                [](Data::Level& l, GameManager& gm) {
                                  // The targets add up to 5 + 4 + 2 + 2 + 3 + 2 + 4 + 2 = 24 and
                                  // the progress to 2 + 1 + 1 + 2 + 1 + 2 + 3 + 0 = 12, hence 0.5.
                                  l.isClearBlockerGame = true;
                                  l.blockers = std::vector<int32_t>{0, 5};
                                  gm.BlockerCounts[1] = 2;
                                  l.isClearFixedMultiBlocker = true;
                                  l.fixedMultiBlockerTargetCount = 4;
                                  gm.fixedMultiBlockerCount = 1;
                                  // The sinker entry shows a running total and not its own
                                  // remainder: 3 blockers, 3 from the fixed multi blocker and 1
                                  // sinker make 7.
                                  l.isCollectSinkerGame = true;
                                  l.sinkers = std::vector<int32_t>{0, 2};
                                  gm.TreasureCounts[1] = 1;
                                  l.isCollectBoosterGame = true;
                                  l.specialPieces = std::vector<int32_t>{0, 2};
                                  // Three collected for a target of two; only two count towards
                                  // the 12, and the entry shows 0 left.
                                  gm.SpecialMatchCounts[1] = 3;
                                  l.isClearChameleonGame = true;
                                  l.chameleonTargetCount = 3;
                                  gm.ChameleonCount = 1;
                                  l.isClearMultiColorBlocker = true;
                                  l.multiColorBlockerTargetCount = 2;
                                  gm.multiColorBlockerMatchCount = 2;
                                  l.isClearHiddenPiece = true;
                                  l.hiddnePieceTargetCount = 4;
                                  gm.collectHiddenBlockCount = 3;
                                  // No progress is set for this goal, so its full target of 2 is
                                  // still listed as left.
                                  l.isMovingMoleGame = true;
                                  l.movingMoleTargetCount = 2;
                                },
                                "MULTI_BLOCKER_1:3;PANCAKE:3;SINKER_11:7;BOOSTER_LINES:0;"
                                "CHAMELEON:2;MULTI_COLOR_BLOCKER:0;HIDDEN_PIECE_4:1;MOVINGMOLE:2;",
                                "0.5", 0},
                    SummaryCase{"NoGoalsGiveNaNAndCountNothing", [](Data::Level&, GameManager&) {}, "", "NaN",
                                0}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_test
