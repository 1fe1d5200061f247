/*
 * Opens, edits, saves and leaves levels through Editor::LevelDocument, each test in a temporary
 * folder of its own with copies of shipped levels 1 to 3. Edits go straight into Cells() and count
 * as unsaved only after MarkModified; from then on moving to another level is refused until a save
 * or an explicit discard. Results are judged by the returned Outcome, the document's state and the
 * text on disk.
 */
#include "editor/level_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "editor/edit_winning_conditions.h"
#include "editor/shipped_levels.h"
#include "support/expect_errors.h"
#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;
using Outcome = Editor::LevelDocument::Outcome;

using test::Slurp;

class LevelDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep runs at the same time apart; the folder is removed first in
    // case one with that name was left over.
    folder_ = fs::temp_directory_path() /
              ("editor_level_document_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (int n : {1, 2, 3}) fs::copy_file(test::ShippedLevels() / fmt(n), folder_ / fmt(n));
  }
  void TearDown() override { fs::remove_all(folder_); }
  static std::string fmt(int n) { return std::to_string(n) + ".txt"; }
  fs::path folder_;
};

TEST_F(LevelDocumentTest, ChangesAreKeptUntilSavedOrDiscarded) {
  Editor::LevelDocument doc(folder_);
  ASSERT_EQ(doc.Open(2), Outcome::Done);
  EXPECT_EQ(doc.Title(), "2.txt");
  doc.Cells().cells[0].backlayers = 1;
  doc.MarkModified();
  EXPECT_EQ(doc.Title(), "2.txt *");
  EXPECT_EQ(doc.Next(), Outcome::Unsaved);
  EXPECT_EQ(doc.Number(), 2);
  EXPECT_EQ(doc.Open(1), Outcome::Unsaved);
  // The file is untouched until the save.
  EXPECT_EQ(Slurp(folder_ / "2.txt"), Slurp(test::ShippedLevels() / "2.txt"));
  ASSERT_EQ(doc.Save(), Outcome::Done);
  EXPECT_FALSE(doc.Modified());
  EXPECT_NE(Slurp(folder_ / "2.txt").find("\"backlayers\": [1,-1,"), std::string::npos);
  EXPECT_EQ(doc.Next(), Outcome::Done);
  EXPECT_EQ(doc.Number(), 3);
  EXPECT_EQ(doc.Previous(), Outcome::Done);
  // Level 2 was left and opened again, so this 1 comes from the file.
  EXPECT_EQ(doc.Cells().cells[0].backlayers, 1);
  doc.MarkModified();
  // Passing true gives up the unsaved state and moves on.
  EXPECT_EQ(doc.Previous(true), Outcome::Done);
  EXPECT_EQ(doc.Number(), 1);
  EXPECT_EQ(doc.Previous(), Outcome::Failed);  // there is no level 0
}

TEST_F(LevelDocumentTest, FailedOpensAndSavesAreFailures) {
  Editor::LevelDocument doc(folder_);
  ASSERT_EQ(doc.Open(1), Outcome::Done);
  EXPECT_EQ(doc.Open(9), Outcome::Failed);
  EXPECT_NE(doc.Error().find("9.txt"), std::string::npos);
  EXPECT_EQ(doc.Number(), 1);
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before Open reads it.
  std::ofstream(folder_ / "4.txt") << "{\n\t\"allowedMoves\": ,\n}\n";
  EXPECT_EQ(doc.Open(4), Outcome::Failed);
  EXPECT_NE(doc.Error().find("line 2"), std::string::npos) << doc.Error();
  EXPECT_EQ(doc.SaveAsNew(3), Outcome::Failed);  // taken
  // The malformed 4.txt takes up its number all the same, which leaves 5.
  EXPECT_EQ(doc.NextFreeNumber(), 5);
  doc.MarkModified();
  fs::remove_all(folder_);
  EXPECT_EQ(doc.Save(), Outcome::Failed);
  EXPECT_TRUE(doc.Modified());
}

TEST_F(LevelDocumentTest, SaveAsNewMakesTheNewLevelTheOpenOne) {
  Editor::LevelDocument doc(folder_);
  ASSERT_EQ(doc.Open(1), Outcome::Done);
  doc.Cells().cells[80].colorIndex = 9;  // a colour the validator refuses, on the bottom right cell
  doc.MarkModified();
  const auto findings = doc.Check();
  ASSERT_EQ(findings.byCell.count(80), 1u);
  // The finding on cell 80 does not stop the save.
  ASSERT_EQ(doc.SaveAsNew(doc.NextFreeNumber()), Outcome::Done);
  EXPECT_EQ(doc.Number(), 4);
  EXPECT_EQ(doc.Title(), "4.txt");
  EXPECT_EQ(Slurp(folder_ / "1.txt"), Slurp(test::ShippedLevels() / "1.txt"));
  Editor::LevelDocument again(folder_);
  ASSERT_EQ(again.Open(4), Outcome::Done);
  EXPECT_EQ(again.Cells().cells[80].colorIndex, 9);
}

TEST_F(LevelDocumentTest, TheBossBlockersOfTheGridAreSavedBesideTheInspectorsEdits) {
  std::ofstream(folder_ / "5.txt") << "{\n\t\"isBossGame\": true,\n\t\"startBlockers\": [40,3],\n"
                                      "\t\"angryBlockers\": [],\n\t\"bossHealth\": 6\n}\n";
  test::ExpectErrors quiet;  // no settings or presets files here
  Editor::EditWinningConditions inspector(folder_ / "none", folder_ / "none");
  Editor::LevelDocument doc(folder_);
  doc.SetInspector(&inspector);
  ASSERT_EQ(doc.Open(5), Outcome::Done);
  const std::string before = Slurp(folder_ / "5.txt");
  // A save without edits gives the same bytes, so the list keeps its order 40, 3 instead of being
  // sorted.
  ASSERT_EQ(doc.Save(), Outcome::Done);
  EXPECT_EQ(Slurp(folder_ / "5.txt"), before);

  // (3, 0) is grid cell 75; (0, 8) grid cell 0 is 72 on the board.
  doc.Cells().cells[75].isBossStartBlocker = false;
  doc.Cells().cells[0].isBossAngryBlocker = true;
  inspector.values.bossHealth = 9;
  // Edits from both sources reach one file: the blockers from the grid and bossHealth from the
  // inspector's values. Board cell 40 was not touched and stays in the list.
  ASSERT_EQ(doc.Save(), Outcome::Done);
  const std::string after = Slurp(folder_ / "5.txt");
  EXPECT_NE(after.find("\"startBlockers\": [40]"), std::string::npos) << after;
  EXPECT_NE(after.find("\"angryBlockers\": [72]"), std::string::npos) << after;
  EXPECT_NE(after.find("\"bossHealth\": 9"), std::string::npos) << after;
}

}  // namespace
