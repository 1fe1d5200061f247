/*
 * Checks the level editor's inspector, which loads a level's winning conditions into its own
 * values and writes them back on saving. SetConditionsInspector copies a level in and brings old
 * forms up to date, and GetConditionsInspector copies the values out into a level. The tests
 * compare levels before and after that trip, first with small hand-made ones and then with the
 * shipped level files opened and saved through LevelDocument. A separate test covers the order of
 * the events raised when a level is saved as new.
 */
#include "editor/edit_winning_conditions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "editor/level_document.h"
#include "editor/shipped_levels.h"
#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;
using Editor::EditWinningConditions;
using Ints = std::vector<std::int32_t>;

class EditWinningConditionsTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time apart.
  fs::path missing_ =
      fs::temp_directory_path() / ("pebblo_editor_no_such_file_" + std::to_string(::getpid()) + ".txt");
  EditWinningConditions Inspector() {
    test::ExpectErrors quiet;  // the settings file is missing on purpose
    // The returned inspector is built before the local log is destroyed, so messages from its
    // constructor still fall within the log's lifetime.
    return EditWinningConditions(missing_, missing_);
  }
};

TEST_F(EditWinningConditionsTest, MissingSettingsAndPresetsAreLoggedAndLeaveEmptyLists) {
  test::ExpectErrors log;
  EditWinningConditions inspector(missing_, missing_);
  EXPECT_TRUE(inspector.wcEditorSettings.typeProbabilities.empty());
  EXPECT_TRUE(inspector.Preset().regenPieceConvertProbability.empty());
  // One message for each of the two files. Whether it is a warning or an error does not matter
  // here.
  EXPECT_EQ(log.Warnings().size() + log.Errors().size(), 2u);
}

TEST_F(EditWinningConditionsTest, OldLevelsAreBroughtUpToTheCurrentFormOnTheInspectorsCopy) {
  Data::LevelParams level;
  level.scoreToReach = Ints{500};
  level.blockers = Ints{1, 2};
  level.sinkers = Ints{1, 2, 3, 4, 5, 6, 7, 8};
  level.effectAbsorberEnable = true;
  level.effectAbsorberGenerateInterval = 7;
  level.effectAbsorberMinNumber = 2;
  level.effectAbsorberMaxNumber = 3;
  level.effectAbsorberGenerateCount = 1;
  level.specificBlockGenerate = Ints{1, 2};  // but no panel 4
  level.easyProbability = Ints{1, 2, 3, 4, 5, 6};
  // Kept to show that loading leaves the caller's level untouched; the changes go into
  // inspector.values.
  const Data::LevelParams before = level;
  auto inspector = Inspector();
  inspector.SetConditionsInspector(level);
  EXPECT_EQ(level, before);
  const auto& v = inspector.values;
  // Lists are brought to a fixed length: scores are filled with zeros to 3 and blockers to 4,
  // while the 8 sinkers are cut to the first 6.
  EXPECT_EQ(v.scoreToReach, (Ints{500, 0, 0}));
  EXPECT_EQ(inspector.scoreMilestone3(), 0);
  EXPECT_EQ(v.blockers, (Ints{1, 2, 0, 0}));
  EXPECT_EQ(v.sinkers, (Ints{1, 2, 3, 4, 5, 6}));
  // The five separate effectAbsorber fields move into the first blockerInfos entry in the order
  // enabled, interval, minimum, maximum, count. The old fields are then cleared, so the setting is
  // not kept in two places.
  EXPECT_EQ(v.blockerInfos->at(0), (Data::ImpressionInfo{true, 7, 2, 3, 1}));
  EXPECT_FALSE(v.effectAbsorberEnable);
  EXPECT_EQ(v.effectAbsorberGenerateInterval, 0);
  EXPECT_EQ(v.specificBlockGenerate, Ints{});
  // A level that has only easy probabilities gets the same list for hard, and 100 in each of the
  // six places for normal.
  EXPECT_EQ(v.hardProbability, level.easyProbability);
  EXPECT_EQ(v.normalProbability, Ints(6, 100));
  EXPECT_EQ(v.easyProbability, level.easyProbability);
  // Bringing a level up to date does not count as an edit, so merely opening an old level leaves
  // nothing to save.
  EXPECT_FALSE(inspector.Changed());

  Data::LevelParams saved = level;
  // Writing back replaces the old form: the level that still had the absorber fields and a single
  // score now has them cleared and three scores.
  inspector.GetConditionsInspector(saved);
  EXPECT_FALSE(saved.effectAbsorberEnable);
  EXPECT_EQ(saved.effectAbsorberMinNumber, 0);
  EXPECT_EQ(saved.scoreToReach, (Ints{500, 0, 0}));
}

TEST_F(EditWinningConditionsTest, EveryLoadStartsFromTheInitialValues) {
  Data::LevelParams offer;
  offer.isSpecialItemOfferGame = true;
  offer.specialOfferBlock = 5;
  offer.specialOfferReceiveListLoop = true;
  offer.isPawsuseLevel = true;
  offer.PawCreateInterval = 4;
  offer.CreateSpcColorIndexCell = Ints(81, 1);
  offer.SpcColorspecificBlock = Ints(9, 2);
  Data::LevelParams plain;
  plain.scoreToReach = Ints{1, 2, 3};
  auto inspector = Inspector();
  inspector.SetConditionsInspector(offer);
  EXPECT_EQ(inspector.values.specialOfferBlock, 5);
  // The second load follows on the same inspector, so a field that is not reset first would still
  // show the offer level's value.
  inspector.SetConditionsInspector(plain);
  EXPECT_EQ(inspector.values.specialOfferBlock, 0);
  EXPECT_FALSE(inspector.values.specialOfferReceiveListLoop);
  EXPECT_EQ(inspector.values.PawCreateInterval, 0);
  EXPECT_FALSE(inspector.values.CreateSpcColorIndexCell.has_value());
  // Turning the offer on shows its initial values, not the last level's.
  inspector.values.isSpecialItemOfferGame = true;
  inspector.values.isClearNormalBlockGame = true;
  Data::LevelParams saved = plain;
  inspector.GetConditionsInspector(saved);
  EXPECT_EQ(saved.specialOfferBlockCreateCnt, 1);
  // A list the level does not have stays absent after writing; it is not turned into an empty
  // list.
  EXPECT_FALSE(saved.CreateSpcColorIndexCell.has_value());
  EXPECT_FALSE(saved.SpcColorspecificBlock.has_value());
  EXPECT_TRUE(saved.isMaxMovesGame);
  EXPECT_EQ(saved.reverseGravityStartHeight, -99);

  // A level that has the lists keeps them, and an offer level its loop flag.
  inspector.SetConditionsInspector(offer);
  Data::LevelParams again = offer;
  inspector.GetConditionsInspector(again);
  EXPECT_EQ(again.CreateSpcColorIndexCell, offer.CreateSpcColorIndexCell);
  EXPECT_EQ(again.SpcColorspecificBlock, offer.SpcColorspecificBlock);
  EXPECT_TRUE(again.specialOfferReceiveListLoop);
}

/// The first line where `a` and `b` differ, for a failure message; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream la(a), lb(b);
  for (std::string x, y;;) {
    // Both texts are read in every round before anything is decided. Joining the two reads with &&
    // would skip the second once the first text ends, and the streams would no longer be at the
    // same line.
    const bool moreA = static_cast<bool>(std::getline(la, x)), moreB = static_cast<bool>(std::getline(lb, y));
    if (!moreA && !moreB) return {};
    // A text that ends early counts as a difference, even if the lines before were equal. A
    // newline missing only at the very end is not noticed.
    if (!moreA || !moreB || x != y) return x + "\n  instead of\n" + y;
  }
}

TEST_F(EditWinningConditionsTest, EveryShippedLevelOpenedInTheInspectorAndSavedIsTheSameFile) {
  const fs::path folder =
      fs::temp_directory_path() / ("pebblo_editor_inspector_round_trip_" + std::to_string(::getpid()));
  // Removes what an earlier run with the same process id may have left behind.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // One inspector serves all levels in turn, so a value left over from one level would show up as
  // a difference in the next. It is declared outside the loop and outlives each document that
  // points to it.
  auto inspector = Inspector();
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(test::ShippedLevels())) {
    // The document works on a copy, so saving does not write to the shipped level.
    fs::copy_file(entry.path(), folder / entry.path().filename());
    Editor::LevelDocument doc(folder);
    doc.SetInspector(&inspector);
    // File names must begin with the level number, since std::stoi throws when it finds no digits.
    const int number = std::stoi(entry.path().stem().string());
    ASSERT_EQ(doc.Open(number), Editor::LevelDocument::Outcome::Done) << number;
    ASSERT_EQ(doc.Save(), Editor::LevelDocument::Outcome::Done) << number;
    // Binary mode compares the exact bytes, line endings included.
    std::ifstream a(entry.path(), std::ios::binary), b(folder / entry.path().filename(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}))
        << number;

    // A save after an edit writes every value of the inspector into the level. With nothing
    // edited that is what was read, apart from the one value the inspector always sets: the start
    // height of reverse gravity while reverse gravity is off.
    Data::LevelParams written = doc.Level();
    inspector.GetConditionsInspector(written);
    Data::LevelParams expected = doc.Level();
    if (!expected.isReverseGravityUseLevel) expected.reverseGravityStartHeight = -99;
    const std::string difference =
        FirstDifference(Editor::LevelFileText(written, {}), Editor::LevelFileText(expected, {}));
    EXPECT_TRUE(difference.empty()) << number << ": " << difference;
    ++levels;
  }
  // Without this an empty or wrong folder would pass, because the loop would have nothing to
  // compare.
  EXPECT_GT(levels, 30);
  fs::remove_all(folder);
}

TEST(EditLevelConditionsTest, SaveAsNewRaisesBothEventsOnlyWithItsHandler) {
  Editor::EditLevelConditions panel;
  std::vector<std::string> raised;
  panel.OnLevelLoad = [&](int n) { raised.push_back("load " + std::to_string(n)); };
  panel.SaveNewLevel(12);
  // The load handler is set, yet nothing is raised: without a handler for saving, the call does
  // not announce a load either.
  EXPECT_TRUE(raised.empty());
  panel.OnSaveNewLevel = [&](int n) { raised.push_back("new " + std::to_string(n)); };
  panel.SaveNewLevel(12);
  // The save comes before the load, so the handler for loading can count on the save handler
  // having run.
  EXPECT_EQ(raised, (std::vector<std::string>{"new 12", "load 12"}));
}

}  // namespace
