// The real bot at the real play screen: its drags are pointer events on the window, and a level
// is played through the screen to its end.
#include <gtest/gtest.h>

#include "bot_play.h"
#include "bot_scene_table.h"
#include "fake_bot.h"
#include "playtest.h"
#include "playtest_workers.h"

namespace {

using namespace tool::playtest;

TEST(BotScene, TheBotPlaysLevelsThroughThePlayScreenByPointerEvents) {
  // A scripted stage handed over to the next, and a level that ends in bonus time.
  for (const char* level : {"1", "10"}) {
    SCOPED_TRACE(level);
    tool::bot::SceneTable table;
    GameResult r =
        tool::bot::PlayGame(table, GameRequest{level, 0, GameSeed(5, level, 0)}, test::kRealGameTimeLimit);
    EXPECT_FALSE(r.stalled) << r.problem;
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_GT(r.moves, 0) << "the drags made moves";
    EXPECT_TRUE(table.Ended());
  }
}

}  // namespace
