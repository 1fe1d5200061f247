/*
 * Turns level files into working copies and back, and sorts a level's problems for display.
 * Loading keeps the order of the file's members beside the parsed level; saving uses that order to
 * lay out the writer's lines again, leaves out untouched defaults and replaces the file through a
 * temporary one. The checks map each finding to a grid cell where its field names one, so that the
 * rest can be shown for the level as a whole.
 */
#include "editor/level_file.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/level_check.h"
#include "editor/editor_cells.h"

namespace Editor {
namespace fs = std::filesystem;

namespace {

constexpr int kBoardSize = 9;
// The palette's choices: four drop directions, shade levels -1 (none), 0 and 1, strengths -1 (none)
// and 1 to 12.
constexpr int kDropDirections = 4;
constexpr int kNoShade = -1, kShadeLevels = 2;
constexpr int kNoStrength = -1, kMaxStrength = 12;

/// The cell index of a finding's field ("colors (3, 8)": x 3, y 8 counted upward), if it names one.
std::optional<int> CellOf(const std::string& field) {
  auto open = field.rfind('(');
  if (open == std::string::npos || field.back() != ')') return std::nullopt;
  int x = -1, y = -1;
  if (std::sscanf(field.c_str() + open, "(%d, %d)", &x, &y) != 2) return std::nullopt;
  if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize) return std::nullopt;
  // Findings count y upward while the cell lists start at the top row: (3, 8) gives (8 - 8) * 9 +
  // 3 = 3, and (3, 0) gives 75.
  return (kBoardSize - 1 - y) * kBoardSize + x;
}

/// The cell of a finding on an entry of a boss blocker list ("startBlockers[2]"), if it names one.
std::optional<int> BlockerCellOf(const std::string& field, const Data::LevelParams& level) {
  for (auto [name, list] : {std::pair{"startBlockers[", &level.startBlockers},
                            std::pair{"angryBlockers[", &level.angryBlockers}}) {
    size_t entry = 0;
    // A field of the other list, an absent list or an entry past its end is passed over, so the
    // dereference below has a value to read.
    if (!field.starts_with(name) || std::sscanf(field.c_str() + std::strlen(name), "%zu]", &entry) != 1 ||
        !*list || entry >= (*list)->size())
      continue;
    return EntryOfBoardIndex((**list)[entry]);
  }
  return std::nullopt;
}

/// The member lines of a `Data::WriteLevelText` text, each without its comma, by member name.
std::vector<std::pair<std::string, std::string>> MemberLines(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Only lines with exactly one tab before the quote are members of the level itself. This
    // relies on the writer putting each member on a single line.
    if (line.size() < 3 || line[0] != '\t' || line[1] != '"') continue;
    // Without its comma, a line compares equal to its default wherever it stands, and the join in
    // `LevelFileText` can set the commas anew.
    if (line.back() == ',') line.pop_back();
    lines.emplace_back(line.substr(2, line.find('"', 2) - 2), line);
  }
  return lines;
}

}  // namespace

fs::path LevelFilePath(const fs::path& folder, int number) { return folder / fmt::format("{}.txt", number); }

LoadResult LoadLevelFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::vector<Data::TextProblem>{{"", fmt::format("cannot open {}", path.string())}};
  std::ostringstream text;
  text << in.rdbuf();
  auto read = Data::ReadLevelText(text.str());
  if (read.index() == 1) return std::get<1>(std::move(read));
  LoadedLevel loaded{std::get<0>(std::move(read)), {}};
  // The reader took the text, so it is a JSON object (perhaps with a comma after its last member).
  const auto object = nlohmann::ordered_json::parse(Data::WithoutDanglingComma(text.str()));
  for (const auto& member : object.items()) loaded.members.push_back(member.key());
  return loaded;
}

std::string LevelFileText(const Data::LevelParams& level, const std::vector<std::string>& members) {
  // Built once, on the first call, from a level with nothing set.
  static const std::map<std::string, std::string> defaults = [] {
    std::map<std::string, std::string> lines;
    for (const auto& [name, line] : MemberLines(Data::WriteLevelText(Data::LevelParams{})))
      lines[name] = line;
    return lines;
  }();
  const auto written = MemberLines(Data::WriteLevelText(level));
  std::map<std::string, std::string> lineOf(written.begin(), written.end());
  // The file's own members first, in its order; then each other member that is not at its default,
  // after the member that the writer puts before it.
  std::vector<std::string> order;
  for (const auto& name : members)
    if (lineOf.contains(name)) order.push_back(name);
  std::string previous;
  for (const auto& [name, line] : written) {
    auto standard = defaults.find(name);
    bool kept = std::find(order.begin(), order.end(), name) != order.end();
    if (!kept && (standard == defaults.end() || standard->second != line)) {
      auto after = std::find(order.begin(), order.end(), previous);
      // With the file giving a and c, and the writer giving a, b, c, a changed b goes in after a.
      // If no member before it was kept, it goes to the front.
      order.insert(after == order.end() ? order.begin() : after + 1, name);
      kept = true;
    }
    // A member left out does not become `previous`, since it has no place in `order` to insert
    // after.
    if (kept) previous = name;
  }
  std::string text = "{\n";
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0) text += ",\n";
    text += lineOf[order[i]];
  }
  return text + "\n}\n";
}

std::optional<std::string> WriteTextFile(const fs::path& path, const std::string& text) {
  fs::path temporary = path;
  // The suffix follows the whole name, as in "12.txt.saving", so `NextFreeNumber` does not count a
  // leftover as a level.
  temporary += ".saving";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fmt::format("cannot write {}", temporary.string());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing brings out errors of the buffered data while the old file is still in place. The
    // block then closes the stream before the rename.
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return fmt::format("writing {} failed", temporary.string());
    }
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return fmt::format("cannot replace {}: {}", path.string(), error.message());
  }
  return std::nullopt;
}

std::optional<std::string> SaveLevelFile(const fs::path& path, const Data::LevelParams& level,
                                         const std::vector<std::string>& members) {
  return WriteTextFile(path, LevelFileText(level, members));
}

std::vector<std::string> UnshownValues(const Data::LevelParams& level) {
  struct Range {
    const char* name;
    const Data::field::Ints* list;
    int low, high;
    std::optional<int> hole;  ///< a value inside the range that no choice has
  };
  const std::array ranges{
      Range{"dropDirections", &level.dropDirections, 0, kDropDirections - 1, std::nullopt},
      Range{"backlayers", &level.backlayers, kNoShade, kShadeLevels - 1, std::nullopt},
      Range{"strengths", &level.strengths, kNoStrength, kMaxStrength, 0},
  };
  std::vector<std::string> lines;
  for (const Range& range : ranges) {
    if (!*range.list) continue;
    const auto& values = **range.list;
    for (size_t i = 0; i < values.size() && i < static_cast<size_t>(kBoardSize * kBoardSize); ++i) {
      const int v = values[i];
      // An empty `hole` differs from any number, so it excludes nothing. For strengths the hole is
      // 0: it lies within -1..12 and is still reported.
      if (v >= range.low && v <= range.high && v != range.hole) continue;
      lines.push_back(fmt::format("{} ({}, {}): {} has no palette choice; shown as none and kept", range.name,
                                  i % kBoardSize, kBoardSize - 1 - i / kBoardSize, v));
    }
  }
  return lines;
}

Findings CheckFindings(const Data::LevelParams& level) {
  Findings findings;
  for (const auto& problem : Data::CheckLevel(level)) {
    std::string line = fmt::format("{}: {}", problem.field, problem.what);
    auto cell = CellOf(problem.field);
    // The blocker lists are tried second, because their fields give a place in the list and the
    // cell has to be looked up in the level.
    if (!cell) cell = BlockerCellOf(problem.field, level);
    if (cell) {
      findings.byCell[*cell].push_back(std::move(line));
    } else {
      findings.level.push_back(std::move(line));
    }
  }
  return findings;
}

std::string DescribeProblems(const std::vector<Data::TextProblem>& problems) {
  std::string lines;
  for (const auto& problem : problems) {
    if (!lines.empty()) lines += '\n';
    // A problem whose line is not above 0 is shown without a line prefix.
    if (problem.line > 0) lines += fmt::format("line {}: ", problem.line);
    lines += problem.Text();
  }
  return lines;
}

}  // namespace Editor
