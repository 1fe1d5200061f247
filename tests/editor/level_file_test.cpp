/*
 * Loads, saves and checks level files with the free functions LoadLevelFile, SaveLevelFile and
 * CheckFindings. A load answers one of two alternatives, index 0 for the level with its members
 * and index 1 for the problems; a save answers std::nullopt on success. The checks sort what is
 * wrong with a level into findings by grid cell and findings for the level as a whole.
 */
#include "editor/level_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/level_codes.h"
#include "data/sound_level.h"
#include "editor/shipped_levels.h"
#include "support/file_text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kShippedLevels = test::ShippedLevels();

using test::Slurp;

// Binary mode keeps the newlines as given, and the temporary stream is closed once the statement
// ends.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class LevelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("editor_level_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(LevelFileTest, EveryShippedLevelSavesBackByteForByte) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(kShippedLevels)) {
    auto loaded = Editor::LoadLevelFile(entry.path());
    // The message is built only when the assertion fails, which matters because std::get<1> throws
    // when a level was loaded.
    ASSERT_EQ(loaded.index(), 0u) << entry.path().filename() << ": "
                                  << Editor::DescribeProblems(std::get<1>(loaded));
    const fs::path copy = folder_ / entry.path().filename();
    const auto& level = std::get<0>(loaded);
    ASSERT_EQ(Editor::SaveLevelFile(copy, *level.level, level.members), std::nullopt);
    EXPECT_EQ(Slurp(copy), Slurp(entry.path())) << entry.path().filename();
    ++levels;
  }
  // Keeps the test from passing on an empty folder, where the loop body would never run.
  EXPECT_GT(levels, 30);
  EXPECT_EQ(Editor::LevelFilePath(folder_, 12), folder_ / "12.txt");
}

TEST_F(LevelFileTest, MalformedFileIsReportedWithItsLineAndLeftAlone) {
  const fs::path path = Editor::LevelFilePath(folder_, 3);
  const std::string text = "{\n\t\"allowedMoves\": 20,\n\t\"author\": oops\n}\n";
  Put(path, text);
  auto loaded = Editor::LoadLevelFile(path);
  ASSERT_EQ(loaded.index(), 1u);
  EXPECT_NE(Editor::DescribeProblems(std::get<1>(loaded)).find("line 3"), std::string::npos)
      << Editor::DescribeProblems(std::get<1>(loaded));
  EXPECT_EQ(Slurp(path), text);

  auto missing = Editor::LoadLevelFile(folder_ / "404.txt");
  ASSERT_EQ(missing.index(), 1u);
  EXPECT_NE(Editor::DescribeProblems(std::get<1>(missing)).find("404.txt"), std::string::npos);
}

TEST_F(LevelFileTest, FailedSaveIsAFailureAndLeavesNothingBehind) {
  Data::LevelParams level;
  level.allowedMoves = 20;
  // No such folder: the temporary file cannot be made.
  EXPECT_NE(Editor::SaveLevelFile(folder_ / "absent" / "1.txt", level, {}), std::nullopt);
  EXPECT_FALSE(fs::exists(folder_ / "absent"));
  // A folder stands where the file goes: the rename fails, and the temporary file goes too.
  fs::create_directories(folder_ / "2.txt" / "inside");
  EXPECT_NE(Editor::SaveLevelFile(folder_ / "2.txt", level, {}), std::nullopt);
  EXPECT_TRUE(fs::is_directory(folder_ / "2.txt"));
  // Counts directory entries: only the folder 2.txt is left, so no temporary file stays beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  // And a sound save replaces the old text.
  Put(folder_ / "5.txt", "old");
  ASSERT_EQ(Editor::SaveLevelFile(folder_ / "5.txt", level, {}), std::nullopt);
  EXPECT_EQ(Slurp(folder_ / "5.txt"), "{\n\t\"allowedMoves\": 20\n}\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(LevelFileTest, FindingsAreSortedByCell) {
  auto loaded = Editor::LoadLevelFile(kShippedLevels / "1.txt");
  ASSERT_EQ(loaded.index(), 0u);
  Data::LevelParams level = *std::get<0>(loaded).level;
  EXPECT_TRUE(Editor::CheckFindings(level).Empty());
  (*level.colors)[10] = 42;  // x 1 of the second row from the top
  // The move count belongs to no cell, so its finding goes to the level list, while the colour's
  // goes to cell 10.
  level.allowedMoves = -5;
  const auto findings = Editor::CheckFindings(level);
  ASSERT_EQ(findings.byCell.size(), 1u);
  EXPECT_EQ(findings.byCell.begin()->first, 10);
  EXPECT_FALSE(findings.level.empty());
}

TEST_F(LevelFileTest, ABossBlockerFindingIsPutOnItsCell) {
  Data::LevelParams l = test::SoundBossLevel();
  for (int part = 0; part < 4; ++part) {
    // The boss is a 2 by 2 block with its lower left at (3, 3), and y counts upward: part 0 goes
    // to cell 48, part 1 to 49, part 2 to 39 and part 3 to 40.
    const int x = 3 + part % 2, y = 3 + part / 2, cell = (8 - y) * 9 + x;
    (*l.panels)[cell] = Data::panel_code::kBoss1;
    (*l.panelInfos)[cell] = "{\"Index\":" + std::to_string(part) + "}";
  }
  ASSERT_TRUE(Editor::CheckFindings(l).Empty());
  // Snow thrown onto a sinker at (1, 7), grid cell 10, when the boss turns angry.
  (*l.pieces)[10] = Data::piece_code::kIcePop;
  // Blockers use board numbers from the bottom row: 1 + 9 * 7 = 64 is grid cell 10, where the
  // sinker was put.
  l.angryBlockers = std::vector<std::int32_t>{5, 1 + 9 * 7};
  const auto findings = Editor::CheckFindings(l);
  const auto names = [](const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("angryBlockers") != std::string::npos;
    });
  };
  ASSERT_TRUE(findings.byCell.contains(10));
  EXPECT_TRUE(names(findings.byCell.at(10)));
  // Reported on its cell only, not a second time for the level.
  EXPECT_FALSE(names(findings.level));
}

}  // namespace
