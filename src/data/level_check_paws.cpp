// The level rules of the hero's path and of the blocker and time-bomb spawners.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/level_check_rules.h"
#include "data/level_codes.h"

namespace Data {
namespace {

// Checks a level's path records, hero and spawner limits, appending a problem for each broken rule
// and carrying on instead of stopping at the first. Path records are first parsed from JSON text
// into a grid of optional cells. Each cell is then matched against its neighbours, the path is
// followed from its start, and the hero's place is compared with that start. Spawner limits are
// checked separately and need nothing from the path.
enum class Side { LEFT, DOWN, RIGHT, UP };
enum class Kind { BEGIN, MIDDLE, END };

struct PathCell {
  Kind type = Kind::MIDDLE;
  Side in = Side::LEFT;
  Side out = Side::RIGHT;
};

std::optional<Side> SideNamed(const std::string& name) {
  // The index found here is cast straight to the enum, so this list must keep the order of `Side`.
  constexpr std::array<const char*, 4> kNames{"LEFT", "DOWN", "RIGHT", "UP"};
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<Side>(i);
  return std::nullopt;
}

std::optional<Kind> KindNamed(const std::string& name) {
  constexpr std::array<const char*, 3> kNames{"BEGIN", "MIDDLE", "END"};
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<Kind>(i);
  return std::nullopt;
}

std::optional<PathCell> Parse(const std::string& text) {
  // With exceptions switched off, malformed text gives a discarded value, which is not an object
  // and so fails the next test.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  // A missing or non-string member becomes an empty string, which matches no name, so the whole
  // record is refused.
  const auto text_of = [&json](const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string{};
  };
  const auto type = KindNamed(text_of("Type"));
  const auto in = SideNamed(text_of("In"));
  const auto out = SideNamed(text_of("Out"));
  // All three names are required, even the `In` of a BEGIN cell and the `Out` of an END cell,
  // which the path checks ignore.
  if (!type || !in || !out) return std::nullopt;
  return PathCell{*type, *in, *out};
}

// Relies on opposite sides standing two apart in `Side`: UP is 3, and (3 + 2) % 4 = 1 is DOWN.
Side Opposite(Side s) { return static_cast<Side>((static_cast<int>(s) + 2) % 4); }

/// The entry (top row first) of the neighbour of entry `i` on side `s`; nothing off the board.
std::optional<int> Neighbour(int i, Side s) {
  const int x = i % kBoardSize;
  const int row = i / kBoardSize;  // 0 is the top row
  // The edge tests stop a step from wrapping into another row: entry 8 has no RIGHT neighbour,
  // though entry 9 exists. From entry 40, UP is 31 and DOWN is 49.
  switch (s) {
    case Side::LEFT:
      return x > 0 ? std::optional{i - 1} : std::nullopt;
    case Side::RIGHT:
      return x < kBoardSize - 1 ? std::optional{i + 1} : std::nullopt;
    case Side::UP:
      return row > 0 ? std::optional{i - kBoardSize} : std::nullopt;
    case Side::DOWN:
      return row < kBoardSize - 1 ? std::optional{i + kBoardSize} : std::nullopt;
  }
  return std::nullopt;
}

struct PawsChecker {
  const LevelParams& l;
  std::vector<LevelProblem>& problems;

  void Add(std::string field, std::string what) { problems.push_back({std::move(field), std::move(what)}); }

  void Path() {
    std::array<std::optional<PathCell>, kCellCount> cells{};
    bool any = false;
    if (l.pawsInfos && l.pawsInfos->size() == static_cast<size_t>(kCellCount)) {
      for (int i = 0; i < kCellCount; ++i) {
        const std::string& text = (*l.pawsInfos)[i];
        if (text.empty()) continue;
        // Set before parsing, so a path made only of unreadable records still goes through the
        // checks below.
        any = true;
        cells[i] = Parse(text);
        if (!cells[i])
          Add(fmt::format("pawsInfos {}", CellName(i)), "is no path record (Type, In, Out by name)");
      }
    }
    if (!any) {
      if (l.isPawsuseLevel) Add("pawsInfos", "the paws level has no path");
      return;
    }
    int start = -1;
    int starts = 0;
    int ends = 0;
    for (int i = 0; i < kCellCount; ++i) {
      if (!cells[i]) continue;
      const PathCell& c = *cells[i];
      if (c.type == Kind::BEGIN) {
        ++starts;
        // With several BEGIN cells the last one is kept, and both the walk and the hero check use
        // it.
        start = i;
      }
      if (c.type == Kind::END) ++ends;
      // An END has no way out to check and a BEGIN no way in; a MIDDLE cell is checked on both
      // sides.
      if (c.type != Kind::END) Agrees(i, c.out, true, cells);
      if (c.type != Kind::BEGIN) Agrees(i, c.in, false, cells);
    }
    if (starts != 1) Add("pawsInfos", fmt::format("the path has {} start cells, needs 1", starts));
    if (ends != 1) Add("pawsInfos", fmt::format("the path has {} end cells, needs 1", ends));
    if (start >= 0) Walk(start, cells);
    // Runs even without a start: -1 equals no entry, so every hero found is then reported as off
    // the start.
    Hero(start);
  }

  /// Every path cell lies on the way from the start, and the way reaches an end.
  void Walk(int start, const std::array<std::optional<PathCell>, kCellCount>& cells) {
    std::array<bool, kCellCount> seen{};
    int at = start;
    int reached = 0;
    // `seen` ends the walk on a path that loops back into itself, and counts each cell once.
    while (!seen[at] && cells[at]) {
      seen[at] = true;
      ++reached;
      if (cells[at]->type == Kind::END) break;
      const std::optional<int> n = Neighbour(at, cells[at]->out);
      if (!n) break;
      at = *n;
    }
    const int total = static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.has_value(); }));
    // Unreadable records are in neither count. If 7 cells parsed and the walk stops after 5, 2 are
    // reported.
    if (reached < total)
      Add("pawsInfos",
          fmt::format("{} of the {} path cells are not on the way from the start", total - reached, total));
  }

  /// The neighbour on side `s` of path cell `i` is a path cell that leads back to `i`.
  void Agrees(int i, Side s, bool isOut, const std::array<std::optional<PathCell>, kCellCount>& cells) {
    const std::optional<int> n = Neighbour(i, s);
    const char* way = isOut ? "leads out" : "comes in";
    if (!n || !cells[*n]) {
      Add(fmt::format("pawsInfos {}", CellName(i)), fmt::format("{} to a cell without a path", way));
      return;
    }
    const PathCell& other = *cells[*n];
    // Leaving by RIGHT needs a neighbour entered from LEFT. A BEGIN neighbour cannot be entered
    // and an END cannot be left, whatever side their records name.
    const bool backward = isOut ? (other.type != Kind::BEGIN && other.in == Opposite(s))
                                : (other.type != Kind::END && other.out == Opposite(s));
    if (!backward)
      Add(fmt::format("pawsInfos {}", CellName(i)),
          fmt::format("{} to {}, which does not lead back", way, CellName(*n)));
  }

  void Hero(int start) {
    if (!l.pieces || l.pieces->size() != static_cast<size_t>(kCellCount)) return;
    int heroes = 0;
    for (int i = 0; i < kCellCount; ++i)
      if ((*l.pieces)[i] == piece_code::kHero) {
        ++heroes;
        if (i != start) Add(fmt::format("pieces {}", CellName(i)), "the hero stands off the path's start");
      }
    if (start >= 0 && (*l.pieces)[start] != piece_code::kHero)
      Add(fmt::format("pieces {}", CellName(start)), "the path's start holds no hero");
    if (heroes > 1) Add("pieces", fmt::format("{} heroes; a path has one", heroes));
  }

  void Spawners() {
    if (l.blockerInfos)
      for (size_t i = 0; i < l.blockerInfos->size(); ++i) {
        const ImpressionInfo& info = (*l.blockerInfos)[i];
        // Equal limits pass, and a disabled spawner may hold any numbers.
        if (info.enable && info.minCount > info.maxCount)
          Add(fmt::format("blockerInfos[{}]", i),
              fmt::format("minCount {} is above maxCount {}", info.minCount, info.maxCount));
      }
    if (l.moveBombEnable && l.moveBombMinNumber > l.moveBombMaxNumber)
      Add("moveBombMinNumber",
          fmt::format("{} is above moveBombMaxNumber {}", l.moveBombMinNumber, l.moveBombMaxNumber));
  }
};

}  // namespace

void CheckPawsElements(const LevelParams& level, std::vector<LevelProblem>& problems) {
  PawsChecker c{level, problems};
  c.Path();
  c.Spawners();
}

}  // namespace Data
