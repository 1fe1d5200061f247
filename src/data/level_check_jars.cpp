// The rules of the elements that take pieces in or send them elsewhere: portals, time bombs, jam
// jars, cookie cutters and the hidden pictures.
#include <fmt/format.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/level_check_rules.h"
#include "data/level_codes.h"

namespace Data {
namespace {

constexpr int kCells = kBoardSize * kBoardSize;
/// Cells whose piece rests, falls and is hit as on a plain cell.
constexpr std::array kPlain{panel_code::kBasic,  panel_code::kChanger,     panel_code::kSwitch,
                            panel_code::kGlazer, panel_code::kLockedChest, panel_code::kPortalA,
                            panel_code::kPortalB};
/// Portal roles of a cell portal.
constexpr int kPortalIn = 1, kPortalOut = 2;

template <size_t N>
bool In(const std::array<int, N>& codes, int code) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

/// Entry `i` of a cell list (top row first), or `fallback` when the list is absent or short.
int At(const field::Ints& list, int i, int fallback) {
  return list && i < static_cast<int>(list->size()) ? (*list)[static_cast<size_t>(i)] : fallback;
}

/// The entry of the cell at (x, y), y upward; -1 off the board.
int EntryOf(int x, int y) {
  if (x < 0 || y < 0 || x >= kBoardSize || y >= kBoardSize) return -1;
  return (kBoardSize - 1 - y) * kBoardSize + x;
}

struct Checker {
  const LevelParams& l;
  std::vector<LevelProblem>& problems;

  void Add(const std::string& field, int i, std::string what) {
    problems.push_back({fmt::format("{} {}", field, CellName(i)), std::move(what)});
  }
  int Panel(int i) const { return At(l.panels, i, 0); }

  /// Pieces fall straight down on every cell and no rows are reversed.
  bool PlainGravity() const {
    if (l.isReverseGravityUseLevel) return false;
    for (int i = 0; i < kCells; ++i) {
      const int d = At(l.dropDirections, i, 0);
      if (d >= 1 && d <= 3) return false;
    }
    return true;
  }

  /// Pieces reach entry `i` from above: the column over it runs through plain cells and holes up
  /// to a creator or the top of the board.
  bool Refillable(int i) const {
    for (int up = i - kBoardSize; up >= 0; up -= kBoardSize) {
      const int code = Panel(up);
      if (panel_code::IsCreator(code)) return true;
      if (code != panel_code::kHole && code != panel_code::kLock && !In(kPlain, code)) return false;
    }
    return true;
  }

  void Strengths() {
    for (int i = 0; i < kCells; ++i) {
      const int code = Panel(i);
      const int strength = At(l.strengths, i, -1);
      if ((code == panel_code::kJar || code == panel_code::kCutter) && strength > 1)
        Add("strengths", i,
            fmt::format("a {} has one life; strength {} is above it",
                        code == panel_code::kJar ? "jam jar" : "cookie cutter", strength));
      if ((code == panel_code::kPortalA || code == panel_code::kPortalB) && strength < 1)
        Add("strengths", i,
            fmt::format("a portal's strength is its pair number + 1; {} is below 1", strength));
      if (At(l.pieces, i, 0) == piece_code::kTimeBomb) {
        const int own = At(l.fallBackTime, i, 0);
        const int moves = own != 0 ? own : l.defaultFallBackTime;
        if (moves <= 0)
          Add("fallBackTime", i, fmt::format("a time bomb must start with moves left, not {}", moves));
      }
    }
    if (l.moveBombEnable && l.defaultFallBackTime <= 0)
      problems.push_back(
          {"defaultFallBackTime",
           fmt::format("spawned time bombs would start at {}; give them moves", l.defaultFallBackTime)});
  }

  void Feeders() {
    const bool plainGravity = PlainGravity();
    for (int i = 0; i < kCells; ++i) {
      const int code = Panel(i);
      if (code != panel_code::kJar && code != panel_code::kCutter) continue;
      const char* kind = code == panel_code::kJar ? "jam jar" : "cookie cutter";
      const int above = i - kBoardSize;
      if (above < 0) {
        Add("panels", i, fmt::format("a {} in the top row never gets a piece", kind));
      } else if (!In(kPlain, Panel(above))) {
        Add("panels", i, fmt::format("the cell above a {} must be a plain cell", kind));
      } else if (plainGravity && !Refillable(above)) {
        Add("panels", i, fmt::format("nothing refills the cell above this {}", kind));
      }
    }
  }

  void PanelPortals() {
    std::map<int, std::array<int, 2>> pairs;  // pair number -> entrances, exits
    std::map<int, std::array<int, 2>> first;  // pair number -> first entrance, first exit
    for (int i = 0; i < kCells; ++i) {
      const int code = Panel(i);
      if (code != panel_code::kPortalA && code != panel_code::kPortalB) continue;
      const int number = std::max(0, At(l.strengths, i, -1) - 1);
      const int side = code == panel_code::kPortalA ? 0 : 1;
      auto& seen = pairs[number];
      if (seen[side]++ == 0) first[number][side] = i;
    }
    for (const auto& [number, seen] : pairs)
      for (int side = 0; side < 2; ++side)
        if (seen[1 - side] == 0)
          Add("panels", first[number][side],
              fmt::format("portal {} of pair {} has no {}", side == 0 ? "entrance" : "exit", number,
                          side == 0 ? "exit" : "entrance"));
  }

  void CellPortals() {
    std::map<int, int> entranceOf;  // pair number -> first entrance
    std::map<int, int> exitOf;
    for (int i = 0; i < kCells; ++i) {
      const int type = At(l.portalTypes, i, 0), number = At(l.portalIndices, i, 0);
      if (type <= 0 || number <= 0) continue;
      if (type == kPortalIn && !entranceOf.contains(number)) entranceOf[number] = i;
      if (type == kPortalOut && !exitOf.contains(number)) exitOf[number] = i;
    }
    for (const auto& [number, i] : entranceOf)
      if (!exitOf.contains(number)) Add("portalTypes", i, fmt::format("entrance {} has no exit", number));
    for (const auto& [number, i] : exitOf)
      if (!entranceOf.contains(number)) Add("portalTypes", i, fmt::format("exit {} has no entrance", number));
    // Each cell takes its pieces from the cell above, an exit from its entrance: that chain must
    // reach the top of the board, or the pieces would go round for ever.
    auto source = [&](int i) {
      const int type = At(l.portalTypes, i, 0), number = At(l.portalIndices, i, 0);
      if (type == kPortalOut && number > 0 && entranceOf.contains(number)) return entranceOf[number];
      return i - kBoardSize;
    };
    std::set<int> reported;
    for (const auto& [number, exit] : exitOf) {
      std::set<int> visited;
      int at = exit;
      while (at >= 0 && visited.insert(at).second) at = source(at);
      if (at >= 0 && !reported.contains(at)) {
        reported.insert(at);
        Add("portalTypes", exit, "the portals make a loop: pieces would fall round it for ever");
      }
    }
  }

  /// The cells of a picture, (x, y) upward from its anchor, as the game lays it.
  static std::vector<std::array<int, 2>> Covered(const std::string& type, int rotate, int x, int y) {
    if (type == "PUZZLE2x1" || type == "PUZZLE_RAINBOW2x1")
      return rotate == 0 ? std::vector<std::array<int, 2>>{{x, y}, {x + 1, y}}
                         : std::vector<std::array<int, 2>>{{x, y}, {x, y - 1}};
    if (type == "PUZZLE_BOMB2x1")
      return rotate == 0 || rotate == 180 ? std::vector<std::array<int, 2>>{{x, y}, {x + 1, y}}
                                          : std::vector<std::array<int, 2>>{{x, y}, {x, y - 1}};
    if (type == "PUZZLE2x2" || type == "PUZZLE_BOMB2x2")
      return {{x, y}, {x + 1, y}, {x, y - 1}, {x + 1, y - 1}};
    if (type == "PUZZLE2x3")
      return rotate == 0 ? std::vector<std::array<int, 2>>{{x, y},         {x + 1, y}, {x, y - 1},
                                                           {x + 1, y - 1}, {x, y - 2}, {x + 1, y - 2}}
                         : std::vector<std::array<int, 2>>{{x, y},     {x + 1, y},     {x + 2, y},
                                                           {x, y - 1}, {x + 1, y - 1}, {x + 2, y - 1}};
    return {};
  }

  void Pictures() {
    if (!l.puzzleInfos) return;
    std::map<int, size_t> owner;  // cell entry -> picture
    for (size_t p = 0; p < l.puzzleInfos->size(); ++p) {
      const std::string field = fmt::format("puzzleInfos[{}]", p);
      const nlohmann::json j = nlohmann::json::parse((*l.puzzleInfos)[p], nullptr, false);
      auto bad = [&](std::string what) { problems.push_back({field, std::move(what)}); };
      if (j.is_discarded() || !j.is_object()) {
        bad("is no picture record");
        continue;
      }
      const auto type = j.value("ImageType", nlohmann::json("PUZZLE2x1"));
      const auto rotate = j.value("Rotate", nlohmann::json(0));
      const auto anchor = j.value("CellIndex", nlohmann::json(0));
      if (!type.is_string() || !rotate.is_number_integer() || !anchor.is_number_integer()) {
        bad("ImageType is written by name, Rotate and CellIndex as numbers");
        continue;
      }
      const int cell = anchor.get<int>();
      if (cell < 0 || cell >= kCells) {
        bad(fmt::format("the anchor {} is off the board", cell));
        continue;
      }
      const auto cells =
          Covered(type.get<std::string>(), rotate.get<int>(), cell % kBoardSize, cell / kBoardSize);
      if (cells.empty()) {
        bad(fmt::format("{} is no picture type", type.get<std::string>()));
        continue;
      }
      for (const auto& [x, y] : cells) {
        const int i = EntryOf(x, y);
        if (i < 0) {
          bad(fmt::format("reaches past the board at ({}, {})", x, y));
          continue;
        }
        if (auto [it, fresh] = owner.emplace(i, p); !fresh)
          bad(fmt::format("overlaps puzzleInfos[{}] at {}", it->second, CellName(i)));
        if (At(l.backlayers, i, -1) < 0) bad(fmt::format("covers {}, which has no under layer", CellName(i)));
      }
    }
  }
};

}  // namespace

void CheckJarsElements(const LevelParams& level, std::vector<LevelProblem>& problems) {
  Checker c{level, problems};
  c.Strengths();
  c.Feeders();
  c.PanelPortals();
  c.CellPortals();
  c.Pictures();
}

}  // namespace Data
