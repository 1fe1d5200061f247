/*
 * Collects the problems of a level in one list instead of stopping at the first. `CheckLevel` runs
 * the five passes of a `Checker` over the general fields, then hands the same list to the element
 * checks, so the order of the calls sets the order of the reports. In the passes here an absent
 * list mostly counts as valid, and becomes a problem where a goal or the star thresholds need it.
 * A cell list of the wrong length gets one report, and its entries are then skipped.
 */
#include "data/level_check.h"
#include "data/level_check_rules.h"

#include <fmt/format.h>

#include <numeric>

#include "data/kinds.h"
#include "data/level_check_rules.h"
#include "data/level_codes.h"

namespace Data {
namespace {

constexpr int kPieceKinds = piece_code::kCount;
constexpr int kPanelKinds = panel_code::kCount;
// `colors`: 0 random, 1..6 a colour + 1, 7 the level's one drawn colour.
constexpr int kLastColorCode = 7;
constexpr int kPortalTypes = 3;
constexpr int kStarThresholds = 3;
constexpr int kBlockerKinds = 4;
constexpr int kSinkerKinds = 6;
constexpr int kSpecialKinds = 14;

struct Checker {
  const LevelParams& l;
  std::vector<LevelProblem> problems;

  void Add(std::string field, std::string what) { problems.push_back({std::move(field), std::move(what)}); }

  // True also for an absent list, so a caller that goes on to read entries has to test the
  // optional itself, as `CellRange` does.
  template <class T>
  bool Length(const char* name, const std::optional<std::vector<T>>& list, size_t n) {
    if (!list || list->size() == n) return true;
    Add(name, fmt::format("has {} entries, needs {}", list->size(), n));
    return false;
  }

  // Entries are read only once the length is right, because the loop and `CellName` assume one
  // entry per cell. Both bounds are inclusive.
  void CellRange(const char* name, const field::Ints& cells, int lo, int hi) {
    if (!Length(name, cells, kCellCount)) return;
    if (!cells) return;
    for (int i = 0; i < kCellCount; ++i)
      if ((*cells)[i] < lo || (*cells)[i] > hi)
        Add(fmt::format("{} {}", name, CellName(i)),
            fmt::format("{} is outside {} to {}", (*cells)[i], lo, hi));
  }

  void EntryRange(const char* name, const field::Ints& list, int lo, int hi) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i] < lo || (*list)[i] > hi)
        Add(fmt::format("{}[{}]", name, i), fmt::format("{} is outside {} to {}", (*list)[i], lo, hi));
  }

  // An absent list counts as asking for nothing, so a goal that is on without its list gets
  // reported too.
  static bool AnyAbove0(const field::Ints& list) {
    return list && std::any_of(list->begin(), list->end(), [](int v) { return v > 0; });
  }

  void Cells() {
    CellRange("panels", l.panels, 0, kPanelKinds - 1);
    CellRange("pieces", l.pieces, 0, kPieceKinds - 1);
    CellRange("colors", l.colors, 0, kLastColorCode);
    CellRange("strengths", l.strengths, -1, INT32_MAX);
    // -1 stands for a cell without an under-layer, which is why `Goals` looks for values from 0
    // up.
    CellRange("backlayers", l.backlayers, -1, INT32_MAX);
    CellRange("portalTypes", l.portalTypes, 0, kPortalTypes - 1);
    CellRange("portalIndices", l.portalIndices, 0, INT32_MAX);
    CellRange("fallBackTime", l.fallBackTime, 0, INT32_MAX);
    // The full int32 range turns this call and the next two into pure length checks.
    CellRange("dropDirections", l.dropDirections, INT32_MIN, INT32_MAX);
    CellRange("lineCakeDir", l.lineCakeDir, INT32_MIN, INT32_MAX);
    CellRange("CreateSpcColorIndexCell", l.CreateSpcColorIndexCell, INT32_MIN, INT32_MAX);
    Length("startPieces", l.startPieces, kCellCount);
    Length("panelInfos", l.panelInfos, kCellCount);
    Length("conveyorInfos", l.conveyorInfos, kCellCount);
    Length("pawsInfos", l.pawsInfos, kCellCount);
  }

  void Lanes() {
    // The pairs point at the optionals, so no list is copied. These lists may have any length;
    // each entry has to lie between 0 and the board size minus 1.
    for (auto [name, list] : {std::pair{"defaultSpawnColumn", &l.defaultSpawnColumn},
                              std::pair{"treasureSpawnColumn", &l.treasureSpawnColumn},
                              std::pair{"blockerSpawnColumn", &l.blockerSpawnColumn},
                              std::pair{"chameleonSpawnColumn", &l.chameleonSpawnColumn},
                              std::pair{"doubleLifeSpawnColumn", &l.doubleLifeSpawnColumn}})
      EntryRange(name, *list, 0, kBoardSize - 1);
    if (l.SpcColorspecificBlock) {
      Length("SpcColorspecificBlock", l.SpcColorspecificBlock, kBoardSize);
      // The upper bound is the count itself, not the count minus 1, so 0 to 14 is accepted here.
      EntryRange("SpcColorspecificBlock", l.SpcColorspecificBlock, 0, kSpecialKinds);
    }
    for (auto [name, list] : {std::pair{"sinkerGoal", &l.sinkerGoal},
                              std::pair{"specialOfferReceiveCells", &l.specialOfferReceiveCells}}) {
      if (!*list) continue;
      if ((*list)->size() % 2) Add(name, "holds an odd number of entries, not whole (x, y) pairs");
      EntryRange(name, *list, 0, kBoardSize - 1);
    }
    if (l.specificBlockGenerate && l.specificBlockGenerate->size() % 2)
      Add("specificBlockGenerate", "holds an odd number of entries, not whole (kind, weight) pairs");
    if (l.blockSpreaderGeneratePiece < 0 || l.blockSpreaderGeneratePiece >= kPieceKinds)
      Add("blockSpreaderGeneratePiece",
          fmt::format("{} is outside 0 to {}", l.blockSpreaderGeneratePiece, kPieceKinds - 1));
  }

  // Also compares the weights with `numToGet`: 10 pieces asked for at index 2 and a weight of 0
  // there give the problem "normalProbability[2]", naming GREEN. The size test on `numToGet`
  // guards the indexing; its wrong length is reported by `Goals`.
  void Colours() {
    for (auto [name, list] : {std::pair{"easyProbability", &l.easyProbability},
                              std::pair{"normalProbability", &l.normalProbability},
                              std::pair{"hardProbability", &l.hardProbability}}) {
      if (!*list) continue;
      if (!Length(name, *list, kColorCount)) continue;
      EntryRange(name, *list, 0, INT32_MAX);
      // Summed as 64-bit through `0LL`, since six weights near INT32_MAX would overflow an int.
      // Six zeros pass the entry range, so it takes the sum to find them.
      long long sum = std::accumulate((*list)->begin(), (*list)->end(), 0LL);
      if (sum <= 0) Add(name, "gives no colour any weight");
      // A colour to collect must be able to appear.
      if (l.isClearNormalBlockGame && l.numToGet && l.numToGet->size() == kColorCount)
        for (int c = 0; c < kColorCount; ++c)
          if ((*l.numToGet)[c] > 0 && (**list)[c] <= 0)
            Add(fmt::format("{}[{}]", name, c),
                fmt::format("{} must be collected but has no weight", Name(static_cast<COLOR_TYPE>(c))));
    }
  }

  void Goals() {
    if (l.allowedMoves <= 0)
      Add("allowedMoves", fmt::format("{} moves; a level needs at least 1", l.allowedMoves));
    if (Length("numToGet", l.numToGet, kColorCount)) EntryRange("numToGet", l.numToGet, 0, INT32_MAX);
    if (Length("blockers", l.blockers, kBlockerKinds)) EntryRange("blockers", l.blockers, 0, INT32_MAX);
    if (Length("sinkers", l.sinkers, kSinkerKinds)) EntryRange("sinkers", l.sinkers, 0, INT32_MAX);
    if (Length("specialPieces", l.specialPieces, kSpecialKinds))
      EntryRange("specialPieces", l.specialPieces, 0, INT32_MAX);
    Length("blockerInfos", l.blockerInfos, kBlockerKinds);

    if (l.isClearNormalBlockGame && !AnyAbove0(l.numToGet))
      Add("numToGet", "the colour goal is on but asks for no piece");
    if (l.isClearUnderLayerGame && !(l.backlayers && std::any_of(l.backlayers->begin(), l.backlayers->end(),
                                                                 [](int v) { return v >= 0; })))
      Add("backlayers", "the under-layer goal is on but no cell has an under-layer");
    if (l.isClearBlockerGame && !AnyAbove0(l.blockers))
      Add("blockers", "the blocker goal is on but asks for none");
    if (l.isCollectSinkerGame) {
      if (!AnyAbove0(l.sinkers)) Add("sinkers", "the sinker goal is on but asks for none");
      if (!l.sinkerGoal || l.sinkerGoal->empty())
        Add("sinkerGoal", "the sinker goal is on but has no goal cell");
    }
    if (l.isCollectBoosterGame && !AnyAbove0(l.specialPieces))
      Add("specialPieces", "the special-piece goal is on but asks for none");
    for (auto [flag, count, name] :
         {std::tuple{l.isClearChameleonGame, l.chameleonTargetCount, "chameleonTargetCount"},
          std::tuple{l.isClearClimberGame, l.climberTargetCount, "climberTargetCount"},
          std::tuple{l.isClearMultiColorBlocker, l.multiColorBlockerTargetCount,
                     "multiColorBlockerTargetCount"},
          std::tuple{l.isClearFixedMultiBlocker, l.fixedMultiBlockerTargetCount,
                     "fixedMultiBlockerTargetCount"},
          std::tuple{l.isClearHiddenPiece, l.hiddnePieceTargetCount, "hiddnePieceTargetCount"},
          std::tuple{l.isMovingMoleGame, l.movingMoleTargetCount, "movingMoleTargetCount"}})
      if (flag && count <= 0) Add(name, "its goal is on but the count is not above 0");

    // The puzzle goal has no flag in this list and counts by the presence of `puzzleInfos`. A flag
    // that is on counts even if its target was reported above.
    const bool anyGoal = l.isClearUnderLayerGame || l.isClearIncreaserGame || l.isClearNormalBlockGame ||
                         l.isCollectSinkerGame || l.isCollectBoosterGame || l.isClearClimberGame ||
                         l.isClearBlockerGame || l.isClearCageGame || l.isClearFixedMultiBlocker ||
                         l.isClearColorMatchBlocker || l.isClearMoveBombGame || l.isClearRandomChangerGame ||
                         l.isClearBigBlokcerGame || l.isClearChameleonGame || l.isClearMultiColorBlocker ||
                         l.isClearHiddenPiece || l.puzzleInfos.has_value() || l.isBossGame ||
                         l.isPawsuseLevel || l.isMovingMoleGame;
    if (!anyGoal) Add("goals", "no goal is switched on, so the level is won before the first move");
  }

  // Unlike the other lists, this one may not be absent, so that is tested before `Length`, which
  // would let it pass. The thresholds have to rise strictly: 1000, 1000, 3000 gives a problem for
  // index 1.
  void Thresholds() {
    if (!l.scoreToReach) {
      Add("scoreToReach", "missing: a level needs three star thresholds");
      return;
    }
    if (!Length("scoreToReach", l.scoreToReach, kStarThresholds)) return;
    const auto& s = *l.scoreToReach;
    if (s[0] <= 0) Add("scoreToReach[0]", fmt::format("{} is not above 0", s[0]));
    for (int i = 1; i < kStarThresholds; ++i)
      if (s[i] <= s[i - 1])
        Add(fmt::format("scoreToReach[{}]", i),
            fmt::format("{} is not above the one before ({})", s[i], s[i - 1]));
  }
};

}  // namespace

// Entries run from the top row down while y grows upward, so the row is flipped: with a board size
// of 9, entry 12 is column 3 of row 1 and gives "(3, 7)".
std::string CellName(int i) {
  return fmt::format("({}, {})", i % kBoardSize, kBoardSize - 1 - i / kBoardSize);
}

std::vector<LevelProblem> CheckLevel(const LevelParams& level) {
  Checker c{level, {}};
  c.Cells();
  c.Lanes();
  c.Colours();
  c.Goals();
  c.Thresholds();
  CheckBeltsElements(level, c.problems);
  CheckBossElements(level, c.problems);
  CheckCakesElements(level, c.problems);
  CheckPawsElements(level, c.problems);
  CheckJarsElements(level, c.problems);
  CheckMixedElements(level, c.problems);
  // A member of a local is not moved on return by itself, so without `std::move` the whole list
  // would be copied.
  return std::move(c.problems);
}

}  // namespace Data
