/*
 * Turns a good level into a spoiled one, with a text that says what was done to it. Mutate copies
 * the level, seeds a generator from the seed and the mutant's number, and applies one or two
 * functions drawn from Spoils; each changes the copy in place and returns its description. All
 * draws come from that one generator, so the same inputs give the same mutant, while adding,
 * dropping or reordering a draw or a table row changes which mutant a number stands for.
 */
#include "level_mutants.h"

#include <fmt/format.h>

#include <array>
#include <functional>

#include "data/level_check.h"
#include "mixed_sketch.h"

namespace tool::mutants {
namespace {

using Data::kCellCount;
using mixed::Rng;

/// The level's cell-code lists, by name, with a range wider than the legal one on both sides.
struct CodeList {
  const char* name;
  Data::field::Ints Data::LevelParams::* list;
  int lo, hi;  // the legal codes
};
// OutOfRange draws from the first three rows only, so a reorder changes which lists it can spoil;
// OtherKind draws from all five.
constexpr std::array<CodeList, 5> kCodeLists{{{"panels", &Data::LevelParams::panels, 0, 57},
                                              {"pieces", &Data::LevelParams::pieces, 0, 39},
                                              {"colors", &Data::LevelParams::colors, 0, 7},
                                              {"strengths", &Data::LevelParams::strengths, -1, 8},
                                              {"backlayers", &Data::LevelParams::backlayers, -1, 3}}};

int Cell(Rng& rng) { return rng.Below(kCellCount); }

// Afterwards every cell index is in bounds. A list of another length isn't padded but replaced
// whole with `fill`, so its codes are lost.
void Ensure(Data::field::Ints& list, int fill) {
  if (!list || list->size() != kCellCount) list = std::vector<std::int32_t>(kCellCount, fill);
}
void Ensure(Data::field::Strings& list) {
  if (!list || list->size() != kCellCount) list = std::vector<std::string>(kCellCount);
}

using Spoil = std::function<std::string(Data::LevelParams&, Rng&)>;

std::string OutOfRange(Data::LevelParams& l, Rng& rng) {
  const CodeList& c = kCodeLists[static_cast<size_t>(rng.Below(3))];
  Ensure(l.*c.list, 0);
  const int i = Cell(rng);
  // The offset is at least 1, so the value can't land on a legal code: for panels, 0 to 57, an
  // offset of 3 gives -3 or 60.
  const int v = rng.Chance(50) ? c.lo - rng.Between(1, 1000) : c.hi + rng.Between(1, 1000);
  (*(l.*c.list))[static_cast<size_t>(i)] = v;
  return fmt::format("{} {} = {}", c.name, Data::CellName(i), v);
}

std::string OtherKind(Data::LevelParams& l, Rng& rng) {
  // A legal code of any kind in a random cell: the board meets kinds next to what they need.
  const CodeList& c = kCodeLists[static_cast<size_t>(rng.Below(static_cast<int>(kCodeLists.size())))];
  // Where a missing list has to be made, strengths and backlayers start at -1 and the others at 0,
  // so the untouched cells stay legal.
  Ensure(l.*c.list, c.lo < 0 ? -1 : 0);
  const int i = Cell(rng), v = rng.Between(c.lo, c.hi);
  (*(l.*c.list))[static_cast<size_t>(i)] = v;
  return fmt::format("{} {} = {}", c.name, Data::CellName(i), v);
}

std::string WrongLength(Data::LevelParams& l, Rng& rng) {
  // Generic because the eight lists differ in element type. The change is at least one entry, so
  // the length never stays the same: 20 entries and a draw of 5 give 15 or 25.
  auto resize = [&](auto& list, const char* name) {
    using List = std::decay_t<decltype(*list)>;
    if (!list) list = List{};
    // An empty list can only grow, since the range from 1 to n would be upside down; a cut may
    // take every entry.
    const size_t n = list->size();
    const size_t to = rng.Chance(50) && n > 0 ? n - static_cast<size_t>(rng.Between(1, static_cast<int>(n)))
                                              : n + static_cast<size_t>(rng.Between(1, 9));
    list->resize(to);
    return fmt::format("{} has {} entries", name, to);
  };
  switch (rng.Below(8)) {
    case 0:
      return resize(l.panels, "panels");
    case 1:
      return resize(l.pieces, "pieces");
    case 2:
      return resize(l.colors, "colors");
    case 3:
      return resize(l.strengths, "strengths");
    case 4:
      return resize(l.panelInfos, "panelInfos");
    case 5:
      return resize(l.numToGet, "numToGet");
    case 6:
      return resize(l.scoreToReach, "scoreToReach");
    default:
      return resize(l.blockerInfos, "blockerInfos");
  }
}

// The same nine texts serve all four lists, so one shaped like a picture record can also land
// among the belts, where its fields don't fit.
std::string BrokenRecord(Data::LevelParams& l, Rng& rng) {
  static const std::array<const char*, 9> kJunk{
      "{",
      "[]",
      "null",
      "{\"Index\": 9}",
      "{\"Type\":\"SIDEWAYS\",\"In\":\"UP\",\"Out\":\"UP\"}",
      "{\"GroupIndex\":1}",
      "{\"PieceInfo\": [99, -5]}",
      "{\"ImageType\":\"PUZZLE9x9\",\"Rotate\":0,\"CellIndex\":80}",
      "{\"Type\":\"MIDDLE\",\"In\":\"LEFT\",\"Out\":\"RIGHT\",\"ImageType\":\"DEFAULT\",\"PortalIndex\":7}"};
  const char* junk = kJunk[static_cast<size_t>(rng.Below(static_cast<int>(kJunk.size())))];
  const int i = Cell(rng);
  switch (rng.Below(4)) {
    case 0:
      Ensure(l.panelInfos);
      (*l.panelInfos)[static_cast<size_t>(i)] = junk;
      return fmt::format("panelInfos {} = {}", Data::CellName(i), junk);
    case 1:
      Ensure(l.conveyorInfos);
      (*l.conveyorInfos)[static_cast<size_t>(i)] = junk;
      return fmt::format("conveyorInfos {} = {}", Data::CellName(i), junk);
    case 2:
      Ensure(l.pawsInfos);
      (*l.pawsInfos)[static_cast<size_t>(i)] = junk;
      return fmt::format("pawsInfos {} = {}", Data::CellName(i), junk);
    default:
      // Pictures aren't stored one per cell, so the junk is appended and the cell drawn above goes
      // unused.
      if (!l.puzzleInfos) l.puzzleInfos = std::vector<std::string>{};
      l.puzzleInfos->push_back(junk);
      return fmt::format("puzzleInfos + {}", junk);
  }
}

/// Clears one cell of an element that lives in pairs or groups: a cake quarter, a plate cell, a
/// portal, a switch, a path cell or the hero.
std::string RemovedPartner(Data::LevelParams& l, Rng& rng) {
  // All candidates are gathered before one is drawn. A cell that qualifies twice, say by its panel
  // and by its portal type, is in the list twice and is drawn more often.
  std::vector<std::pair<int, int>> found;  // cell, what (0 panel, 1 path record, 2 hero, 3 cell portal)
  for (int i = 0; i < kCellCount; ++i) {
    // A panel list that is missing or of another length reads as 0, which none of the codes tested
    // next match.
    const int p = l.panels && l.panels->size() == kCellCount ? (*l.panels)[static_cast<size_t>(i)] : 0;
    if ((p >= 18 && p <= 25) || p == 30 || p == 31 || p == 33 || p == 56 || p == 57) found.push_back({i, 0});
    if (l.pawsInfos && l.pawsInfos->size() == kCellCount && !(*l.pawsInfos)[static_cast<size_t>(i)].empty())
      found.push_back({i, 1});
    if (l.conveyorInfos && l.conveyorInfos->size() == kCellCount &&
        !(*l.conveyorInfos)[static_cast<size_t>(i)].empty())
      found.push_back({i, 1});
    if (l.pieces && l.pieces->size() == kCellCount && (*l.pieces)[static_cast<size_t>(i)] == 19)
      found.push_back({i, 2});
    if (l.portalTypes && l.portalTypes->size() == kCellCount && (*l.portalTypes)[static_cast<size_t>(i)] != 0)
      found.push_back({i, 3});
  }
  // A level with no such element still gets a change, a legal code in a random cell.
  if (found.empty()) return OtherKind(l, rng);
  auto [i, what] = found[static_cast<size_t>(rng.Below(static_cast<int>(found.size())))];
  const auto at = static_cast<size_t>(i);
  switch (what) {
    case 0:
      (*l.panels)[at] = 0;
      return fmt::format("panels {} removed", Data::CellName(i));
    case 1:
      // Belts and paws paths share the number 1, so a cell with both records loses both. The
      // lengths are tested again because either list alone can have put the cell here.
      if (l.pawsInfos && l.pawsInfos->size() == kCellCount) (*l.pawsInfos)[at].clear();
      if (l.conveyorInfos && l.conveyorInfos->size() == kCellCount) (*l.conveyorInfos)[at].clear();
      return fmt::format("path record {} removed", Data::CellName(i));
    case 2:
      (*l.pieces)[at] = 0;
      return fmt::format("hero {} removed", Data::CellName(i));
    default:
      (*l.portalTypes)[at] = 0;
      return fmt::format("portal {} removed", Data::CellName(i));
  }
}

std::string OverlappingPicture(Data::LevelParams& l, Rng& rng) {
  if (!l.puzzleInfos) l.puzzleInfos = std::vector<std::string>{};
  const int anchor = rng.Below(kCellCount);
  const std::string record =
      fmt::format("{{\"ImageType\":\"PUZZLE2x2\",\"Rotate\":0,\"CellIndex\":{}}}", anchor);
  // Repeating the first picture puts two on the same cells. With no picture yet there is nothing
  // to repeat, so the new 2x2 record goes in instead.
  l.puzzleInfos->push_back(l.puzzleInfos->empty() || rng.Chance(30) ? record : l.puzzleInfos->front());
  return fmt::format("puzzleInfos + {}", l.puzzleInfos->back());
}

// Switches a goal on, some with a target, and leaves the cells alone. Whether the goal then lacks
// supply depends on what the level already holds.
std::string GoalWithoutSupply(Data::LevelParams& l, Rng& rng) {
  switch (rng.Below(12)) {
    case 0:
      l.isClearCageGame = true;
      return "isClearCageGame on";
    case 1:
      l.isClearColorMatchBlocker = true;
      return "isClearColorMatchBlocker on";
    case 2:
      l.isClearMoveBombGame = true;
      return "isClearMoveBombGame on";
    case 3:
      l.isClearIncreaserGame = true;
      return "isClearIncreaserGame on";
    case 4:
      l.isClearBigBlokcerGame = true;
      return "isClearBigBlokcerGame on";
    case 5:
      l.isMovingMoleGame = true, l.movingMoleTargetCount = 2;
      return "isMovingMoleGame on";
    case 6:
      l.isClearChameleonGame = true, l.chameleonTargetCount = 40;
      return "isClearChameleonGame on";
    case 7:
      l.isClearHiddenPiece = true, l.hiddnePieceTargetCount = 9;
      return "isClearHiddenPiece on";
    case 8:
      l.isClearBlockerGame = true, l.blockers = std::vector<std::int32_t>{rng.Between(0, 30), 3, 0, 0};
      return "isClearBlockerGame on";
    case 9:
      l.isCollectSinkerGame = true, l.sinkers = std::vector<std::int32_t>{2, 0, 0, 0, 0, 0};
      l.sinkerGoal = std::vector<std::int32_t>{0, 0};
      return "isCollectSinkerGame on";
    case 10:
      l.isPawsuseLevel = true;
      return "isPawsuseLevel on";
    default:
      l.isClearUnderLayerGame = true;
      return "isClearUnderLayerGame on";
  }
}

// Draws nothing; the unnamed generator is there to fit Spoil. The level's own colour counts are
// overwritten.
std::string ManyGoals(Data::LevelParams& l, Rng&) {
  l.isClearNormalBlockGame = true;
  l.numToGet = std::vector<std::int32_t>{5, 5, 5, 5, 5, 0};
  return "five colour goals";
}

std::string UncountedGoal(Data::LevelParams& l, Rng& rng) {
  switch (rng.Below(4)) {
    case 0:
      l.isClearClimberGame = true, l.climberTargetCount = 2;
      return "climber goal";
    case 1:
      l.isReverseGravityTargetLevel = true;
      return "divider goal";
    case 2:
      l.isClearBlockerGame = true, l.blockers = std::vector<std::int32_t>{0, 0, 0, 2};
      return "sugar cookie goal";
    default:
      l.isCollectSinkerGame = true, l.sinkerEnable = true, l.sinkerGoal = std::vector<std::int32_t>{0, 0};
      l.sinkers = std::vector<std::int32_t>{0, 0, 0, 0, 0, 1};
      return "sixth sinker goal";
  }
}

// These codes all lie inside the ranges of kCodeLists, so a range test alone lets them through.
// The 9 and 3 given to Below are the array sizes and have to follow them.
std::string InertKind(Data::LevelParams& l, Rng& rng) {
  constexpr std::array<int, 9> kPieces{13, 17, 18, 22, 23, 24, 25, 32, 33};
  constexpr std::array<int, 3> kPanels{36, 37, 54};
  const int i = Cell(rng);
  if (rng.Chance(50)) {
    Ensure(l.pieces, 0);
    (*l.pieces)[static_cast<size_t>(i)] = kPieces[static_cast<size_t>(rng.Below(9))];
    return fmt::format("pieces {} = {}", Data::CellName(i), (*l.pieces)[static_cast<size_t>(i)]);
  }
  Ensure(l.panels, 0);
  (*l.panels)[static_cast<size_t>(i)] = kPanels[static_cast<size_t>(rng.Below(3))];
  return fmt::format("panels {} = {}", Data::CellName(i), (*l.panels)[static_cast<size_t>(i)]);
}

std::string ExtremeCount(Data::LevelParams& l, Rng& rng) {
  switch (rng.Below(7)) {
    case 0:
      l.allowedMoves = rng.Chance(50) ? 0 : -rng.Between(1, 50);
      return "allowedMoves not above 0";
    case 1:
      l.allowedMoves = 1;
      return "allowedMoves = 1";
    case 2:
      l.defaultFallBackTime = -rng.Between(0, 5), l.moveBombEnable = true;
      return "spawned time bombs without moves";
    case 3:
      // The fallback time of 10 keeps this apart from the case before, which sets it to 0 or less.
      l.moveBombEnable = true, l.moveBombMinNumber = 5, l.moveBombMaxNumber = 2, l.defaultFallBackTime = 10;
      return "time bomb minimum above maximum";
    case 4:
      // Piece codes end at 39 in kCodeLists, so -1 and 40 to 139 all miss the table.
      l.blockSpreaderGeneratePiece = rng.Chance(50) ? -1 : 40 + rng.Below(100);
      return "lava piece off the table";
    case 5:
      l.specificBlockGenerate = std::vector<std::int32_t>{rng.Between(-5, 60), rng.Between(-3, 0)};
      return "creator weights not above 0";
    default: {
      Ensure(l.strengths, -1);
      const int i = Cell(rng), v = rng.Between(7, 100);
      (*l.strengths)[static_cast<size_t>(i)] = v;
      return fmt::format("strengths {} = {}", Data::CellName(i), v);
    }
  }
}

std::string SwappedCells(Data::LevelParams& l, Rng& rng) {
  // Moves a cell's panel and piece elsewhere, splitting whatever it belonged to.
  Ensure(l.panels, 0), Ensure(l.pieces, 0), Ensure(l.strengths, -1);
  // Both draws can give the same cell, which swaps nothing. Colours, records and portal types stay
  // behind, so they can part from the panel or piece they went with.
  const int a = Cell(rng), b = Cell(rng);
  for (auto* list : {&l.panels, &l.pieces, &l.strengths})
    std::swap((**list)[static_cast<size_t>(a)], (**list)[static_cast<size_t>(b)]);
  return fmt::format("cells {} and {} swapped", Data::CellName(a), Data::CellName(b));
}

const std::vector<Spoil>& Spoils() {
  // OtherKind and RemovedPartner stand here twice, which gives each 2 chances in 14 against 1 for
  // the others.
  static const std::vector<Spoil> spoils{OutOfRange,     OtherKind,          WrongLength,       BrokenRecord,
                                         RemovedPartner, OverlappingPicture, GoalWithoutSupply, ManyGoals,
                                         UncountedGoal,  InertKind,          ExtremeCount,      SwappedCells,
                                         OtherKind,      RemovedPartner};
  return spoils;
}

}  // namespace

Mutant Mutate(const Data::LevelParams& good, uint64_t seed, int k) {
  // Unsigned arithmetic wraps on overflow, so large seeds are fine. The two different factors keep
  // pairs such as seed 1 with k 2 and seed 2 with k 1 from sharing a generator state.
  Rng rng(seed * 0xff51afd7ed558ccdULL + static_cast<uint64_t>(k) * 0xc4ceb9fe1a85ec53ULL + 7);
  Mutant m{good, {}};
  const int spoils = rng.Chance(70) ? 1 : 2;
  // A second spoil works on the level the first one left, not on `good`.
  for (int s = 0; s < spoils; ++s) {
    const Spoil& spoil = Spoils()[static_cast<size_t>(rng.Below(static_cast<int>(Spoils().size())))];
    std::string what = spoil(m.level, rng);
    m.what += (m.what.empty() ? "" : "; ") + what;
  }
  // A spoil may happen to change nothing (two like cells swapped); then a code goes out of range.
  if (m.level == good) m.what += "; " + OutOfRange(m.level, rng);
  return m;
}

}  // namespace tool::mutants
