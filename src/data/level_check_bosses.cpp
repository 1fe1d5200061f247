// The boss level rules: one whole boss on exactly the boss levels, its health and attack tables,
// room for the bosses that move, and nothing a boss would wreck where it may land.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/level_check_rules.h"
#include "data/level_codes.h"

namespace Data {
namespace {

// A row of an attack table: `Table` reads value 0 as the piece flag, 1 as the kind number and 4 as
// the weight.
constexpr int kRowSize = 5;
constexpr int kSide = 9;

/// A boss's cells from its root: (0, 0), (1, 0), (0, 1), (1, 1), then (2, 0), (2, 1) for the cave.
constexpr std::array<std::array<int, 2>, 6> kPlaces{{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}};

// The range test needs the codes from kBoss1 to kBoss6 to be consecutive, with no other kind
// between.
bool IsBossPanel(int code) {
  return code == panel_code::kCave || (code >= panel_code::kBoss1 && code <= panel_code::kBoss6);
}
size_t CellsOf(int code) { return code == panel_code::kBoss4 ? 1 : code == panel_code::kCave ? 6 : 4; }
bool IsMultiCellPanel(int code) {
  return (code >= panel_code::kCakeA && code <= panel_code::kBurstCakeD) || code == panel_code::kPie5 ||
         code == panel_code::kPie6 || code == panel_code::kLavaPlate || code == panel_code::kFountain ||
         IsBossPanel(code);
}

/// List entry of cell (x, y): level arrays run from the top row down.
int Entry(int x, int y) { return (kSide - 1 - y) * kSide + x; }
std::string Cell(int x, int y) { return CellName(Entry(x, y)); }

struct BossChecker {
  const LevelParams& l;
  std::vector<LevelProblem>& problems;

  void Add(std::string field, std::string what) { problems.push_back({std::move(field), std::move(what)}); }

  // Cells off the board read as holes, which `Passable` refuses, so the room checks can probe
  // neighbours without bounds tests. `Piece` and `Index` have no such guard and need a cell on the
  // board.
  int Panel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return panel_code::kHole;
    return l.panels && l.panels->size() == kCellCount ? (*l.panels)[Entry(x, y)] : 0;
  }
  int Piece(int x, int y) const {
    return l.pieces && l.pieces->size() == kCellCount ? (*l.pieces)[Entry(x, y)] : 0;
  }
  // Empty for a missing list, unreadable text or a record without a whole-number Index, and an
  // empty result compares unequal to any position.
  std::optional<int> Index(int x, int y) const {
    if (!l.panelInfos || l.panelInfos->size() != kCellCount) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse((*l.panelInfos)[Entry(x, y)], nullptr, false);
    if (!j.is_object() || !j.contains("Index") || !j["Index"].is_number_integer()) return std::nullopt;
    return j["Index"].get<int>();
  }

  /// The bosses found: the root and kind of each whole boss; a boss cell of no whole boss is a problem.
  struct Found {
    int x, y, code;
  };
  // Looks for roots, which are boss cells with Index 0, then wants each place of the shape to
  // carry the same code and its own position as Index. A four-cell boss at (4, 4) has 0 there, 1
  // at (5, 4), 2 at (4, 5) and 3 at (5, 5). Only then are its cells marked as covered, so the
  // second loop finds the leftovers.
  std::vector<Found> Bosses() {
    std::vector<Found> bosses;
    std::vector<bool> covered(kCellCount, false);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int code = Panel(x, y);
        if (!IsBossPanel(code) || Index(x, y) != 0) continue;
        bool whole = true;
        for (size_t i = 0; i < CellsOf(code); ++i) {
          const int cx = x + kPlaces[i][0], cy = y + kPlaces[i][1];
          // The panel is compared first: off the board it is a hole, and the test ends before
          // `Index` would read outside the list.
          whole = whole && Panel(cx, cy) == code && Index(cx, cy) == static_cast<int>(i);
        }
        if (!whole) continue;
        for (size_t i = 0; i < CellsOf(code); ++i)
          covered[Entry(x + kPlaces[i][0], y + kPlaces[i][1])] = true;
        bosses.push_back({x, y, code});
      }
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        if (IsBossPanel(Panel(x, y)) && !covered[Entry(x, y)])
          Add(fmt::format("panels {}", Cell(x, y)), "a boss cell that is no part of a whole boss");
        // A boss that is a piece takes one cell and is stored with a negated code, so `Room` can
        // tell it from the panel bosses.
        if (Piece(x, y) == piece_code::kBoss) bosses.push_back({x, y, -piece_code::kBoss});
      }
    return bosses;
  }

  // A torn boss does not count, so a boss level whose only boss lacks a cell is reported here with
  // 0, besides the reports on its stray cells.
  void OneBoss(const std::vector<Found>& bosses) {
    if (l.isBossGame && bosses.size() != 1)
      Add("isBossGame",
          fmt::format("a boss level needs exactly one whole boss, but the board has {}", bosses.size()));
    if (!l.isBossGame && !bosses.empty())
      Add("isBossGame", fmt::format("the level is no boss level, but the board has {} boss", bosses.size()));
  }

  void Health() {
    if (!l.isBossGame) return;
    if (l.bossHealth <= 0) Add("bossHealth", fmt::format("the boss needs health, not {}", l.bossHealth));
    if (l.bossAngryHealth >= l.bossHealth)
      Add("bossAngryHealth",
          fmt::format("angry at {}, which is not below the full health {}", l.bossAngryHealth, l.bossHealth));
  }

  void Table(const field::Ints& table, const char* field) {
    if (!table) return;
    if (table->size() % kRowSize != 0)
      Add(field, fmt::format("{} values, not rows of {}", table->size(), kRowSize));
    // Takes whole rows only: 12 values give a length problem, rows 0 and 1 are still checked, and
    // the last 2 values are skipped.
    for (size_t r = 0; r + kRowSize <= table->size(); r += kRowSize) {
      const int isPiece = (*table)[r], number = (*table)[r + 1], weight = (*table)[r + 4];
      const std::string at = fmt::format("{}[{}]", field, r / kRowSize);
      if (weight <= 0) Add(at, fmt::format("weight {} is never drawn", weight));
      // Just the value 1 selects the piece table; anything else is read as a panel kind.
      const bool piece = isPiece == 1;
      if (number < 0 || number >= (piece ? piece_code::kCount : panel_code::kCount))
        Add(at, fmt::format("{} kind {} is not in the kind table", piece ? "piece" : "panel", number));
      else if ((piece && number == piece_code::kBoss) || (!piece && IsMultiCellPanel(number)))
        Add(at, fmt::format("{} kind {} covers more than one cell", piece ? "piece" : "panel", number));
    }
  }

  // Whether a moving boss may enter the cell. Boss panels are refused, the moving boss's own
  // included, so its free room has to lie outside the panels it covers now.
  static bool Passable(int code) {
    return code != panel_code::kHole && code != panel_code::kInvisible && code != panel_code::kCreator &&
           code != panel_code::kCreatorPiece && code != panel_code::kSpiralCreator && !IsBossPanel(code);
  }
  bool Wreckable(int x, int y) const {
    const int piece = Piece(x, y);
    return IsMultiCellPanel(Panel(x, y)) ||
           std::ranges::find(piece_code::kSinkers, piece) != piece_code::kSinkers.end() ||
           piece == piece_code::kHero;
  }
  bool SquareFree(int x, int y) const {
    return Passable(Panel(x, y)) && Passable(Panel(x + 1, y)) && Passable(Panel(x, y + 1)) &&
           Passable(Panel(x + 1, y + 1));
  }

  /// The cells a boss may land on, to be free of what it would wreck.
  void Wrecks(const std::vector<int>& xs, const std::vector<int>& ys, const char* what) {
    // The bounds come first because `Wreckable` reads the piece list without them. Impassable
    // cells are skipped, since the boss cannot land there.
    for (int y : ys)
      for (int x : xs)
        if (x >= 0 && y >= 0 && x < kSide && y < kSide && Passable(Panel(x, y)) && Wreckable(x, y))
          Add(fmt::format("cell {}", Cell(x, y)),
              fmt::format("{} may land here and would wreck the multi-cell element, sinker or hero", what));
  }

  void BlockerList(const field::Ints& list, const char* field) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const int index = (*list)[i];
      if (index < 0 || index >= kCellCount) {
        Add(fmt::format("{}[{}]", field, i), fmt::format("cell {} is not on the board", index));
        continue;
      }
      // These indices count from the bottom row, unlike the level lists: 12 is (3, 1) here, while
      // entry 12 of `panels` is (3, 7).
      const int x = index % kSide, y = index / kSide;
      if (Wreckable(x, y))
        Add(fmt::format("{}[{}]", field, i),
            fmt::format("snow on {} would wreck the multi-cell element, sinker or hero", Cell(x, y)));
    }
  }

  // Each moving kind decides here whether it has a first move and which cells it could wreck;
  // cases that return early skip the report on missing room.
  void Room(const Found& b) {
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
    bool room = false;
    switch (b.code) {
      case panel_code::kBoss3:
        // One column free beside the square, in its row: the first step of its slide.
        room = (Passable(Panel(b.x - 1, b.y)) && Passable(Panel(b.x - 1, b.y + 1))) ||
               (Passable(Panel(b.x + 2, b.y)) && Passable(Panel(b.x + 2, b.y + 1)));
        Wrecks(all, {b.y, b.y + 1}, "the sliding boss");
        break;
      case panel_code::kBoss2:
        // The suck-in takes every piece and makes every panel plain; it needs no room.
        Wrecks(all, all, "the sucking boss");
        return;
      case panel_code::kBoss4:
        for (int y = 0; y < kSide; ++y)
          for (int x = 0; x < kSide; ++x) room = room || Passable(Panel(x, y));
        Wrecks(all, all, "the jumping boss");
        break;
      case panel_code::kBoss5:
        // The top row and the right column are left out as roots, since the 2x2 square would reach
        // over the edge.
        for (int y = 0; y + 1 < kSide; ++y)
          for (int x = 0; x + 1 < kSide; ++x) room = room || SquareFree(x, y);
        Wrecks(all, all, "the jumping boss");
        break;
      case panel_code::kBoss6:
        // One step up, down, left or right, each needing both cells along that edge of the square.
        room = (Passable(Panel(b.x, b.y + 2)) && Passable(Panel(b.x + 1, b.y + 2))) ||
               (Passable(Panel(b.x, b.y - 1)) && Passable(Panel(b.x + 1, b.y - 1))) ||
               (Passable(Panel(b.x - 1, b.y)) && Passable(Panel(b.x - 1, b.y + 1))) ||
               (Passable(Panel(b.x + 2, b.y)) && Passable(Panel(b.x + 2, b.y + 1)));
        Wrecks(all, all, "the walking boss");
        break;
      case -piece_code::kBoss:
        // The boss piece stands on a panel that may itself be passable, so its own cell is ruled
        // out by position.
        for (int y = 0; y < kSide; ++y)
          for (int x = 0; x < kSide; ++x) room = room || ((x != b.x || y != b.y) && Passable(Panel(x, y)));
        Wrecks(all, all, "the jumping boss");
        break;
      default:
        return;
    }
    if (!room) Add(fmt::format("panels {}", Cell(b.x, b.y)), "the boss has no room to move");
  }

  // `OneBoss` runs for each level, so a boss on a level that is no boss level is reported; health,
  // tables and room are checked only on boss levels.
  void Run() {
    const std::vector<Found> bosses = Bosses();
    OneBoss(bosses);
    if (!l.isBossGame) return;
    Health();
    Table(l.bossAttackProbability, "bossAttackProbability");
    Table(l.bossAngryAttackProbability, "bossAngryAttackProbability");
    for (const Found& b : bosses) {
      Room(b);
      if (b.code == panel_code::kBoss1) {
        BlockerList(l.startBlockers, "startBlockers");
        BlockerList(l.angryBlockers, "angryBlockers");
      }
    }
  }
};

}  // namespace

void CheckBossElements(const LevelParams& level, std::vector<LevelProblem>& problems) {
  BossChecker{level, problems}.Run();
}

}  // namespace Data
