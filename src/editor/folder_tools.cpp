/*
 * Runs batch jobs over numbered level files: each job fills a `ToolReport`, reads levels one at a
 * time through `ReadLevel` and hands its output text, if it has any, to `WriteFile`. Those two
 * helpers keep the counts of skipped, written and failed files, so a tool's loop just moves on
 * when one of them gives up. Checks on the folders come before the first read, and a refused run
 * returns at once without the closing totals. `LevelDataFinder` holds the folders, file count and
 * code table its tools share, while `DataMigration` takes its folders as arguments.
 */
#include "editor/folder_tools.h"

#include <fmt/format.h>

#include <system_error>

#include "editor/custom_serialize.h"
#include "editor/level_file.h"
#include "runtime/core/log.h"

namespace Editor {
namespace fs = std::filesystem;
namespace {

constexpr const char* kIndexFileName = "Finder_Index";
// The leaf folder of a level set in the game's own layout.
constexpr const char* kSplitFolder = "split";

/// The level of `file`, or none (logged and counted as skipped) when it is missing or does not read.
std::unique_ptr<Data::Level> ReadLevel(const fs::path& file, ToolReport& report) {
  // The `error_code` form keeps the check from throwing: a path that cannot be examined is skipped
  // like a missing one.
  std::error_code error;
  if (!fs::is_regular_file(file, error)) {
    report.Problem(fmt::format("{} is missing; skipped", file.string()));
    ++report.skipped;
    return nullptr;
  }
  auto loaded = LoadLevelFile(file);
  // Alternative 1 holds the problems, alternative 0 the loaded file; `std::get` throws on the
  // wrong one, so this test must stay ahead of the return.
  if (loaded.index() == 1) {
    report.Problem(
        fmt::format("{} does not read ({}); skipped", file.string(), DescribeProblems(std::get<1>(loaded))));
    ++report.skipped;
    return nullptr;
  }
  return std::move(std::get<0>(loaded).level);
}

/// Writes `text` to `file`, making its folder first; false (logged and counted as failed) when
/// either cannot be done.
bool WriteFile(const fs::path& file, const std::string& text, ToolReport& report) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  // Test `error`, not the return value: `create_directories` also returns false when the folder
  // already exists, which is no failure.
  if (error) {
    report.Problem(
        fmt::format("{} NOT written: the folder cannot be made ({})", file.string(), error.message()));
    ++report.failed;
    return false;
  }
  if (auto failure = WriteTextFile(file, text)) {
    report.Problem(fmt::format("{} NOT written: {}", file.string(), *failure));
    ++report.failed;
    return false;
  }
  ++report.written;
  return true;
}

}  // namespace

// Logging comes first because the move empties `line`. The text goes in as an argument to "{}", so
// braces in a path are not read as format fields.
void ToolReport::Note(std::string line) {
  rt::log::Info("{}", line);
  lines.push_back(std::move(line));
}

void ToolReport::Problem(std::string line) {
  rt::log::Warning("{}", line);
  lines.push_back(std::move(line));
}

// Counts one failure though no file was tried, so `failed` alone already tells a caller that the
// tool did not run.
void ToolReport::Refuse(const std::string& tool, const std::string& reason) {
  ++failed;
  Problem(fmt::format("{} NOT run: {}", tool, reason));
}

void ToolReport::Close(const std::string& tool) {
  Note(fmt::format("{}: {} written, {} skipped, {} failed", tool, written, skipped, failed));
}

// Adds one for each list-B number passed, so a list-A level lands strictly between two neighbours
// of list B. For 31, the tests 31 < 16 and 32 < 32 fail and 33 < 48 holds, giving 33; for 456 even
// the last test, 479 < 459, fails. List B must stay in rising order for this.
std::optional<int> MigrationTarget(int a) {
  for (size_t j = 0; j < kMigrationListB.size(); ++j)
    if (a + static_cast<int>(j) < kMigrationListB[j]) return a + static_cast<int>(j);
  return std::nullopt;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // `equivalent` cannot confirm a folder that does not exist yet, as an output folder may not; the
  // spellings are compared then.
  if (fs::equivalent(a, b, error)) return true;
  const auto spelt = [](const fs::path& p) {
    std::error_code ignored;
    // Resolves the part of the path that exists and normalises the rest. A trailing slash leaves
    // an empty last name, so "/x/B/" is cut back to "/x/B".
    fs::path whole = fs::weakly_canonical(fs::absolute(p, ignored), ignored).lexically_normal();
    return whole.filename().empty() ? whole.parent_path() : whole;
  };
  return spelt(a) == spelt(b);
}

ToolReport DataMigration(const fs::path& fromFolder, const fs::path& toFolder, const fs::path& kept) {
  ToolReport report;
  if (toFolder.empty()) {
    report.Refuse("DataMigration", "no set B folder; choose one");
    return report;
  }
  if (SameFolder(fromFolder, toFolder)) {
    report.Refuse(
        "DataMigration",
        fmt::format("set B ({}) is set A's own folder; choose another set B folder", toFolder.string()));
    return report;
  }
  if (!kept.empty() && SameFolder(toFolder, kept)) {
    report.Refuse(
        "DataMigration",
        fmt::format("set B ({}) is the open level folder; choose another set B folder", toFolder.string()));
    return report;
  }
  for (int a : kMigrationListA) {
    const auto target = MigrationTarget(a);
    // A level without a place adds neither a line nor a count to the report.
    if (!target) continue;
    const fs::path source = LevelFilePath(fromFolder, a), destination = LevelFilePath(toFolder, *target);
    auto level = ReadLevel(source, report);
    if (!level) continue;
    if (WriteFile(destination, CustomSerialize::LevelCustomSerialize(*level), report))
      report.Note(fmt::format("{} -> {}", source.string(), destination.string()));
  }
  report.Close("DataMigration");
  return report;
}

FolderToolPaths DefaultFolderToolPaths(const fs::path& levels) {
  // Drops a trailing slash, which would otherwise make the last name empty and the layout test
  // below fail. A relative "A/split" has an empty `root` and so yields set A alone.
  const fs::path split = levels.filename().empty() ? levels.parent_path() : levels;
  const fs::path set = split.parent_path();
  const fs::path root = set.parent_path();
  const fs::path leaf = split.filename();
  // The folders beside a level set are known only in the game's own layout (<root>/<set>/split);
  // elsewhere the designer chooses them, and no tool writes until they are chosen.
  if (leaf != kSplitFolder || set.filename().empty() || root.empty()) return {split, {}, {}};
  const fs::path setB = root / "B" / leaf;
  // Opened on set B itself, the migration reads the set A beside it.
  const fs::path setA = set.filename() == "B" ? root / "A" / leaf : split;
  // The converted folder is named after the set that is read: "/g/B/split" gives
  // "/g/Convert/A/split", and "/g/C/split" gives "/g/Convert/C/split".
  return {setA, setB, root / "Convert" / setA.parent_path().filename() / leaf};
}

// The parameters run from, to, but the members are declared to, from; both are paths, so the
// compiler does not catch a swap.
LevelDataFinder::LevelDataFinder(fs::path from, fs::path to, int fileCount)
    : toTextPath(std::move(to)), fromTextPath(std::move(from)), FileCnt(fileCount) {
  SetIntegrationIdx_Piece();
}

// Old code to new code, applied once per level: 8 becomes 15 and stops there, although 15 is
// itself a key that gives 5. Converted files must therefore not be fed through the table again.
void LevelDataFinder::SetIntegrationIdx_Piece() {
  IntegrationIndex_Piece = {{7, 14}, {8, 15}, {9, 19}, {11, 21}, {15, 5}, {22, 27}, {23, 28}, {24, 29}};
}

std::unique_ptr<Data::Level> LevelDataFinder::Read(int n, ToolReport& report) const {
  return ReadLevel(LevelFilePath(fromTextPath, n), report);
}

// Changes the level in memory and leaves the writing to the caller; `Cnt` serves just to label the
// log line.
bool LevelDataFinder::ChgIntegrationIndex(Data::LevelParams& levels, int Cnt, ToolReport& report) {
  const int old = levels.blockSpreaderGeneratePiece;
  const auto found = IntegrationIndex_Piece.find(old);
  if (found == IntegrationIndex_Piece.end()) {
    report.Note(fmt::format("NOT Find Piece_index :{} Index pos:", old));
    return false;
  }
  levels.blockSpreaderGeneratePiece = found->second;
  report.Note(fmt::format("Success Piece_Chg - Pos :{} Old_idx :{} New_idx :{}", Cnt, old, found->second));
  return true;
}

std::string LevelDataFinder::FixedDataFormatUpdate(const Data::LevelParams& lv) {
  return CustomSerialize::FixedDataFormatUpdate(lv);
}

// True means stop: the refusal is already in `report`, and the caller returns it as it is.
bool LevelDataFinder::HasNoOutput(const char* tool, ToolReport& report) const {
  if (!toTextPath.empty()) return false;
  report.Refuse(tool, "no converted folder; choose one");
  return true;
}

ToolReport LevelDataFinder::Convertor() {
  ToolReport report;
  if (HasNoOutput("Convertor", report)) return report;
  if (SameFolder(fromTextPath, toTextPath)) {
    report.Refuse("Convertor", fmt::format("the converted folder ({}) is the folder it reads; choose another",
                                           toTextPath.string()));
    return report;
  }
  for (int n = 1; n <= FileCnt; ++n) {
    auto level = Read(n, report);
    // The null test must come first, since the conversion dereferences the level. A level whose
    // code has no conversion is not written and not counted as skipped, so the output folder
    // receives converted levels alone.
    if (!level || !ChgIntegrationIndex(*level, n, report)) continue;
    const fs::path file = LevelFilePath(toTextPath, n);
    if (WriteFile(file, FixedDataFormatUpdate(*level), report))
      report.Note(fmt::format("{} written", file.string()));
  }
  report.Close("Convertor");
  return report;
}

ToolReport LevelDataFinder::Finder_IndexNum() {
  ToolReport report;
  if (HasNoOutput("Finder_IndexNum", report)) return report;
  std::string text = "Finder_Index :";
  // An unread level leaves no gap in the text, so an entry's position is not its level number:
  // with file 2 of 3 missing, two entries follow the heading. The file is written even when no
  // level was read.
  for (int n = 1; n <= FileCnt; ++n)
    if (auto level = Read(n, report)) text += fmt::format("{} , ", level->Index);
  const fs::path file = toTextPath / fmt::format("{}.txt", kIndexFileName);
  if (WriteFile(file, text, report)) report.Note(fmt::format("{} written", file.string()));
  report.Close("Finder_IndexNum");
  return report;
}

// Sets nothing, whatever its name says: it notes a level without the value and answers whether the
// value is there.
bool LevelDataFinder::SetHardProbability(const Data::LevelParams& level, int n, ToolReport& report) {
  if (!level.hardProbability) report.Note(fmt::format("NOT HardProbability : Level_Name :{}.txt", n));
  return level.hardProbability.has_value();
}

// Needs no converted folder, so it runs without the `HasNoOutput` check and its `written` count
// stays 0.
ToolReport LevelDataFinder::Finder_SetEmptyHardProbability() {
  ToolReport report;
  for (int n = 1; n <= FileCnt; ++n)
    if (auto level = Read(n, report)) SetHardProbability(*level, n, report);
  report.Close("Finder_SetEmptyHardProbability");
  return report;
}

}  // namespace Editor
