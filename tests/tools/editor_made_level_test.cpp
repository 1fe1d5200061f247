// The level a designer paints in the editor by pointer events alone, played by the bot to its end:
// at the table of the rules and through the real play screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bot_engine_table.h"
#include "bot_play.h"
#include "bot_scene_table.h"
#include "editor/editor_app.h"
#include "editor/made_level.h"
#include "fake_bot.h"
#include "playtest.h"
#include "playtest_workers.h"
#include "runtime/assets/resources.h"
#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;
using namespace tool::playtest;

class EditorMadeLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("pebblo-editor-made-level-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The source tree's levels, as the editor finds them from the build's assets.
    fs::copy_file(Editor::DefaultEditorStart(rt::Resources::Root()).levelDir / "1.txt", folder_ / "1.txt");
    test::ExpectErrors quiet;  // the editor's settings and presets are not in this folder
    Editor::EditWinningConditions inspector(folder_ / "no_settings.txt", folder_ / "no_presets.txt");
    Editor::LevelDocument doc(folder_);
    doc.SetInspector(&inspector);
    ASSERT_EQ(doc.Open(1), Editor::LevelDocument::Outcome::Done);
    const int number = test::MakeLevelByPointer(doc, inspector);
    ASSERT_GT(number, 0) << doc.Error();
    file_ = Editor::LevelFilePath(folder_, number).string();
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  std::string file_;
};

TEST_F(EditorMadeLevelTest, TheBotPlaysThePaintedLevelToItsEnd) {
  for (Bot bot : {Bot::Goals, Bot::Random}) {
    SCOPED_TRACE(BotName(bot));
    tool::bot::EngineTable table;
    GameResult r = tool::bot::PlayGame(table, GameRequest{file_, 0, GameSeed(3, file_, 0), bot},
                                       test::kRealGameTimeLimit);
    EXPECT_TRUE(table.Ended());
    EXPECT_FALSE(r.stalled) << r.problem;
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_GT(r.moves, 0);
  }
}

TEST_F(EditorMadeLevelTest, TheBotPlaysThePaintedLevelThroughThePlayScreen) {
  tool::bot::SceneTable table;
  GameResult r = tool::bot::PlayGame(table, GameRequest{file_, 0, 7}, test::kRealGameTimeLimit);
  EXPECT_TRUE(table.Ended());
  EXPECT_FALSE(r.stalled) << r.problem;
  EXPECT_EQ(r.errors, 0) << r.problem;
}

}  // namespace
