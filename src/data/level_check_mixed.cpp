// The rules that no single board element owns: the layer kinds' strengths, the kinds and goals that
// play never acts on, the four goal slots of the goal panel, and a supply for every counted goal.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "data/kinds.h"
#include "data/level_check_rules.h"
#include "data/level_codes.h"

namespace Data {
namespace {

// Piece kinds that the game lists but gives no behaviour: they neither move, match nor leave.
constexpr std::array kInertPieces{piece_code::kToyCar,
                                  piece_code::kBlueberryPudding,
                                  piece_code::kRaspberryMacaroon,
                                  piece_code::kYetiBall,
                                  piece_code::kGhost,
                                  piece_code::kFrog,
                                  piece_code::kFairy,
                                  piece_code::kStoneX,
                                  piece_code::kChestKey};
// Panel kinds without a type or a skin: a level that places them breaks the board's view.
constexpr std::array kInertPanels{panel_code::kLockedChest, panel_code::kStarFruitTree, panel_code::kWell};

/// The most lives each layer kind shows: one skin a life.
struct LayerKind {
  // Compared with the panel code of each cell in Strengths.
  int code;
  const char* name;
  // An upper limit only: Strengths does not report a value below 1.
  int lives;
};
constexpr std::array<LayerKind, 5> kLayers{{{panel_code::kFrost, "ice", 2},
                                            {panel_code::kSnow, "snow", 6},
                                            {panel_code::kLock, "lock", 1},
                                            {panel_code::kCage, "cage", 3},
                                            {panel_code::kIcing, "colour icing", 6}}};

// BLOCKER_TYPE and SINKER_TYPE entries that no rule of play ever counts.
constexpr int kSugarCookieBlocker = 3;
// Counted from zero, so entry 5 is the sixth.
constexpr int kSixthSinker = 5;
constexpr int kGoalSlots = 4;

// Holds references to the level and the problem list, so both must outlive it. It keeps no other
// state, and each check works from the level alone.
struct MixedChecker {
  const LevelParams& l;
  std::vector<LevelProblem>& problems;

  void Add(std::string field, std::string what) { problems.push_back({std::move(field), std::move(what)}); }

  // For lists with one entry per cell: a list that is absent or not exactly kCellCount long reads
  // as 0 everywhere. Entry is the counterpart for goal lists, which may be of any length.
  static int At(const field::Ints& cells, int i) {
    return cells && cells->size() == kCellCount ? (*cells)[i] : 0;
  }
  // Since a missing list reads as zeros, asking for code 0 would count every cell of it; callers
  // pass the code of a particular kind.
  int Count(const field::Ints& cells, int code) const {
    int n = 0;
    for (int i = 0; i < kCellCount; ++i) n += At(cells, i) == code ? 1 : 0;
    return n;
  }
  int Pieces(int code) const { return Count(l.pieces, code); }
  int Panels(int code) const { return Count(l.panels, code); }
  static int Entry(const field::Ints& list, size_t i) { return list && list->size() > i ? (*list)[i] : 0; }
  // The index is the same one that l.blockers uses: entry 2 is chocolate caramel in BlockerSupply
  // and also in the caramel test of Supply.
  bool Spawns(size_t blockerType) const {
    return l.blockerInfos && l.blockerInfos->size() > blockerType && (*l.blockerInfos)[blockerType].enable;
  }

  // Frost with strength 3 is reported as 3 lives where ice shows at most 2. An absent strengths
  // list reads as 0 and raises nothing here.
  void Strengths() {
    if (!l.panels || l.panels->size() != kCellCount) return;
    for (int i = 0; i < kCellCount; ++i)
      for (const LayerKind& k : kLayers)
        if ((*l.panels)[i] == k.code && At(l.strengths, i) > k.lives)
          Add(fmt::format("strengths {}", CellName(i)),
              fmt::format("{} lives, but {} shows at most {}", At(l.strengths, i), k.name, k.lives));
  }

  // Each list is tested for its own size, so a bad pieces list does not stop the check of the
  // panels.
  void InertKinds() {
    for (int i = 0; i < kCellCount; ++i) {
      for (int code : kInertPieces)
        if (l.pieces && l.pieces->size() == kCellCount && (*l.pieces)[i] == code)
          Add(fmt::format("pieces {}", CellName(i)), fmt::format("kind {} has no behaviour in play", code));
      for (int code : kInertPanels)
        if (l.panels && l.panels->size() == kCellCount && (*l.panels)[i] == code)
          Add(fmt::format("panels {}", CellName(i)), fmt::format("kind {} has no behaviour in play", code));
    }
  }

  void UncountedGoals() {
    if (l.isClearClimberGame) Add("isClearClimberGame", "no rule of play ever counts a climber");
    if (l.isReverseGravityTargetLevel)
      Add("isReverseGravityTargetLevel", "no rule of play ever counts the divider goal");
    // The flag alone is no problem here; the goal must also ask for at least one.
    if (l.isClearBlockerGame && Entry(l.blockers, kSugarCookieBlocker) > 0)
      Add(fmt::format("blockers[{}]", kSugarCookieBlocker), "no rule of play ever counts a sugar cookie");
    if (l.isCollectSinkerGame && Entry(l.sinkers, kSixthSinker) > 0)
      Add(fmt::format("sinkers[{}]", kSixthSinker), "no rule of play ever counts the sixth sinker");
  }

  /// The goal panel's slots, in its order; it has room for four.
  int GoalSlots() const {
    // Each entry above 0 takes a slot of its own, whatever its amount: blockers of [5, 0, 3, 0]
    // take two slots.
    auto above0 = [](const field::Ints& list, size_t n) {
      int k = 0;
      for (size_t i = 0; i < n; ++i) k += Entry(list, i) > 0 ? 1 : 0;
      return k;
    };
    int n = 0;
    // The flags add as 0 or 1, so each goal that is on takes one slot.
    n += l.isClearUnderLayerGame + l.isClearIncreaserGame;
    if (l.isClearBlockerGame) n += above0(l.blockers, 4);
    n += l.isClearCageGame + l.isClearFixedMultiBlocker + l.isClearColorMatchBlocker + l.isClearMoveBombGame +
         l.isClearRandomChangerGame;
    if (l.isClearNormalBlockGame) n += above0(l.numToGet, kColorCount);
    if (l.isCollectSinkerGame) n += above0(l.sinkers, 6);
    if (l.isCollectBoosterGame) n += above0(l.specialPieces, 14);
    // The pictures take a single slot as soon as the list is present, however many pictures it
    // names.
    n += l.isClearClimberGame + l.isPawsuseLevel + l.isClearBigBlokcerGame + l.isClearChameleonGame +
         l.isClearMultiColorBlocker + l.isClearHiddenPiece + l.puzzleInfos.has_value() + l.isMovingMoleGame +
         l.isTwoTwoGame;
    return n;
  }

  void Slots() {
    if (l.isBossGame) return;  // the boss panel shows the one boss goal
    // Exactly four goals pass and five are reported, as one problem for the whole level.
    if (int n = GoalSlots(); n > kGoalSlots)
      Add("goals", fmt::format("{} goals, but the goal panel shows at most {}", n, kGoalSlots));
  }

  // Tests only that some source exists, not how much it yields; amounts are compared in Counted
  // and the supply methods below.
  void Need(bool flag, bool supplied, const char* field, const char* what) {
    if (flag && !supplied) Add(field, what);
  }

  void Supply() {
    // Any one source will do: caramel on the board, a factory, a placed chocolate caramel, or
    // spawning of blocker entry 2.
    Need(l.isClearIncreaserGame,
         Panels(panel_code::kCaramel) + Panels(panel_code::kFactory) + Pieces(piece_code::kChocolateCaramel) >
                 0 ||
             Spawns(2),
         "isClearIncreaserGame", "the caramel goal is on but nothing on the board is or makes caramel");
    Need(l.isClearCageGame, Panels(panel_code::kCage) > 0, "isClearCageGame",
         "the cage goal is on but no cell has a cage");
    Need(l.isClearColorMatchBlocker, Panels(panel_code::kIcing) > 0, "isClearColorMatchBlocker",
         "the colour icing goal is on but no cell has colour icing");
    Need(l.isClearMoveBombGame,
         Pieces(piece_code::kTimeBomb) + Panels(panel_code::kBombCreator) +
                     Panels(panel_code::kSpiralBombCreator) + Panels(panel_code::kIcecreamBombCreator) >
                 0 ||
             l.moveBombEnable,
         "isClearMoveBombGame", "the time-bomb goal is on but no time bomb is placed, spawned or created");
    Need(l.isClearRandomChangerGame, Pieces(piece_code::kMystery) > 0 || l.randomchangerEnable,
         "isClearRandomChangerGame", "the mystery goal is on but no mystery piece is placed or spawned");
    int cakes = 0;
    // Relies on the cake codes from kCakeA to kBurstCakeD being consecutive. It counts quarters,
    // so a single one satisfies the goal here; whether a cake is whole is checked in Whole.
    for (int c = panel_code::kCakeA; c <= panel_code::kBurstCakeD; ++c) cakes += Panels(c);
    Need(l.isClearBigBlokcerGame, cakes > 0, "isClearBigBlokcerGame",
         "the cake goal is on but no cake is placed");
    // With no marshmallow placed and a target above 0, both this test and the count below report,
    // each under its own field.
    Need(l.isMovingMoleGame, Pieces(piece_code::kMarshmallow) > 0, "isMovingMoleGame",
         "the marshmallow goal is on but no marshmallow is placed");
    // Only a placed marshmallow can be caught: none spawns, and one that ducks is not counted.
    Counted(l.isMovingMoleGame, Pieces(piece_code::kMarshmallow), l.movingMoleTargetCount,
            "movingMoleTargetCount", "marshmallows");
    // When chameleons are enabled in the level, the placed ones are not held against the target.
    Counted(l.isClearChameleonGame && !l.chameleonEnable, Pieces(piece_code::kChameleon),
            l.chameleonTargetCount, "chameleonTargetCount", "chameleons");
    Counted(l.isClearMultiColorBlocker, Panels(panel_code::kPie5) + Panels(panel_code::kPie6),
            l.multiColorBlockerTargetCount, "multiColorBlockerTargetCount", "colour pie cells");
    Counted(l.isClearHiddenPiece, Pieces(piece_code::kGold), l.hiddnePieceTargetCount,
            "hiddnePieceTargetCount", "gold cells");
    SnowSupply();
    BlockerSupply();
    SinkerSupply();
  }

  /// A goal that counts placed things, `have` of them on the board.
  void Counted(bool flag, int have, int need, const char* field, const char* things) {
    // A target of 0 or less is not compared. A target of 10 with 7 placed is reported; 10 with 10
    // passes.
    if (flag && need > 0 && have < need)
      Add(field, fmt::format("asks for {}, but the board has {} {}", need, have, things));
  }

  // A fountain on the board ends the check, so placed snow is compared with the target only where
  // there is none.
  void SnowSupply() {
    if (!l.isClearFixedMultiBlocker || l.fixedMultiBlockerTargetCount <= 0 ||
        Panels(panel_code::kFountain) > 0)
      return;
    // Every life of a snow cell counts one.
    int lives = 0;
    // The clamp gives each snow cell 1 to 6 lives, even with a missing or excessive strength:
    // strengths 0, 4 and 9 count 1 + 4 + 6 = 11.
    for (int i = 0; i < kCellCount; ++i)
      if (At(l.panels, i) == panel_code::kSnow) lives += std::clamp(At(l.strengths, i), 1, 6);
    // The flag is passed as true because the goal was already tested at the top of this method.
    Counted(true, lives, l.fixedMultiBlockerTargetCount, "fixedMultiBlockerTargetCount", "snow lives");
  }

  void BlockerSupply() {
    if (!l.isClearBlockerGame) return;
    // The order must match entries 0 to 2 of l.blockers, because one index reads the need, the
    // spawn setting, placed and made. Entry 3 is left to UncountedGoals.
    const std::array<int, 3> placed{Pieces(piece_code::kSpiralSnow),
                                    Pieces(piece_code::kJollyfish) + Pieces(piece_code::kJollyfish2),
                                    Pieces(piece_code::kChocolateCaramel)};
    // Creators exist here only for the spiral entry; the other two depend on placing or spawning.
    const std::array<bool, 3> made{Panels(panel_code::kSpiralCreator) +
                                           Panels(panel_code::kSpiralBombCreator) +
                                           Panels(panel_code::kIcecreamSpiralCreator) >
                                       0,
                                   false, false};
    for (size_t t = 0; t < placed.size(); ++t) {
      int need = Entry(l.blockers, t);
      // An entry that can spawn or be created is skipped, since the number placed then sets no
      // limit on it.
      if (need <= 0 || Spawns(t) || made[t]) continue;
      if (placed[t] < need)
        Add(fmt::format("blockers[{}]", t),
            fmt::format("asks for {}, but {} are placed and none spawn", need, placed[t]));
    }
  }

  void SinkerSupply() {
    if (!l.isCollectSinkerGame || l.sinkerEnable) return;
    // A single creator of any of these three kinds lifts the check for all sinkers, not just for
    // one of them.
    const bool created = Panels(panel_code::kIcecreamCreator) + Panels(panel_code::kIcecreamBombCreator) +
                             Panels(panel_code::kIcecreamSpiralCreator) >
                         0;
    if (created) return;
    // Sinker s of the goal list is matched with kSinkers[s], so the two orders must agree.
    for (size_t s = 0; s < piece_code::kSinkers.size(); ++s) {
      int need = Entry(l.sinkers, s), placed = Pieces(piece_code::kSinkers[s]);
      if (need > 0 && placed < need)
        Add(fmt::format("sinkers[{}]", s),
            fmt::format("asks for {}, but {} are placed and none spawn", need, placed));
    }
  }
};

}  // namespace

// The checks do not depend on one another; their order only sets the order in which problems are
// added.
void CheckMixedElements(const LevelParams& level, std::vector<LevelProblem>& problems) {
  MixedChecker c{level, problems};
  c.Strengths();
  c.InertKinds();
  c.UncountedGoals();
  c.Slots();
  c.Supply();
}

}  // namespace Data
