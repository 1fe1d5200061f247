// A level made the way a designer makes one: painted by pointer events on the grid, its goals set
// in the inspector, saved as a new level, and then passed by the validator. The tool's tests have
// the bot play the same level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "data/level_check.h"
#include "editor/edit_winning_conditions.h"
#include "editor/level_document.h"
#include "editor/made_level.h"
#include "editor/shipped_levels.h"

namespace {

namespace fs = std::filesystem;
using test::kMadeLevelHero;

int At(int x, int y) { return test::PointerGrid::At(x, y); }

class LEMakeLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("pebblo_editor_made_level_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(test::ShippedLevels() / "1.txt", folder_ / "1.txt");
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(LEMakeLevelTest, APaintedLevelWithItsGoalsSetIsSavedAndPassesTheValidator) {
  Editor::EditWinningConditions inspector(folder_ / "no_settings.txt", folder_ / "no_presets.txt");
  Editor::LevelDocument doc(folder_);
  doc.SetInspector(&inspector);
  ASSERT_EQ(doc.Open(1), Editor::LevelDocument::Outcome::Done);
  const int number = test::MakeLevelByPointer(doc, inspector);
  ASSERT_GT(number, 1) << doc.Error();
  EXPECT_EQ(doc.Title(), std::to_string(number) + ".txt");
  EXPECT_FALSE(doc.Modified());
  auto loaded = Editor::LoadLevelFile(Editor::LevelFilePath(folder_, number));
  ASSERT_EQ(loaded.index(), 0u);
  const Data::LevelParams& level = *std::get<0>(loaded).level;
  for (const auto& problem : Data::CheckLevel(level)) ADD_FAILURE() << problem.field << ": " << problem.what;

  ASSERT_TRUE(level.panels && level.portalIndices && level.conveyorInfos && level.pawsInfos &&
              level.puzzleInfos);
  EXPECT_EQ((*level.panels)[At(1, 1)], 21);
  EXPECT_EQ((*level.portalIndices)[At(7, 3)], 1);
  EXPECT_EQ((*level.conveyorInfos)[At(5, 5)],
            R"({"Type":"END","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":0})");
  EXPECT_EQ((*level.pieces)[At(0, 7)], kMadeLevelHero);
  EXPECT_EQ(*level.puzzleInfos,
            std::vector<std::string>{R"({"ImageType":"PUZZLE2x2","Rotate":0,"CellIndex":23})"});
  EXPECT_TRUE(level.isClearBigBlokcerGame && level.isPawsuseLevel);
  EXPECT_FALSE(level.isClearNormalBlockGame);
  EXPECT_EQ(level.allowedMoves, 30);
  // The level it started from is untouched.
  std::ifstream original(folder_ / "1.txt"), shipped(test::ShippedLevels() / "1.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}),
            std::string(std::istreambuf_iterator<char>(shipped), {}));
}

}  // namespace
