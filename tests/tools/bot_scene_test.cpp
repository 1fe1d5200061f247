// The real bot at the real play screen: its drags are pointer events on the window, and a level
// is played through the screen to its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bot_play.h"
#include "bot_scene_table.h"
#include "data/data_container.h"
#include "data/level_json.h"
#include "data/model.h"
#include "fake_bot.h"
#include "playtest.h"
#include "playtest_workers.h"

namespace {

using namespace tool::playtest;

TEST(BotScene, TheBotPlaysLevelsThroughThePlayScreenByPointerEventsAndFollowsTheirLessons) {
  // A scripted stage handed over to the next after a move lesson, a level that ends in bonus time
  // after the hammer's lesson (its button, then a click on the cell), and a look lesson's Done.
  struct Case {
    const char* level;
    int phases;
  };
  for (const Case c : {Case{"1", 1}, Case{"10", 2}, Case{"11", 1}}) {
    SCOPED_TRACE(c.level);
    tool::bot::SceneTable table;
    GameResult r = tool::bot::PlayGame(table, GameRequest{c.level, 0, GameSeed(5, c.level, 0)},
                                       test::kRealGameTimeLimit);
    EXPECT_FALSE(r.stalled) << r.problem;
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_GT(r.moves, 0) << "the drags made moves";
    EXPECT_EQ(table.LessonPhasesAnswered(), c.phases);
    EXPECT_TRUE(table.Ended());
  }
}

TEST(BotScene, ASwapTheBusyBoardLostIsMadeAgain) {
  // In this game of the gauge's lesson the first phase's match fills the gauge, and the booster is
  // still on its way when the second phase opens: the swap the bot makes then is lost, as a
  // player's would be, and it swipes again.
  tool::bot::SceneTable table;
  GameResult r =
      tool::bot::PlayGame(table, GameRequest{"17", 25, GameSeed(31, "17", 25)}, test::kRealGameTimeLimit);
  EXPECT_FALSE(r.stalled) << r.problem;
  EXPECT_EQ(r.errors, 0) << r.problem;
  EXPECT_EQ(table.LessonPhasesAnswered(), 2);
}

TEST(BotScene, ALessonOfSeveralPhasesIsNotUndoneByARandomCascade) {
  // Games in which pieces that dropped in at random cascaded into the cells a later phase needs, or
  // a later phase waited for such pieces, before those levels held every piece of their lessons on
  // the board they start with, out of reach of what drops in: the line piece's lesson, the bomb's,
  // the gauge's and the 2 x 2 piece's. In the bomb's second game a line piece that the blast's
  // falling pieces made, and the blast then fired, swept the row of the last phase: that phase lies
  // on the bottom row, off every row and diagonal such a special can be made on.
  struct Case {
    const char* level;
    int game;
    uint64_t runSeed;
    int phases;
  };
  for (const Case c : {Case{"2", 76, 9002, 3}, Case{"5", 1, 5152, 3}, Case{"5", 202, 9204, 3},
                       Case{"17", 116, 9003, 2}, Case{"7", 99, 9204, 3}}) {
    SCOPED_TRACE(c.level);
    tool::bot::SceneTable table;
    GameResult r = tool::bot::PlayGame(
        table, GameRequest{c.level, c.game, GameSeed(c.runSeed, c.level, c.game)}, test::kRealGameTimeLimit);
    EXPECT_FALSE(r.stalled) << r.problem;
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_EQ(table.LessonPhasesAnswered(), c.phases);
  }
}

TEST(BotScene, ALevelFilePlaysOnTheScreenWithTheShippedSetBesideIt) {
  DataContainer<Data::Root>::SetPostfix("MASTER");
  Data::Root* set = DataContainer<Data::Root>::Data();
  ASSERT_NE(set, nullptr);
  set->Initialize();
  Data::Level* shipped = set->GetLevelFromIndex(12);
  ASSERT_NE(shipped, nullptr);
  const auto file =
      std::filesystem::temp_directory_path() / ("pebblo-scene-level-" + std::to_string(getpid()) + ".txt");
  std::ofstream(file) << Data::WriteLevelText(*shipped);
  DataContainer<Data::Root>::Reset();
  tool::bot::SceneTable table;
  GameResult r = tool::bot::PlayGame(table, GameRequest{file.string(), 0, 7}, test::kRealGameTimeLimit);
  std::filesystem::remove(file);
  EXPECT_EQ(r.errors, 0) << r.problem << " (the screen reads the set, and keeps the level's record)";
  EXPECT_FALSE(r.stalled) << r.problem;
  EXPECT_TRUE(table.Ended());
}

}  // namespace
