#pragma once
/// The editor's side of a level file: reading one into a working copy, writing the copy back, and
/// what the validator finds in it, sorted by cell so that the grid can mark each cell.
///
/// A level file is "<folder>/<level number>.txt" in the text form of data/level_json.h. The editor
/// never edits the file it read: it works on the level it parsed, and a save writes a new file next
/// to the old one and renames it over the old one, so a failed save leaves the old file whole.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/level_json.h"
#include "data/model.h"

namespace Editor {

/// The file of level `number` in `folder`.
std::filesystem::path LevelFilePath(const std::filesystem::path& folder, int number);

/// A level as read from its file: the level, and the names of the members the file gave, which a
/// save writes again even where they hold the default value.
struct LoadedLevel {
  std::unique_ptr<Data::Level> level;
  std::vector<std::string> members;  ///< in the file's order
};
using LoadResult = std::variant<LoadedLevel, std::vector<Data::TextProblem>>;

/// The level read from `path`, or why not: a file that cannot be opened gives one problem naming
/// it; a malformed one gives the reader's problems, a syntax error with its line. The file is only
/// read.
LoadResult LoadLevelFile(const std::filesystem::path& path);

/// The file text of `level`: the lines of `Data::WriteLevelText`, each member kept where `members`
/// names it (in that order) or its value is not the default one, always valid JSON. A level saved without an
/// edit is thus the file it was read from, and a new level holds only what the designer set.
std::string LevelFileText(const Data::LevelParams& level, const std::vector<std::string>& members);

/// Writes `text` to `path` through a temporary file in the same folder that is renamed over `path`.
/// Answers nothing on success, or what failed (the temporary file is removed then, and `path` is as
/// it was). The folder must exist.
std::optional<std::string> WriteTextFile(const std::filesystem::path& path, const std::string& text);

/// Writes `LevelFileText` to `path` as `WriteTextFile` does.
std::optional<std::string> SaveLevelFile(const std::filesystem::path& path, const Data::LevelParams& level,
                                         const std::vector<std::string>& members);

/// The validator's findings on a level: those about one cell under that cell's index (0..80, top
/// row first, as the level's cell lists), the others under `level`.
struct Findings {
  std::map<int, std::vector<std::string>> byCell;
  std::vector<std::string> level;
  bool Empty() const { return byCell.empty() && level.empty(); }
};
Findings CheckFindings(const Data::LevelParams& level);

/// One line for each cell value that no palette choice shows: a drop direction outside 0..3, a shade
/// level outside -1..1, a strength outside -1 and 1..12. The grid shows such a cell's layer as none,
/// and the value is kept as stored.
std::vector<std::string> UnshownValues(const Data::LevelParams& level);

/// The problems of a failed load as lines for the designer ("line 3: ...").
std::string DescribeProblems(const std::vector<Data::TextProblem>& problems);

}  // namespace Editor
