// The folder tools on small folders of level files: what they copy and convert, what they write and
// where, and how missing, broken and unwritable files are reported.
#include "editor/folder_tools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/level_json.h"
#include "editor/custom_serialize.h"
#include "editor/level_file.h"
#include "editor/shipped_levels.h"
#include "support/expect_errors.h"
#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;
using Editor::BOSS_ATTACK_TYPE;
using Editor::CustomSerialize;
using Ints = std::vector<std::int32_t>;

using test::Slurp;

// The stream is a temporary, closed and flushed by the end of the statement, so a tool can read
// the file straight afterwards. Binary mode keeps the bytes as given. The parent folder must exist
// already, because an ofstream does not create it.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string LastLine(const Editor::ToolReport& report) {
  return report.lines.empty() ? std::string() : report.lines.back();
}

// Looks for the part inside single lines, wherever the line stands in the report. Text that runs
// over from one line to the next is not found.
bool Has(const Editor::ToolReport& report, const std::string& part) {
  return std::any_of(report.lines.begin(), report.lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Gives null when the text does not read as a level, so callers assert on the pointer before they
// dereference it.
std::unique_ptr<Data::Level> Read(const fs::path& file) {
  auto read = Data::ReadLevelText(Slurp(file));
  return read.index() == 0 ? std::get<0>(std::move(read)) : nullptr;
}

// Gives each test a temporary tree in which only A/split exists, and it is empty. The folders B
// and Convert are not made here, so a test can tell whether a tool created them.
class FolderToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own for each test: ctest runs them side by side.
    root_ = fs::temp_directory_path() /
            ("pebblo_folder_tools_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
    // A run that ended before TearDown can leave this folder behind, and process ids are reused,
    // so old files are cleared before the counts and listings rely on an empty folder.
    fs::remove_all(root_);
    fs::create_directories(setA());
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path setA() const { return root_ / "A" / "split"; }
  fs::path root_;
};

TEST_F(FolderToolsTest, DefaultFoldersAreThoseBesideTheLevelSet) {
  const auto paths = Editor::DefaultFolderToolPaths(setA());
  EXPECT_EQ(paths.setA, setA());
  // For set B the parent folder A is swapped for its neighbour B. The converted folder instead
  // keeps A/split whole and puts Convert in front of it.
  EXPECT_EQ(paths.setB, root_ / "B" / "split");
  EXPECT_EQ(paths.convert, root_ / "Convert" / "A" / "split");
}

TEST_F(FolderToolsTest, MigrationCopiesSetALevelsToTheirSetBNumbersAndReportsEveryFile) {
  // The distance between the two numbers is not constant: 16 moves up by 1, 76 by 5 and 416 by 23.
  // The pairs are therefore spelt out instead of being computed in the test.
  const std::vector<std::pair<int, int>> copies{{16, 17},   {31, 33},   {61, 65},   {76, 81},   {91, 97},
                                                {106, 113}, {136, 145}, {156, 166}, {216, 229}, {236, 250},
                                                {256, 271}, {296, 313}, {336, 355}, {376, 397}, {416, 439}};
  for (auto [a, b] : copies) EXPECT_EQ(Editor::MigrationTarget(a), b) << a;
  EXPECT_EQ(Editor::MigrationTarget(456), std::nullopt);

  // 16 reads, 31 is broken, 61 has the comma earlier tools left after the last member, 76's place
  // in set B cannot be written, 456 has no place; the others are missing.
  const std::string level = Slurp(test::ShippedLevels() / "1.txt");
  Put(setA() / "16.txt", level);
  Put(setA() / "31.txt", "{\n\t\"panels\": [0,\n");
  Put(setA() / "61.txt", "{\n\t\"allowedMoves\": 12,\n}\n");
  Put(setA() / "76.txt", level);
  Put(setA() / "456.txt", level);
  const fs::path setB = root_ / "B" / "split";
  // A folder with something in it stands where 81.txt should go, so no file can be opened there or
  // renamed over it. That makes copying 76 fail at the write, after its source has been read.
  fs::create_directories(setB / "81.txt" / "taken");

  test::ExpectErrors quiet;
  const Editor::ToolReport report = Editor::DataMigration(setA(), setB);
  // The three counts add up to the 15 sources in the table: 16 and 61 are written, 76 fails, and
  // 31 and the 11 missing ones are skipped. 456 has no target and counts nowhere. A source that
  // does not read is a skip; only a write that goes wrong is a failure.
  EXPECT_EQ(report.written, 2);
  EXPECT_EQ(report.failed, 1);
  EXPECT_EQ(report.skipped, 12);  // 31, and the 11 missing
  EXPECT_TRUE(Has(report, (setA() / "16.txt").string() + " -> " + (setB / "17.txt").string()));
  EXPECT_TRUE(Has(report, (setA() / "61.txt").string() + " -> " + (setB / "65.txt").string()));
  EXPECT_TRUE(Has(report, "31.txt does not read (line "));
  EXPECT_TRUE(Has(report, (setA() / "91.txt").string() + " is missing; skipped"));
  EXPECT_TRUE(Has(report, "81.txt NOT written"));
  EXPECT_FALSE(Has(report, "76.txt -> ")) << "a failed write is never reported as done";
  EXPECT_EQ(report.lines.back(), "DataMigration: 2 written, 12 skipped, 1 failed");

  // Set B holds the compact text of what was copied, and nothing else.
  auto source = Read(setA() / "16.txt");
  ASSERT_TRUE(source);
  // The copy is compared with the level read and written again, not with the bytes of 16.txt,
  // because migration rewrites the text in its compact form.
  EXPECT_EQ(Slurp(setB / "17.txt"), Data::CompactLevelText(*source));
  auto copied = Read(setB / "65.txt");
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->allowedMoves, 12);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(setB)) files.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order, so the names are sorted before the
  // comparison. The full list would also show a temporary file left by the failed write to 81.txt.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"17.txt", "65.txt", "81.txt"}));
  EXPECT_TRUE(fs::is_directory(setB / "81.txt")) << "nothing half written is left";
}

TEST_F(FolderToolsTest, NoToolWritesOverTheFolderItReadsOrTheOpenOne) {
  const std::string level = Slurp(test::ShippedLevels() / "1.txt");
  const std::string other = Slurp(test::ShippedLevels() / "2.txt");
  Put(setA() / "16.txt", level);
  Put(setA() / "17.txt", other);  // what copying 16 into its own folder would overwrite
  const fs::path setB = root_ / "B" / "split";
  test::ExpectErrors quiet;
  // One folder in three spellings: as it is, with a trailing slash, and by way of "x/..". A/x is
  // never created, so the comparison has to work even when part of the path does not exist.
  for (const fs::path& same : {setA(), fs::path(setA().string() + "/"), root_ / "A" / "x" / ".." / "split"}) {
    const Editor::ToolReport report = Editor::DataMigration(setA(), same);
    EXPECT_EQ(report.written, 0) << same;
    EXPECT_TRUE(Has(report, "DataMigration NOT run: set B")) << same;
    EXPECT_EQ(Slurp(setA() / "17.txt"), other) << same;
  }
  // The third argument is the folder open in the editor. Set B differs from set A here, so the
  // refusal can come only from set B being the open folder.
  const Editor::ToolReport open = Editor::DataMigration(setA(), setB, setB);
  EXPECT_EQ(LastLine(open), "DataMigration NOT run: set B (" + setB.string() +
                                ") is the open level folder; choose another set B folder");
  // The refusal comes before any folder is created, so B does not appear on disk.
  EXPECT_FALSE(fs::exists(setB));
  // Source and output are the same folder here, so the converter has to refuse before it touches a
  // file.
  Editor::LevelDataFinder finder(setA(), setA(), 17);
  EXPECT_TRUE(Has(finder.Convertor(), "Convertor NOT run"));
  EXPECT_EQ(Slurp(setA() / "16.txt"), level);

  // Opened on set B, the tools read the set A beside it and would write into the open folder.
  const auto paths = Editor::DefaultFolderToolPaths(setB);
  EXPECT_EQ(paths.setA, setA());
  EXPECT_EQ(paths.setB, setB);
  EXPECT_EQ(paths.convert, root_ / "Convert" / "A" / "split");
  // Appending an empty path adds just a trailing separator. Set B does not exist at this point
  // either, so folders are compared without having to be on disk.
  EXPECT_TRUE(Editor::SameFolder(paths.setB, setB / ""));
  EXPECT_FALSE(Editor::SameFolder(setA(), setB));
}

TEST_F(FolderToolsTest, AFolderOutsideTheGamesLayoutGetsNoOutputFoldersAndNothingIsWrittenUntilOneIsChosen) {
  // "~/levels" would give set B "/B/levels" and the converted folder "/Convert/<home>/levels" by
  // the layout's rule: folders far from anything the designer chose.
  fs::remove_all(root_ / "A");
  const fs::path levels = root_ / "levels";
  fs::create_directories(levels);
  Put(levels / "16.txt", Slurp(test::ShippedLevels() / "1.txt"));
  const auto paths = Editor::DefaultFolderToolPaths(levels);
  EXPECT_EQ(paths.setA, levels);
  EXPECT_TRUE(paths.setB.empty()) << paths.setB;
  EXPECT_TRUE(paths.convert.empty()) << paths.convert;

  // Each tool that writes refuses; the process's own folder gets no file either.
  const fs::path here = fs::current_path();
  // With an empty output path, a file name joined to it would be relative and land in the current
  // folder. Moving into root_ puts such a stray file where the listing below finds it.
  fs::current_path(root_);
  test::ExpectErrors quiet;
  const Editor::ToolReport migration = Editor::DataMigration(paths.setA, paths.setB, levels);
  Editor::LevelDataFinder finder(paths.setA, paths.convert, 20);
  const Editor::ToolReport converted = finder.Convertor(), index = finder.Finder_IndexNum();
  // Restored before the checks, so that later tests in this process do not run inside a folder
  // that TearDown removes.
  fs::current_path(here);
  EXPECT_EQ(LastLine(migration), "DataMigration NOT run: no set B folder; choose one");
  EXPECT_EQ(LastLine(converted), "Convertor NOT run: no converted folder; choose one");
  EXPECT_EQ(LastLine(index), "Finder_IndexNum NOT run: no converted folder; choose one");
  std::vector<fs::path> made;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) made.push_back(entry.path());
  // The recursive listing names a folder before its contents, and each level holds a single entry,
  // so the order is fixed without sorting.
  EXPECT_EQ(made, (std::vector<fs::path>{levels, levels / "16.txt"}));
}

TEST_F(FolderToolsTest, TheFinderConvertsLavaCakePiecesAndListsWhatItFinds) {
  Data::LevelParams old;
  old.blockSpreaderGeneratePiece = 9;
  old.hardProbability = Ints{20, 20, 20, 20, 20, 0};
  // A pretty-printed record, and an author whose text holds a backslash before an "n".
  old.panelInfos = std::vector<std::string>{"{\n\t\"Index\": 2\n}", ""};
  // In memory this is a backslash followed by the letter n, not a line break. Stripping every
  // backslash-n from the finished JSON text would damage it, while the line breaks inside
  // panelInfos do have to go.
  old.author = "back\\nslash";
  Put(setA() / "1.txt", Data::WriteLevelText(old));
  Data::LevelParams unknown;
  unknown.blockSpreaderGeneratePiece = 10;
  Put(setA() / "2.txt", Data::WriteLevelText(unknown));
  Put(setA() / "4.txt", "not a level");
  Data::LevelParams timeBomb;
  timeBomb.blockSpreaderGeneratePiece = 7;
  Put(setA() / "5.txt", Data::WriteLevelText(timeBomb));
  const fs::path convert = root_ / "Convert" / "A" / "split";
  // The last argument is the highest level number and is included: 1 to 5 are tried, with 3
  // missing and 4 unreadable.
  Editor::LevelDataFinder finder(setA(), convert, 5);

  test::ExpectErrors quiet;
  const Editor::ToolReport converted = finder.Convertor();
  EXPECT_TRUE(Has(converted, "Success Piece_Chg - Pos :1 Old_idx :9 New_idx :19"));
  EXPECT_TRUE(Has(converted, "NOT Find Piece_index :10 Index pos:"));
  EXPECT_TRUE(Has(converted, "Success Piece_Chg - Pos :5 Old_idx :7 New_idx :14"));
  EXPECT_TRUE(Has(converted, "3.txt is missing; skipped"));
  EXPECT_TRUE(Has(converted, "4.txt does not read"));
  // Levels 1 and 5 are written, as pieces 9 and 7 have new numbers, 19 and 14. Level 2 reads well,
  // but piece 10 has none, so it gets a report line and no file.
  EXPECT_EQ(converted.written, 2);
  EXPECT_FALSE(fs::exists(convert / "2.txt"));
  const std::string text = Slurp(convert / "1.txt");
  auto level = Read(convert / "1.txt");
  ASSERT_TRUE(level) << text;
  EXPECT_EQ(level->blockSpreaderGeneratePiece, 19);
  EXPECT_EQ(level->panelInfos, (std::vector<std::string>{"{\"Index\": 2}", ""})) << "the layout goes";
  EXPECT_EQ(level->author, std::optional<std::string>("back\\nslash")) << "a backslash-n in a text stays";
  // Formatting the level read back from the file gives the same text again, so the converted form
  // survives a round trip.
  EXPECT_EQ(text, CustomSerialize::FixedDataFormatUpdate(*level));

  const Editor::ToolReport index = finder.Finder_IndexNum();
  // A level's number is not stored in its file, so each readable level lists 0.
  EXPECT_EQ(Slurp(convert / "Finder_Index.txt"), "Finder_Index :0 , 0 , 0 , ");
  EXPECT_TRUE(Has(index, "Finder_Index.txt written"));

  const Editor::ToolReport hard = finder.Finder_SetEmptyHardProbability();
  // Level 1 is the one that was given a hardProbability table. This finder only reports, so its
  // written count stays 0.
  EXPECT_FALSE(Has(hard, "Level_Name :1.txt"));
  EXPECT_TRUE(Has(hard, "NOT HardProbability : Level_Name :2.txt"));
  EXPECT_TRUE(Has(hard, "NOT HardProbability : Level_Name :5.txt"));
  EXPECT_EQ(hard.written, 0);

  // An output folder that cannot be made: nothing is reported as written.
  Put(root_ / "taken", "a file, not a folder");
  Editor::LevelDataFinder blocked(setA(), root_ / "taken" / "split", 5);
  const Editor::ToolReport failed = blocked.Finder_IndexNum();
  EXPECT_EQ(failed.failed, 1);
  EXPECT_TRUE(Has(failed, "Finder_Index.txt NOT written"));
  // This does not match the "NOT written" line, because the searched text needs "written" directly
  // after the file name.
  EXPECT_FALSE(Has(failed, "Finder_Index.txt written"));
}

TEST(CustomSerializeTest, RowFlipAndBossAttackConversion) {
  // Cells are numbered row by row, nine to a row, and the flip keeps the column: 0 is (0, 0) and
  // goes to (0, 8), which is 72. Cell 40 lies in the middle row and stays. Flipping twice gives
  // the start again: 12 to 66 to 12.
  EXPECT_EQ(CustomSerialize::ConvertFlipYIndex(0), 72);
  EXPECT_EQ(CustomSerialize::ConvertFlipYIndex(80), 8);
  EXPECT_EQ(CustomSerialize::ConvertFlipYIndex(40), 40);
  EXPECT_EQ(CustomSerialize::ConvertFlipYIndex(CustomSerialize::ConvertFlipYIndex(12)), 12);

  struct Case {
    BOSS_ATTACK_TYPE type;
    int stored;
  };
  for (const Case c : {Case{BOSS_ATTACK_TYPE::LINE_BOMB, 2}, Case{BOSS_ATTACK_TYPE::DOUNUT, 15},
                       Case{BOSS_ATTACK_TYPE::CAGE, 9}, Case{BOSS_ATTACK_TYPE::PANCAKE_1, 6},
                       Case{BOSS_ATTACK_TYPE::PANCAKE_4, 6}, Case{BOSS_ATTACK_TYPE::PANCAKE_6, 6},
                       Case{BOSS_ATTACK_TYPE::MYSTERY_HAT, 20}, Case{BOSS_ATTACK_TYPE::MOVE_BOMB, 14},
                       Case{BOSS_ATTACK_TYPE::UNKNOWN, 0}}) {
    SCOPED_TRACE(std::string(Editor::BossAttackName(c.type)));
    Data::LevelParams level;
    // The two tables differ in their last two numbers, so a conversion that wrote one over the
    // other would show. Only the second number, 26, should change.
    level.bossAttackProbability = Ints{2, 26, 0, 0, 6};
    level.bossAngryAttackProbability = Ints{2, 26, 0, 1, 5};
    CustomSerialize convert;
    // The converter edits the caller's level in place, so the level must outlive its use of it.
    EXPECT_EQ(convert.Integration_DataUpLoad(&level), &level);
    EXPECT_TRUE(convert.IntergrationBossAttackProbabiltyIndex(0, c.type));
    EXPECT_EQ(level.bossAttackProbability, (Ints{2, c.stored, 0, 0, 6}));
    // The two tables are converted by separate calls; the first leaves the angry table alone.
    EXPECT_EQ(level.bossAngryAttackProbability, (Ints{2, 26, 0, 1, 5}));
    EXPECT_TRUE(convert.IntergrationBossAngryAttackProbabilityProbabiltyIndex(0, c.type));
    EXPECT_EQ(level.bossAngryAttackProbability, (Ints{2, c.stored, 0, 1, 5}));
  }

  // A table without the entry is left as it is.
  test::ExpectErrors log;
  Data::LevelParams level;
  level.bossAttackProbability = Ints{2};
  CustomSerialize convert;
  // Three refusals follow, each with one warning: no level loaded yet, a table too short to hold
  // the entry, and no angry table at all.
  EXPECT_FALSE(convert.IntergrationBossAttackProbabiltyIndex(0, BOSS_ATTACK_TYPE::CAGE));
  convert.CustomLevelLoad(&level);
  EXPECT_FALSE(convert.IntergrationBossAttackProbabiltyIndex(0, BOSS_ATTACK_TYPE::CAGE));
  EXPECT_FALSE(convert.IntergrationBossAngryAttackProbabilityProbabiltyIndex(0, BOSS_ATTACK_TYPE::CAGE));
  EXPECT_EQ(level.bossAttackProbability, Ints{2});
  // The refused call does not create the missing table.
  EXPECT_FALSE(level.bossAngryAttackProbability);
  EXPECT_EQ(log.Warnings().size(), 3u);
}

TEST(CompactLevelTextTest, EveryShippedLevelsCompactTextIsValidJsonThatReadsBack) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(test::ShippedLevels())) {
    auto level = Read(entry.path());
    ASSERT_TRUE(level) << entry.path();
    const std::string text = Data::CompactLevelText(*level);
    auto again = Data::ReadLevelText(text);
    ASSERT_EQ(again.index(), 0u) << entry.path() << "\n" << text;
    EXPECT_EQ(text.find(",\n}"), std::string::npos) << entry.path();
    ++levels;
  }
  // Guards against a wrong or nearly empty folder, where the loop would pass without checking
  // much.
  EXPECT_GT(levels, 100);

  // Omitted lines of the value 1 read back as 0; a comma left after the last member still reads.
  Data::LevelParams level;
  level.moveBombMinNumber = 1;
  level.isHardLevel = false;
  auto back = Data::ReadLevelText(Data::CompactLevelText(level));
  ASSERT_EQ(back.index(), 0u);
  EXPECT_EQ(std::get<0>(back)->moveBombMinNumber, 0);
  EXPECT_EQ(Data::WithoutDanglingComma("{\n\t\"allowedMoves\": 3,\n}\n"), "{\n\t\"allowedMoves\": 3\n}\n");
  // Only the comma before a closing brace is taken out; one before a bracket stays.
  EXPECT_EQ(Data::WithoutDanglingComma("[1,]"), "[1,]");
  // Here blanks stand on both sides of the comma, and the reader still has to accept the text.
  auto dangling = Data::ReadLevelText("{\"isHardLevel\": true, \"allowedMoves\": 3 , \n}");
  ASSERT_EQ(dangling.index(), 0u);
  EXPECT_EQ(std::get<0>(dangling)->allowedMoves, 3);
}

}  // namespace
