// The editing session on its files: the shipped settings and presets, values that no palette choice
// shows, the level number it logs, and the folder tools and boss conversion reached from its menu.
#include "editor/editor_session.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <tuple>

#include "data/level_check.h"
#include "data/level_json.h"
#include "editor/editor_app.h"
#include "editor/pointer_grid.h"
#include "editor/shipped_levels.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;
using Editor::EditorSession;
using Ints = std::vector<std::int32_t>;

using test::Slurp;

/// The shipped editor files, beside the shipped level folder.
Editor::EditorStart Shipped() {
  // From a level folder laid out as assets/Data/text/MASTER/split, the four steps up pass MASTER,
  // text and Data and end on assets, the folder DefaultEditorStart works from.
  return Editor::DefaultEditorStart(
      test::ShippedLevels().parent_path().parent_path().parent_path().parent_path());
}

/// Every line logged while it lives, information lines too.
class LogLines {
 public:
  // The sink holds `this`, so the object has to stay where it was built while the sink is
  // registered. Each line is copied into a string, as the view is only lent for the call.
  LogLines()
      : sink_(rt::log::AddSink([this](rt::log::Level, std::string_view line) { lines.emplace_back(line); })) {
  }
  // Once the object is gone the sink would write through a dangling pointer, so it is taken out of
  // the log here, while `lines` still lives.
  ~LogLines() { rt::log::RemoveSink(sink_); }
  // Looks for a part of a line, so a caller need not know what the logger puts before or after it.
  bool Saw(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  // Declared before sink_, so it is built before the sink can deliver a first line and destroyed
  // after the sink is removed.
  std::vector<std::string> lines;

 private:
  int sink_;
};

// Runs a session on a throwaway tree. The levels lie in root_/A/split because the folder tools
// work on siblings of that folder: set B in root_/B/split and converted files under root_/Convert.
// Removing root_ clears them all.
class EditorSessionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Each test has folders of its own: ctest runs them side by side.
    root_ = fs::temp_directory_path() /
            ("pebblo_editor_session_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(folder());
  }
  void TearDown() override {
    // The session is held outside the fixture, so it would carry over into the next test. It goes
    // before its folder is removed and before the engine is torn down.
    EditorSession::Reset();
    fs::remove_all(root_);
    test::EngineTest::TearDown();
  }
  fs::path folder() const { return root_ / "A" / "split"; }
  // The levels are the test's own, but the settings and presets are the shipped ones, so preset
  // indices expected in the tests depend on the shipped presets file.
  EditorSession& Start() { return EditorSession::Start(folder(), Shipped().settings, Shipped().presets); }
  fs::path root_;
};

TEST_F(EditorSessionTest, TheShippedSettingsAndPresetsGiveAGlassCreatorARecordTheValidatorTakes) {
  // Made before the inspector, since the files are read while the inspector is constructed and a
  // missing one would be reported then.
  test::ExpectErrors log;
  Editor::EditWinningConditions inspector(Shipped().settings, Shipped().presets);
  EXPECT_FALSE(inspector.wcEditorSettings.typeProbabilities.empty());
  Editor::ProbabilityPreset& preset = inspector.Preset();
  for (const auto* entries :
       {&preset.randomchangerConvertProbability, &preset.witchbossAttackConvertProbability,
        &preset.regenPieceConvertProbability, &preset.specificBlockGenerate})
    EXPECT_FALSE(entries->empty());
  // The two lists run in parallel: the loop below takes an entry's name by the entry's own index.
  EXPECT_EQ(preset.regenPieceConvertProbabilityNames.size(), preset.regenPieceConvertProbability.size());
  EXPECT_TRUE(log.Warnings().empty() && log.Errors().empty()) << "both files are where the editor looks";

  // A glass creator painted with each preset entry passes the validator.
  for (int entry = 0; entry < static_cast<int>(preset.regenPieceConvertProbability.size()); ++entry) {
    SCOPED_TRACE(preset.regenPieceConvertProbabilityNames[static_cast<size_t>(entry)]);
    // A new grid for each entry, so that no record of the entry before can be what passes.
    test::PointerGrid grid;
    // The helper needs the preset first: the condition index set below picks an entry of it.
    grid.helper.preset = &preset;
    Editor::LEItem glass = test::Item(Editor::LEItem::TYPE::PANEL, 32, 0, 1);
    const int cell = test::PointerGrid::At(4, 4);
    grid.Paint(glass, {cell});
    grid.helper.SetGlassPanelConditionIndex(cell, entry);
    // The level holds nothing but the grid's cells, so the validator may well object to other
    // fields. Only a problem that names panelInfos counts against the creator's record.
    Data::LevelParams level;
    Editor::StoreCells(grid.cells, level);
    for (const auto& problem : Data::CheckLevel(level))
      EXPECT_EQ(problem.field.find("panelInfos"), std::string::npos) << problem.field << ": " << problem.what;
  }
}

TEST_F(EditorSessionTest, ValuesNoPaletteChoiceShowsAreLoggedAndKept) {
  // Alternative 0 of the result is the level. If the shipped text could not be read, std::get
  // would throw and the test would fail here.
  Data::LevelParams level = *std::get<0>(Data::ReadLevelText(Slurp(test::ShippedLevels() / "1.txt")));
  level.dropDirections = Ints(81, 0);
  (*level.dropDirections)[3] = 5;
  (*level.dropDirections)[4] = -1;
  // Here -1 is the ordinary value of a cell without a backlayer and is not reported, while in
  // dropDirections above -1 is one of the odd values.
  level.backlayers = Ints(81, -1);
  (*level.backlayers)[10] = 7;
  level.strengths = Ints(81, -1);
  (*level.strengths)[11] = 0;
  (*level.strengths)[12] = 40;
  const std::string text = Data::WriteLevelText(level);
  std::ofstream(folder() / "1.txt", std::ios::binary) << text;

  // Positions are given as (x, y) with y counted from the bottom. Entry 10 is column 10 % 9 = 1 in
  // row 10 / 9 = 1 from the top, so y = 8 - 1 = 7 and it reads (1, 7).
  const std::vector<std::string> unshown = Editor::UnshownValues(level);
  EXPECT_EQ(unshown, (std::vector<std::string>{
                         "dropDirections (3, 8): 5 has no palette choice; shown as none and kept",
                         "dropDirections (4, 8): -1 has no palette choice; shown as none and kept",
                         "backlayers (1, 7): 7 has no palette choice; shown as none and kept",
                         "strengths (2, 7): 0 has no palette choice; shown as none and kept",
                         "strengths (3, 7): 40 has no palette choice; shown as none and kept"}));

  test::ExpectErrors log;
  LogLines lines;
  EditorSession& session = Start();
  session.Open(1);
  EXPECT_EQ(session.LevelIdx(), 1);
  EXPECT_TRUE(lines.Saw("LevelIdx : 1"));
  // The session logs the same sentences with the file's name in front. The whole line has to
  // match, not a part of it.
  for (const std::string& line : unshown)
    EXPECT_NE(std::find(log.Warnings().begin(), log.Warnings().end(), "1.txt: " + line), log.Warnings().end())
        << line;
  // Saved after an edit elsewhere, the values are still the stored ones.
  session.inspector.values.allowedMoves = 33;
  // The value was written straight into the inspector, so the session has to be told that
  // something was edited before it is saved.
  session.Changed();
  session.Save();
  // Read back from the disk, so the check covers what was written and not what the session still
  // holds in memory.
  auto saved = Data::ReadLevelText(Slurp(folder() / "1.txt"));
  ASSERT_EQ(saved.index(), 0u);
  EXPECT_EQ(std::get<0>(saved)->dropDirections, level.dropDirections);
  EXPECT_EQ(std::get<0>(saved)->backlayers, level.backlayers);
  EXPECT_EQ(std::get<0>(saved)->strengths, level.strengths);
  EXPECT_EQ(std::get<0>(saved)->allowedMoves, 33);

  // Saving under a new number also moves the session to that level, and the new number is logged
  // as it is on opening.
  session.SaveAsNew(9);
  EXPECT_EQ(session.LevelIdx(), 9);
  EXPECT_TRUE(lines.Saw("LevelIdx : 9"));
}

TEST_F(EditorSessionTest, ARecordDroppedOnLoadLeavesTheLevelModifiedAndSaysSo) {
  Data::LevelParams level = *std::get<0>(Data::ReadLevelText(Slurp(test::ShippedLevels() / "1.txt")));
  level.panels = Ints(81, 0);
  (*level.panels)[20] = 5;  // frost takes no record
  level.panelInfos = std::vector<std::string>(81, "");
  (*level.panelInfos)[20] = R"({"Index":0})";
  std::ofstream(folder() / "1.txt", std::ios::binary) << Data::WriteLevelText(level);
  std::ofstream(folder() / "2.txt", std::ios::binary) << Slurp(test::ShippedLevels() / "2.txt");

  test::ExpectErrors log;
  EditorSession& session = Start();
  // Level 2 has no such record and serves as the comparison: opening by itself leaves a level
  // unmodified, so the flag on level 1 comes from the dropped record.
  session.Open(2);
  EXPECT_FALSE(session.doc.Modified());
  EXPECT_EQ(session.status, "opened 2.txt");
  session.Open(1);
  EXPECT_TRUE(session.doc.Modified());
  EXPECT_EQ(session.status, "opened 1.txt; 1 record(s) on panels that take none dropped (not yet saved)");
}

TEST_F(EditorSessionTest, ALevelWithEveryCellListIsSavedUneditedAsTheSameFile) {
  Data::LevelParams level = *std::get<0>(Data::ReadLevelText(Slurp(test::ShippedLevels() / "1.txt")));
  // The element type follows the argument: a string gives 81 empty strings, an int32_t gives 81
  // zeros.
  const auto cells = [](auto empty) { return std::vector<decltype(empty)>(81, empty); };
  // These refer into the level itself, so later writes to panels and pieces land in it. They stay
  // valid because neither list is assigned anew below.
  auto& panels = *level.panels;
  auto& pieces = *level.pieces;
  std::vector<std::string> panelInfos = cells(std::string()), belts = cells(std::string()),
                           paws = cells(std::string());
  const auto record = [](const char* text) { return std::string(text); };
  panels[10] = 31;
  panelInfos[10] = record(R"({"GroupIndex":2,"Index":1})");
  for (int part = 0; part < 4; ++part) {
    // The four parts form a 2 x 2 block with the lower row first: 69 and 70 are columns 6 and 7 of
    // row 7 from the top, 60 and 61 the same columns one row higher.
    const int cell = std::array{69, 70, 60, 61}[static_cast<size_t>(part)];
    panels[static_cast<size_t>(cell)] = 30;
    // Doubled braces come out as single ones, so part 2 gives {"Index": 2}. The space after the
    // colon has to survive the save too, as the files are compared as text.
    panelInfos[static_cast<size_t>(cell)] = fmt::format(R"({{"Index": {}}})", part);
  }
  panels[30] = 43;  // the one-cell boss keeps its record
  panelInfos[30] = record(R"({"Index": 0})");
  panels[31] = 32;  // a glass creator with the first preset
  panelInfos[31] = record(R"({"PieceInfo": [0, 1, 6]})");
  belts[45] = record(R"({"Type":"BEGIN","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":3})");
  belts[46] = record(R"({"Type":"MIDDLE","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":0})");
  belts[47] = record(R"({"Type":"END","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":3})");
  paws[72] = record(R"({"Type":"BEGIN","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":0})");
  paws[73] = record(R"({"Type":"END","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":0})");
  level.panelInfos = panelInfos;
  level.conveyorInfos = belts;
  level.pawsInfos = paws;
  // 40 stands here twice and the list is unsorted: both the repeat and the order have to come
  // through the grid's yes-or-no marks.
  level.startBlockers = Ints{40, 3, 40};
  level.angryBlockers = Ints{12};
  // Read as x, y pairs counted from the bottom: (1, 0) and (4, 0), which are grid cells 73 and 76.
  level.sinkerGoal = Ints{1, 0, 4, 0};
  level.climberSpawn = Ints{2, 8};
  level.dropDirections = cells(std::int32_t{0});
  (*level.dropDirections)[5] = 1;
  (*level.dropDirections)[6] = 2;
  (*level.dropDirections)[7] = 3;
  level.portalTypes = level.portalIndices = cells(std::int32_t{0});
  (*level.portalTypes)[20] = 1;
  (*level.portalTypes)[56] = 2;
  (*level.portalIndices)[20] = (*level.portalIndices)[56] = 1;
  // Clears whatever panels level 1 has on these two cells, which now get the time bomb and the
  // line cake. The fall-back time and the direction set below belong to those same cells.
  panels[22] = panels[23] = 0;
  pieces[22] = Data::piece_code::kTimeBomb;
  pieces[23] = Data::piece_code::kLineCake;
  level.fallBackTime = level.lineCakeDir = cells(std::int32_t{0});
  (*level.fallBackTime)[22] = 5;
  (*level.lineCakeDir)[23] = 2;
  level.startPieces = std::vector<bool>(81, true);
  (*level.startPieces)[24] = false;
  level.puzzleInfos = std::vector<std::string>{R"({"ImageType":"PUZZLE2x1","Rotate":0,"CellIndex":4})"};
  // The same text is the file to open and the measure for both the saved file and the level
  // composed at the end.
  const std::string text = Editor::LevelFileText(level, {});
  std::ofstream(folder() / "7.txt", std::ios::binary) << text;

  test::ExpectErrors log;
  EditorSession& session = Start();
  session.Open(7);
  ASSERT_EQ(session.doc.Number(), 7) << session.status;
  const Editor::LECell& sw = session.doc.Cells().cells[10];
  EXPECT_EQ(std::tuple(sw.SwitchPanelGroupIndex, sw.SwitchPanelIndex), std::tuple(2, 1));
  EXPECT_EQ(session.doc.Cells().cells[45].ConveyorPortalIndex, 3);
  EXPECT_EQ(session.inspector.Preset().regenPieceConvertProbabilityIdx, 0);
  EXPECT_FALSE(session.doc.Modified());
  session.Save();
  EXPECT_EQ(Slurp(folder() / "7.txt"), text);
  // The folder has no 6.txt, so the session turns to a number without a file. Coming back must
  // read level 7 afresh with nothing lost, and no error may be logged on the way.
  session.Open(6);  // away and back again
  session.Open(7);
  EXPECT_EQ(session.doc.Level(), level);
  EXPECT_EQ(Editor::LevelFileText(session.doc.Composed(), {}), text);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(EditorSessionTest, TheMenusToolsRunOnTheFoldersBesideTheLevels) {
  std::ofstream(folder() / "16.txt", std::ios::binary) << Slurp(test::ShippedLevels() / "1.txt");
  Data::LevelParams boss = *std::get<0>(Data::ReadLevelText(Slurp(test::ShippedLevels() / "1.txt")));
  boss.isBossGame = true;
  boss.bossAttackProbability = Ints{2, 15, 0, 0, 1};
  boss.blockSpreaderGeneratePiece = 9;
  std::ofstream(folder() / "2.txt", std::ios::binary) << Data::WriteLevelText(boss);

  test::ExpectErrors log;  // the missing files are reported
  EditorSession& session = Start();
  // Taken from the largest number, not from how many files there are: the folder holds just 2.txt
  // and 16.txt.
  EXPECT_EQ(session.toolFileCount, 16) << "the highest level number of the folder";
  // Two is enough for the convertor to reach 2.txt. The migration is not bound by this count: its
  // result adds up to 1 + 14 + 0 = 15 files.
  session.toolFileCount = 2;
  session.RunDataMigration();
  EXPECT_EQ(session.toolName, "DataMigration");
  EXPECT_TRUE(fs::exists(root_ / "B" / "split" / "17.txt"));
  EXPECT_EQ(session.status, "DataMigration: 1 written, 14 skipped, 0 failed");
  session.RunConvertor();
  EXPECT_TRUE(fs::exists(root_ / "Convert" / "A" / "split" / "2.txt"));
  session.RunFinderIndexNum();
  EXPECT_TRUE(fs::exists(root_ / "Convert" / "A" / "split" / "Finder_Index.txt"));
  session.RunFinderHardProbability();
  EXPECT_EQ(session.toolName, Editor::kFinderHardProbabilityLabel);

  // The boss conversion changes the open level, which a save then writes, and the attack preset
  // shown is the one the table now is.
  session.Open(2);
  // The reference is kept through the calls below, as the session updates this preset in place. Of
  // the attack table only the second number changes: 15 as loaded, 6 after PANCAKE_1, 20 after
  // MYSTERY_HAT.
  Editor::ProbabilityPreset& preset = session.inspector.Preset();
  EXPECT_EQ(preset.witchbossAttackConvertProbabilityIdx, 0);
  session.SetBossAttack(false, Editor::BOSS_ATTACK_TYPE::PANCAKE_1);
  EXPECT_EQ(preset.witchbossAttackConvertProbability.at(2).prob, (Ints{2, 6, 0, 0, 1}));
  EXPECT_EQ(preset.witchbossAttackConvertProbabilityIdx, 2);
  session.SetBossAttack(false, Editor::BOSS_ATTACK_TYPE::MYSTERY_HAT);
  EXPECT_EQ(preset.witchbossAttackConvertProbabilityIdx, 0);
  EXPECT_TRUE(session.doc.Modified());
  // Only the normal attack table was filled in above, so the angry one has no row to change. The
  // call is refused with a message, and the earlier change stays and is what the save writes.
  session.SetBossAttack(true, Editor::BOSS_ATTACK_TYPE::CAGE);
  EXPECT_EQ(session.status, "NOT changed: the boss's angry attack table has no first row");
  session.Save();
  auto saved = Data::ReadLevelText(Slurp(folder() / "2.txt"));
  ASSERT_EQ(saved.index(), 0u);
  EXPECT_EQ(std::get<0>(saved)->bossAttackProbability, (Ints{2, 20, 0, 0, 1}));
}

TEST_F(EditorSessionTest, OpenedOnSetBTheMigrationLeavesTheOpenFolderAlone) {
  const fs::path setB = root_ / "B" / "split";
  fs::create_directories(setB);
  const std::string level = Slurp(test::ShippedLevels() / "1.txt");
  // Level 2's text, unlike the 16.txt beside it, so a migration that did write over 17.txt would
  // show in the comparison at the end.
  const std::string seventeen = Slurp(test::ShippedLevels() / "2.txt");
  for (const fs::path& folder : {folder(), setB}) std::ofstream(folder / "16.txt", std::ios::binary) << level;
  std::ofstream(setB / "17.txt", std::ios::binary) << seventeen;

  test::ExpectErrors log;
  // Started directly, since the fixture's Start() would open set A. The session finds set A as the
  // sibling of the folder it is given.
  EditorSession& session = EditorSession::Start(setB, Shipped().settings, Shipped().presets);
  EXPECT_EQ(session.toolPaths.setA, folder());
  session.RunDataMigration();
  EXPECT_NE(session.status.find("DataMigration NOT run: set B"), std::string::npos) << session.status;
  // The designer points set A at the open folder too: still nothing is written.
  session.toolPaths.setA = setB;
  session.RunDataMigration();
  EXPECT_NE(session.status.find("NOT run"), std::string::npos) << session.status;
  // The convertor has a target folder of its own, so it is aimed at the open folder separately and
  // has to refuse in its turn.
  session.toolPaths.convert = setB;
  session.RunConvertor();
  EXPECT_NE(session.status.find("is the open level folder"), std::string::npos) << session.status;
  EXPECT_EQ(Slurp(setB / "17.txt"), seventeen);
  EXPECT_EQ(Slurp(setB / "16.txt"), level);
}

TEST(EditorLogTest, ThePointersLinesNameTheItemsTypeAndIndex) {
  LogLines lines;
  test::PointerGrid grid;
  Editor::LEItem blocker = test::Item(Editor::LEItem::TYPE::BOSS_BLOCKER);
  blocker.bossBlocker = Editor::LEItem::START;
  grid.Paint(blocker, {4});
  EXPECT_TRUE(lines.Saw("OnPointerEnter : type :: BOSS_BLOCKER / index :: 0"));
  EXPECT_TRUE(lines.Saw("UpdateBossBlocker"));
  // The piece is put into the cell directly, without the pointer, so that the erase below has
  // something to remove and log.
  grid[5].pieceIndex = 34;
  Editor::LEItem piece = test::Item(Editor::LEItem::TYPE::PIECE);
  grid.Erase(piece, 5);
  EXPECT_TRUE(lines.Saw("RemovePiece"));
}

}  // namespace
