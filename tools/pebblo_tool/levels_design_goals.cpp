// The goals of a dressed board: the table of goal kinds, what a board must offer for each and how
// each is switched on, and the choice among them that keeps every kind under a quarter of the set.
#include "levels_design_goals.h"

#include <algorithm>
#include <map>

#include "data/kinds.h"
#include "data/level_codes.h"

namespace tool::design {
namespace {

using mixed::Rng;

constexpr int kCells = Data::kCellCount;
constexpr int kColours = kColorCount;
constexpr int kPlayedColours = 5;
/// No goal kind holds more than this share of the levels so far.
constexpr double kGoalShare = 0.24;  // a little under a quarter, so second goals cannot tip it over
/// The dresser gives special pieces to make to fewer, so that the tuner may add them to levels that
/// are too easy.
constexpr double kBoosterGoalShare = 0.12;
constexpr int kSecondGoalPercent = 35;
constexpr int kQuestColourPercent = 75;

// Codes of the default kind tables.
constexpr int kSnowPanel = 6, kCaramelPanel = 7, kCagePanel = 9, kFactoryPanel = 10, kIcingPanel = 26;
constexpr int kFirstCake = Data::panel_code::kCakeA, kLastCake = Data::panel_code::kBurstCakeD, kPie5 = 28,
              kPie6 = 29;
constexpr int kMarshmallow = 7, kTimeBomb = 14, kSpiralSnow = 15, kChameleon = 21, kJollyfish = 26,
              kJollyfish2 = 27, kChocolate = 28, kGold = 34, kMystery = 20;
// The special pieces a booster goal asks for, in the goal's list of kinds.
constexpr int kSpecialKinds = 14;
constexpr size_t kLineSpecial = 0, kBombSpecial = 4;

bool HasBurstCake(const Data::LevelParams& l) {
  return CountCodes(l.panels, Data::panel_code::kBurstCakeA, Data::panel_code::kBurstCakeD) > 0;
}

/// The lives of every cake quarter on the board: its strength less one. A cake goal counts them
/// down, so on a board whose cakes have none it would be met before the first move.
int CakeLives(const Data::LevelParams& l) {
  if (!l.panels || !l.strengths) return 0;
  int lives = 0;
  for (size_t i = 0; i < l.panels->size() && i < l.strengths->size(); ++i)
    if (Data::panel_code::IsCake((*l.panels)[i])) lives += std::max(0, (*l.strengths)[i] - 1);
  return lives;
}

// The goal table: what a board offers and how the goal is switched on. Picture, paws and boss goals
// come with their element and are not picked.
struct Goal {
  const char* name;
  bool (*offered)(const Data::LevelParams&, const Plan&);
  /// `alone`: the only goal of the level, so a colour goal may ask for two colours.
  void (*apply)(Data::LevelParams&, const Plan&, Rng&, std::vector<int>& colours, bool alone);
};

void ApplyColour(Data::LevelParams& l, const Plan&, Rng& rng, std::vector<int>& colours, bool alone) {
  l.isClearNormalBlockGame = true;
  const int n = alone && rng.Chance(40) ? 2 : 1;
  while (static_cast<int>(colours.size()) < n) {
    const int c = rng.Chance(kQuestColourPercent) ? kQuestColours[static_cast<size_t>(rng.Below(3))]
                                                  : rng.Below(kPlayedColours);
    if (std::ranges::find(colours, c) == colours.end()) colours.push_back(c);
  }
  for (int c : colours)
    (*l.numToGet)[static_cast<size_t>(c)] = n == 1 ? rng.Between(16, 24) : rng.Between(10, 16);
}

const std::vector<Goal>& Goals() {
  static const std::vector<Goal> goals{
      {"colour", [](const auto&, const auto&) { return true; }, ApplyColour},
      {"under-layer", [](const auto&, const Plan& p) { return p.Has(Mark::kUnderLayer); },
       [](Data::LevelParams& l, const Plan& p, Rng&, std::vector<int>&, bool) {
         for (int i = 0; i < kCells; ++i)
           if (p.marks[static_cast<size_t>(i)] == Mark::kUnderLayer)
             (*l.backlayers)[static_cast<size_t>(i)] = 0;
         l.isClearUnderLayerGame = true;
       }},
      {"cage", [](const auto& l, const auto&) { return CountCodes(l.panels, kCagePanel, kCagePanel) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) { l.isClearCageGame = true; }},
      {"icing", [](const auto& l, const auto&) { return CountCodes(l.panels, kIcingPanel, kIcingPanel) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearColorMatchBlocker = true;
       }},
      {"snow", [](const auto& l, const auto&) { return CountCodes(l.panels, kSnowPanel, kSnowPanel) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         int lives = 0;
         for (int i = 0; i < kCells; ++i)
           if ((*l.panels)[static_cast<size_t>(i)] == kSnowPanel)
             lives += std::clamp((*l.strengths)[static_cast<size_t>(i)], 1, 6);
         l.isClearFixedMultiBlocker = true;
         l.fixedMultiBlockerTargetCount = lives;
       }},
      {"caramel",
       [](const auto& l, const auto&) {
         return CountCodes(l.panels, kCaramelPanel, kCaramelPanel) +
                    CountCodes(l.panels, kFactoryPanel, kFactoryPanel) >
                0;
       },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearIncreaserGame = true;
       }},
      {"blockers",
       [](const auto& l, const auto&) {
         return CountCodes(l.pieces, kSpiralSnow, kSpiralSnow) +
                    CountCodes(l.pieces, kJollyfish, kChocolate) >
                0;
       },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         const std::array<int, 3> placed{CountCodes(l.pieces, kSpiralSnow, kSpiralSnow),
                                         CountCodes(l.pieces, kJollyfish, kJollyfish2),
                                         CountCodes(l.pieces, kChocolate, kChocolate)};
         const auto most = std::ranges::max_element(placed) - placed.begin();
         l.isClearBlockerGame = true;
         l.blockers = std::vector<std::int32_t>(4, 0);
         (*l.blockers)[static_cast<size_t>(most)] = placed[static_cast<size_t>(most)];
       }},
      {"time-bombs",
       [](const auto& l, const auto&) {
         return CountCodes(l.pieces, kTimeBomb, kTimeBomb) > 0 || l.moveBombEnable;
       },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearMoveBombGame = true;
       }},
      // One flag asks for every cake on the board; with a burst cake among them the goal panel shows
      // the burst cakes' slot alone, so the two are goals of their own, and a board holds one kind.
      {"cakes",
       [](const auto& l, const auto&) {
         return CountCodes(l.panels, kFirstCake, kLastCake) > 0 && !HasBurstCake(l) && CakeLives(l) > 0;
       },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearBigBlokcerGame = true;
       }},
      {"burst-cakes", [](const auto& l, const auto&) { return HasBurstCake(l) && CakeLives(l) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearBigBlokcerGame = true;
       }},
      {"chameleons",
       [](const auto& l, const auto&) { return CountCodes(l.pieces, kChameleon, kChameleon) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearChameleonGame = true;
         l.chameleonTargetCount = CountCodes(l.pieces, kChameleon, kChameleon);
       }},
      {"pies", [](const auto& l, const auto&) { return CountCodes(l.panels, kPie5, kPie6) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearMultiColorBlocker = true;
         l.multiColorBlockerTargetCount = CountCodes(l.panels, kPie5, kPie6);
       }},
      {"gold", [](const auto& l, const auto&) { return CountCodes(l.pieces, kGold, kGold) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearHiddenPiece = true;
         l.hiddnePieceTargetCount = CountCodes(l.pieces, kGold, kGold);
       }},
      // Special pieces to make: lines and bombs, which every board lets the player make.
      {"boosters", [](const auto&, const auto&) { return true; },
       [](Data::LevelParams& l, const Plan&, Rng& rng, std::vector<int>&, bool alone) {
         l.isCollectBoosterGame = true;
         l.specialPieces = std::vector<std::int32_t>(kSpecialKinds, 0);
         const bool both = alone && rng.Chance(50);
         if (both || rng.Chance(60)) (*l.specialPieces)[kLineSpecial] = rng.Between(3, 6);
         if (both || (*l.specialPieces)[kLineSpecial] == 0)
           (*l.specialPieces)[kBombSpecial] = rng.Between(2, 4);
       }},
      // Clearing the mystery pieces: those placed, and any that drop in before the last goes.
      {"mystery", [](const auto& l, const auto&) { return CountCodes(l.pieces, kMystery, kMystery) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng&, std::vector<int>&, bool) {
         l.isClearRandomChangerGame = true;
       }},
      // Catching the marshmallow: every one placed, as none spawns.
      {"marshmallow",
       [](const auto& l, const auto&) { return CountCodes(l.pieces, kMarshmallow, kMarshmallow) > 0; },
       [](Data::LevelParams& l, const Plan&, Rng& rng, std::vector<int>&, bool) {
         l.isMovingMoleGame = true;
         l.movingMoleTargetCount = CountCodes(l.pieces, kMarshmallow, kMarshmallow);
       }},
  };
  return goals;
}

}  // namespace

int CountCodes(const Data::field::Ints& cells, int lo, int hi) {
  if (!cells) return 0;
  return static_cast<int>(std::ranges::count_if(*cells, [&](int v) { return v >= lo && v <= hi; }));
}

bool GaugeNeeded(int level, int first, const std::function<std::optional<bool>(int)>& hasGauge) {
  for (int from = std::max(first, level - kGaugeWindow + 1); from <= level; ++from) {
    const int to = from + kGaugeWindow - 1;
    if (to > kGaugeRuleLast) break;
    int held = 0;
    for (int n = from; n <= to; ++n) held += n != level && hasGauge(n).value_or(true);
    if (held < kGaugeLevelsInWindow) return true;
  }
  return false;
}

/// The goals that show an element off, best first; none for an element that has no goal of its own.
std::vector<std::string> GoalsOfElement(std::string_view element) {
  static const std::map<std::string, std::vector<std::string>, std::less<>> kGoalsOf{
      {"layers", {"cage", "snow", "icing"}},
      {"caramel", {"caramel"}},
      {"blockers", {"blockers"}},
      {"time-bombs", {"time-bombs"}},
      {"cakes", {"burst-cakes", "cakes"}},
      {"chameleons", {"chameleons"}},
      {"pies", {"pies"}},
      {"land", {"gold"}},
      {"mystery", {"mystery"}},
      {"marshmallow", {"marshmallow"}}};
  auto it = kGoalsOf.find(element);
  return it == kGoalsOf.end() ? std::vector<std::string>{} : it->second;
}

/// Switches off every goal the placers may have switched on, but those that come with their
/// element (picture, paws, boss).
void ClearGoals(Data::LevelParams& l) {
  l.isClearNormalBlockGame = l.isClearUnderLayerGame = l.isClearCageGame = l.isClearColorMatchBlocker = false;
  l.isClearFixedMultiBlocker = l.isClearIncreaserGame = l.isClearBlockerGame = l.isClearMoveBombGame = false;
  l.isClearBigBlokcerGame = l.isClearChameleonGame = l.isClearMultiColorBlocker = l.isClearHiddenPiece =
      false;
  l.isMovingMoleGame = l.isCollectBoosterGame = l.isClearRandomChangerGame = false;
  l.specialPieces.reset();
  l.fixedMultiBlockerTargetCount = l.chameleonTargetCount = l.multiColorBlockerTargetCount = 0;
  l.hiddnePieceTargetCount = l.movingMoleTargetCount = 0;
  l.blockers.reset();
  l.numToGet = std::vector<std::int32_t>(kColours, 0);
}

/// Picks the goals of a dressed board: the leading element's own goal on its first and practice
/// levels, else the least used that the board offers and the quarter allows; now and then a
/// second one.
void PickGoals(Dressed& d, const Plan& p, const std::optional<std::string>& lead, const Schedule& schedule,
               const GoalShare& share, Rng& rng) {
  Data::LevelParams& l = d.level;
  ClearGoals(l);
  std::vector<const Goal*> offered;
  for (const Goal& g : Goals()) {
    // A goal kind that the schedule brings comes only from its level on.
    const auto first = schedule.FirstLevelOf(Novelty::kGoal, g.name);
    if (g.offered(l, p) && (!first || *first <= d.number)) offered.push_back(&g);
  }
  std::vector<const Goal*> chosen;
  auto take = [&](const Goal* g) {
    chosen.push_back(g);
    d.goals.emplace_back(g->name);
  };
  auto byName = [&](std::string_view name) -> const Goal* {
    for (const Goal* g : offered)
      if (name == g->name) return g;
    return nullptr;
  };
  if (lead) {
    // The element's own goal; of several that the board offers, the least used so far.
    const Goal* own = nullptr;
    for (const std::string& name : GoalsOfElement(*lead))
      if (const Goal* g = byName(name); g && (!own || share(g->name) < share(own->name))) own = g;
    if (own) take(own);
  }
  const int implicit = l.isPawsuseLevel + (l.puzzleInfos ? 1 : 0) + (l.isCollectSinkerGame ? 1 : 0);
  const int want = d.goals.size() + implicit > 0 ? (rng.Chance(kSecondGoalPercent) ? 1 : 0)
                                                 : (rng.Chance(kSecondGoalPercent) ? 2 : 1);
  for (int k = 0; k < want; ++k) {
    std::vector<const Goal*> open;
    for (const Goal* g : offered)
      if (std::ranges::find(d.goals, g->name) == d.goals.end() &&
          share(g->name) <= (g->name == std::string_view("boosters") ? kBoosterGoalShare : kGoalShare))
        open.push_back(g);
    if (open.empty()) break;
    std::ranges::sort(open, [&](const Goal* a, const Goal* b) {
      return share(a->name) != share(b->name) ? share(a->name) < share(b->name) : a < b;  // table order
    });
    // The least used, or one of the two least used now and then, so goals do not march in step.
    const size_t pick = open.size() > 1 && rng.Chance(30) ? 1 : 0;
    take(open[pick]);
  }
  if (d.goals.empty() && !implicit)
    take(*std::ranges::min_element(offered, {}, [&](const Goal* g) { return share(g->name); }));
  // Switched on once all are chosen: a colour goal alone may ask for two colours, and the goal
  // panel has room for four.
  for (const Goal* g : chosen) g->apply(l, p, rng, d.goalColours, chosen.size() == 1 && implicit == 0);
  // The colour goal leads the list, as the goal panel shows it first.
  if (auto c = std::ranges::find(d.goals, "colour"); c != d.goals.end())
    std::rotate(d.goals.begin(), c, c + 1);
  if (l.isPawsuseLevel) d.goals.emplace_back("paws");
  if (l.isCollectSinkerGame) d.goals.emplace_back("sinkers");
  if (l.puzzleInfos) d.goals.emplace_back("picture");
}

const std::vector<std::string>& GoalKinds() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Goal& g : Goals()) out.emplace_back(g.name);
    for (const char* g : {"picture", "paws", "sinkers", "boss", "booster-gauge"}) out.emplace_back(g);
    return out;
  }();
  return names;
}

std::vector<std::string> GoalsOf(const Data::LevelParams& l) {
  const std::vector<std::pair<bool, const char*>> flags{
      {l.isClearNormalBlockGame, "colour"},
      {l.isClearUnderLayerGame, "under-layer"},
      {l.isClearCageGame, "cage"},
      {l.isClearColorMatchBlocker, "icing"},
      {l.isClearFixedMultiBlocker, "snow"},
      {l.isClearIncreaserGame, "caramel"},
      {l.isClearBlockerGame, "blockers"},
      {l.isClearMoveBombGame, "time-bombs"},
      {l.isClearBigBlokcerGame && !HasBurstCake(l), "cakes"},
      {l.isClearBigBlokcerGame && HasBurstCake(l), "burst-cakes"},
      {l.isClearChameleonGame, "chameleons"},
      {l.isClearMultiColorBlocker, "pies"},
      {l.isClearHiddenPiece, "gold"},
      {l.isCollectBoosterGame, "boosters"},
      {l.isMovingMoleGame, "marshmallow"},
      {l.puzzleInfos.has_value(), "picture"},
      {l.isPawsuseLevel, "paws"},
      {l.isBossGame, "boss"},
      {l.isSpecialItemOfferGame, "booster-gauge"},
      {l.isCollectSinkerGame, "sinkers"},
      {l.isClearClimberGame, "climbers"},
      {l.isTwoTwoGame, "2x2"},
      {l.isClearRandomChangerGame, "mystery"}};
  std::vector<std::string> goals;
  for (const auto& [on, name] : flags)
    if (on) goals.emplace_back(name);
  return goals;
}

const std::vector<std::string>& PlayedGoalKinds() {
  // No rule of play counts climbers or 2 x 2 pieces.
  static const std::vector<std::string> kinds{
      "colour",     "under-layer", "cage",        "icing",       "snow",    "caramel", "blockers",
      "time-bombs", "cakes",       "burst-cakes", "chameleons",  "pies",    "gold",    "boosters",
      "picture",    "paws",        "boss",        "marshmallow", "sinkers", "mystery"};
  return kinds;
}

}  // namespace tool::design
