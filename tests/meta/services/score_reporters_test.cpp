// The leaderboard reporter keeps the best level score; the achievement reporter knows its theme ids.
#include <gtest/gtest.h>

#include <vector>

#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/services/score_reporters.h"

namespace lobby_test {
namespace {

class ScoreReportersTest : public LobbyTest {
 protected:
  static int Best() { return Economy::GameRecord()->BestScore; }
};

// 900 against a record of 1200 leaves it alone, and 1500 then replaces it. With false as the first
// argument, the score passed in is what counts.
TEST_F(ScoreReportersTest, ABetterScoreIsKeptAndAWorseOneIsNot) {
  Economy::GameRecord()->BestScore = 1200;
  LeaderBoardReporter::ReportBestScore(false, 900);
  EXPECT_EQ(Best(), 1200);
  LeaderBoardReporter::ReportBestScore(false, 1500);
  EXPECT_EQ(Best(), 1500);
}

TEST_F(ScoreReportersTest, AForcedReportTakesTheBestOfTheLevelsReachedInOrder) {
  MakeLevelSet(10, 10);
  Data::Root& root = *DataContainer<Data::Root>::Data();
  (*root.themes)[0]->episodes->at(0)->record().IsOpened = true;
  // Level g takes scores[g - 1], so level 2 holds the 800. The top score is neither first nor
  // last, so reading just one end of the run would give 300 or 400 instead.
  const std::vector<int> scores = {300, 800, 500, 0, 400};
  for (int g = 1; g <= 5; ++g) {
    Global(g).record().Cleared = true;
    Global(g).record().Score = scores[static_cast<size_t>(g - 1)];
  }
  Global(7).record().Cleared = true;
  Global(7).record().Score = 9000;
  // The old record of 20000 and the 123456 passed in are both larger than any level score. A
  // result of 800 therefore shows that a forced report works from the level records and
  // overwrites, rather than keeping a maximum.
  Economy::GameRecord()->BestScore = 20000;
  LeaderBoardReporter::ReportBestScore(true, 123456);
  EXPECT_EQ(Best(), 800) << "level 6 is not cleared, so level 7 does not count; lower than before is stored";
}

TEST(AchievementReporter, OnlyKnownThemeIdsCount) {
  EXPECT_EQ(AchievementReporter::GetChangedThemeId("driftwood", true), "DRIFTWOOD");
  EXPECT_EQ(AchievementReporter::GetChangedThemeId("driftwood", false), "driftwood");
  EXPECT_EQ(AchievementReporter::GetChangedThemeId("nowhere", true), "");
  EXPECT_EQ(AchievementReporter::starCounts.front(), 20);
  EXPECT_EQ(AchievementReporter::starCounts.back(), 1700);
}

}  // namespace
}  // namespace lobby_test
