#include "levels_design_dress.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "data/kinds.h"
#include "data/level_check.h"
#include "data/level_codes.h"
#include "data/level_json.h"
#include "levels_design_goals.h"
#include "mixed_sketch.h"

namespace tool::design {
namespace {

using mixed::Entry;
using mixed::Rng;
using mixed::Sketch;

constexpr int kCells = Data::kCellCount;
constexpr int kColours = kColorCount;
constexpr int kStartMoves = 25;
constexpr int kPlainWeight = 20;
constexpr int kPlayedColours = 5;
/// Before this many levels the share is counted over this many, so the first few are free.
constexpr int kShareWarmUp = 8;
constexpr int kGaugePercent = 22;
constexpr int kEasyHoles = 8;
constexpr int kRecentIntroductions = 5;
/// An element met should come back at least this often.
constexpr int kElementEvery = 12;
/// A new element comes in every level that can show it, up to this many levels after its first,
/// until this many levels show it: its first and ten more.
constexpr int kFreshFor = 23;
constexpr int kFreshLevels = 11;
/// Kinds that count for no goal are preferred until they are in this many levels.
constexpr int kKindLeast = 12;
/// An element that files show (`SpawnedElementsOf`) comes back after at most this many levels away.
constexpr int kAwayAtMost = 80;
/// Elements placed besides those that lead: at most this many because they are new or seldom seen.
constexpr size_t kForcedAtMost = 2;
/// The kinds that each of these elements' placers makes which would come too seldom by chance alone:
/// the element comes whenever the plan holds it until each of them is in kKindLeast levels.
const std::map<std::string, std::vector<std::string>>& SeldomKinds() {
  static const std::map<std::string, std::vector<std::string>> kinds{
      {"layers", {"frost", "lock"}},
      {"creators", {"bomb creator", "spiral creator", "piece creator"}},
      {"absorbers", {"booster-effect absorber"}},
      {"cookies", {"sugar cookie"}},
      {"glass", {"glass creator"}},
      {"line-cakes", {"line cake"}},
      {"sinkers", {"ice-cream cone"}},
      {"cakes", {"cake", "burst cake"}},
      {"jars", {"jar"}},
  };
  return kinds;
}
/// A plan that gives a board already dressed this many times is left for another.
constexpr int kRepeatsOnAPlan = 3;

// Codes of the default kind tables.
constexpr int kHolePanel = 1, kPortalA = 56, kPortalB = 57;
constexpr int kHeroPiece = 19;
constexpr int kSnowPanel = 6, kCagePanel = 9, kIcingPanel = 26;

uint64_t Mix(uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

/// Where each placed element may go on a plan; the drawn features carry their own geometry.
struct Slot {
  const char* element;
  Mark mark;
};
constexpr std::array<Slot, 24> kSlots{
    {{"layers", Mark::kLayer},     {"creators", Mark::kSpawner}, {"land", Mark::kGround},
     {"cakes", Mark::kCake},       {"plates", Mark::kCake},      {"pies", Mark::kLayer},
     {"caramel", Mark::kLayer},    {"gravity-up", Mark::kPiece}, {"time-bombs", Mark::kPiece},
     {"jars", Mark::kJar},         {"cutters", Mark::kJar},      {"pictures", Mark::kCake},
     {"changers", Mark::kLayer},   {"switches", Mark::kLayer},   {"chameleons", Mark::kPiece},
     {"glazers", Mark::kLayer},    {"blockers", Mark::kPiece},   {"marshmallow", Mark::kPiece},
     {"sinkers", Mark::kPlain},    {"mystery", Mark::kPiece},    {"absorbers", Mark::kPiece},
     {"line-cakes", Mark::kPiece}, {"cookies", Mark::kPiece},    {"glass", Mark::kLayer}}};
constexpr std::array<const char*, 3> kDrawn{"portals", "belts", "paws"};

std::optional<Mark> SlotOf(std::string_view element) {
  for (const Slot& s : kSlots)
    if (element == s.element) return s.mark;
  return std::nullopt;
}

/// The drawn features a plan holds.
std::vector<std::string> DrawnIn(const Plan& p) {
  std::vector<std::string> drawn;
  if (!p.portals.empty()) drawn.emplace_back("portals");
  if (!p.belts.empty()) drawn.emplace_back("belts");
  if (!p.paws.empty()) drawn.emplace_back("paws");
  return drawn;
}

/// Elements that a boss level never shows: a boss lands on the cells they need.
bool KeptOffBosses(std::string_view element) { return element == "sinkers" || element == "mystery"; }

bool Holds(const Plan& p, std::string_view element) {
  // Sinkers fall straight down to pots at the foot of their columns, which are plain cells, in
  // columns that no portal, belt, path or jar crosses.
  if (element == "sinkers") {
    constexpr int kLeastColumns = 3;
    constexpr std::string_view kCrossing = "pq<>^vh~j";
    int columns = 0;
    for (int x = 0; x < mixed::kRows; ++x) {
      Mark lowest = Mark::kHole;
      bool crossed = false;
      for (int row = 0; row < mixed::kRows; ++row) {
        const Mark m = p.marks[static_cast<size_t>(Entry(x, row))];
        crossed = crossed || kCrossing.find(static_cast<char>(m)) != std::string_view::npos;
        if (m != Mark::kHole) lowest = m;
      }
      columns += lowest == Mark::kPlain && !crossed;
    }
    return columns >= kLeastColumns;
  }
  if (auto mark = SlotOf(element)) return p.Has(*mark);
  const auto drawn = DrawnIn(p);
  return std::ranges::find(drawn, element) != drawn.end();
}

/// The elements a level file shows that the dresser keeps count of from files too (the late ones,
/// and those that come too seldom when they are not counted), so that the levels kept as they are
/// count towards how often those come.
std::vector<std::string> SpawnedElementsOf(const Data::LevelParams& l) {
  namespace piece = Data::piece_code;
  namespace panel = Data::panel_code;
  auto has = [&](const Data::field::Ints& cells, int code) { return CountCodes(cells, code, code) > 0; };
  auto spawns = [&](size_t type) {
    return l.blockerInfos && type < l.blockerInfos->size() && (*l.blockerInfos)[type].enable;
  };
  constexpr size_t kCookieType = 3;
  std::vector<std::string> shown;
  if (l.isCollectSinkerGame) shown.emplace_back("sinkers");
  if (l.randomchangerEnable || has(l.pieces, piece::kMystery)) shown.emplace_back("mystery");
  // The marshmallow is shown off when it is the goal; elsewhere it is only in the way.
  if (l.isMovingMoleGame) shown.emplace_back("marshmallow");
  if (l.effectAbsorberEnable || has(l.pieces, piece::kBoosterEffectAbsorber)) shown.emplace_back("absorbers");
  if (has(l.pieces, piece::kLineCake)) shown.emplace_back("line-cakes");
  if (spawns(kCookieType) || has(l.pieces, piece::kSugarCookie)) shown.emplace_back("cookies");
  if (has(l.panels, panel::kGlass)) shown.emplace_back("glass");
  return shown;
}

/// A plan as a plain level: holes and plain cells, five colours, no goal yet.
Data::LevelParams Blank(const Plan& p) {
  Data::LevelParams l;
  l.panels = std::vector<std::int32_t>(kCells, 0);
  for (int i = 0; i < kCells; ++i)
    if (p.marks[static_cast<size_t>(i)] == Mark::kHole) (*l.panels)[static_cast<size_t>(i)] = kHolePanel;
  l.pieces = std::vector<std::int32_t>(kCells, 0);
  l.colors = std::vector<std::int32_t>(kCells, 0);
  l.strengths = std::vector<std::int32_t>(kCells, -1);
  l.backlayers = std::vector<std::int32_t>(kCells, -1);
  l.panelInfos = std::vector<std::string>(kCells);
  l.isMaxMovesGame = true;
  l.allowedMoves = kStartMoves;
  l.scoreToReach = std::vector<std::int32_t>{1000, 2500, 4000};
  std::vector<std::int32_t> weights(kColours, 0);
  for (int c = 0; c < kPlayedColours; ++c) weights[static_cast<size_t>(c)] = kPlainWeight;
  l.easyProbability = l.normalProbability = l.hardProbability = weights;
  l.numToGet = std::vector<std::int32_t>(kColours, 0);
  l.author = "design";
  return l;
}

std::string PathRecord(const PathCell& c) {
  constexpr std::array<const char*, 3> kTypes{"BEGIN", "MIDDLE", "END"};
  return fmt::format(R"({{"Type":"{}","In":"{}","Out":"{}","ImageType":"DEFAULT","PortalIndex":0}})",
                     kTypes[static_cast<size_t>(c.type)], c.in, c.out);
}

/// Lays the plan's drawn features that `elements` names onto the level, and takes their cells.
void LayDrawn(const Plan& p, const std::vector<std::string>& elements, Sketch& s) {
  auto wants = [&](const char* e) { return std::ranges::find(elements, e) != elements.end(); };
  if (wants("portals")) {
    s.l.portalTypes = std::vector<std::int32_t>(kCells, 0);
    s.l.portalIndices = std::vector<std::int32_t>(kCells, 0);
    for (size_t k = 0; k < p.portals.size(); ++k) {
      const auto [in, out] = p.portals[k];
      s.Take(in), s.Take(out);
      s.Set(s.l.portalTypes, in, 1), s.Set(s.l.portalIndices, in, static_cast<int>(k) + 1);
      s.Set(s.l.portalTypes, out, 2), s.Set(s.l.portalIndices, out, static_cast<int>(k) + 1);
      s.Set(s.l.panels, in, kPortalA), s.Set(s.l.strengths, in, 1);
      s.Set(s.l.panels, out, kPortalB), s.Set(s.l.strengths, out, 1);
    }
  }
  if (wants("belts"))
    for (const auto& belt : p.belts)
      for (const PathCell& c : belt) {
        s.Take(c.entry);
        s.SetText(s.l.conveyorInfos, c.entry, PathRecord(c));
      }
  if (wants("paws") && !p.paws.empty()) {
    for (const PathCell& c : p.paws) {
      s.Take(c.entry);
      s.SetText(s.l.pawsInfos, c.entry, PathRecord(c));
    }
    s.Set(s.l.pieces, p.paws.front().entry, kHeroPiece);
    s.Set(s.l.colors, p.paws.front().entry, s.rng.Between(1, 5));
    s.l.isPawsuseLevel = true;
    s.l.PawCreateInterval = s.rng.Between(1, 3);
    s.l.PawCreateMinNumber = 0;
    s.l.PawCreateMaxNumber = s.rng.Between(1, 3);
    s.l.PawCreateSpawnCount = 1;
    ++s.goals;
  }
}

mixed::Placer PlacerOf(std::string_view element) {
  for (const mixed::Element& e : mixed::Placers())
    if (element == e.name) return e.place;
  return nullptr;
}

/// A plan's marks as the text its reader takes.
std::string PlanText(const Plan& p, bool mirrored) {
  std::string text = "idea: " + p.idea + "\n";
  for (int row = 0; row < mixed::kRows; ++row) {
    for (int x = 0; x < mixed::kRows; ++x) {
      char m =
          static_cast<char>(p.marks[static_cast<size_t>(Entry(mirrored ? mixed::kRows - 1 - x : x, row))]);
      if (mirrored && m == '<')
        m = '>';
      else if (mirrored && m == '>')
        m = '<';
      text += m;
      text += x + 1 < mixed::kRows ? ' ' : '\n';
    }
  }
  return text;
}

/// The cells of a cut, in mirror pairs: a corner triangle, a notch in a side or in the top row, or a
/// pair of single cells inside.
std::vector<int> CutCells(Rng& rng) {
  constexpr int kLast = mixed::kRows - 1;
  std::vector<int> cells;
  auto pair = [&](int x, int row) {
    cells.push_back(Entry(x, row));
    cells.push_back(Entry(kLast - x, row));
  };
  switch (rng.Below(6)) {
    case 0:
    case 1: {  // the top or the bottom corners
      const int size = rng.Between(1, 3);
      const bool top = rng.Chance(50);
      for (int x = 0; x < size; ++x)
        for (int r = 0; r + x < size; ++r) pair(x, top ? r : kLast - r);
      break;
    }
    case 2: {  // all four corners, one cell or three each
      const int size = rng.Between(1, 2);
      for (int x = 0; x < size; ++x)
        for (int r = 0; r + x < size; ++r) pair(x, r), pair(x, kLast - r);
      break;
    }
    case 3: {  // a notch in both sides
      const int from = rng.Between(2, 5), rows = rng.Between(1, 3), depth = rng.Between(1, 2);
      for (int r = from; r < from + rows && r < kLast; ++r)
        for (int x = 0; x < depth; ++x) pair(x, r);
      break;
    }
    case 4: {  // a notch in the middle of the bottom row, or of the top
      const int row = rng.Chance(50) ? 0 : kLast;
      cells.push_back(Entry(kLast / 2, row));
      if (rng.Chance(50)) pair(kLast / 2 - 1, row);
      break;
    }
    default:  // two single cells inside, mirrored
      pair(rng.Between(1, 3), rng.Between(2, 6));
      break;
  }
  return cells;
}

/// The plan as this level draws it: as it is, mirrored (when that changes it), or with plain cells
/// cut away in mirror pairs. A plan drawn as a full square is always cut; later attempts at a level
/// vary it more. Only plain cells are cut, never one above a jar, and never below 45 playable cells.
Plan Shaped(const Plan& plan, Rng& rng, uint64_t attempt) {
  constexpr int kLeastPlayable = 45;
  Plan p = plan;
  if (rng.Chance(attempt > 0 ? 50 : 30)) {
    Plan mirrored;
    if (ReadPlan(PlanText(plan, true), plan.name, mirrored).empty() && mirrored.marks != plan.marks) {
      mirrored.name = plan.name;
      p = std::move(mirrored);
    }
  }
  const bool square = plan.Count(Mark::kHole) == 0;
  int cuts = square ? rng.Between(1, 3) : rng.Chance(45) ? rng.Between(1, 2) : 0;
  cuts += static_cast<int>(std::min<uint64_t>(attempt, 3));
  std::array<bool, kCells> feedsJar{};
  for (int i = 0; i < kCells; ++i)
    if (p.marks[static_cast<size_t>(i)] == Mark::kJar)
      for (int above = i - mixed::kRows; above >= 0; above -= mixed::kRows)
        feedsJar[static_cast<size_t>(above)] = true;
  for (int k = 0, tries = 0; k < cuts && tries < 12; ++tries) {
    const std::vector<int> cells = CutCells(rng);
    const bool plain = std::ranges::all_of(cells, [&](int i) {
      return p.marks[static_cast<size_t>(i)] == Mark::kPlain && !feedsJar[static_cast<size_t>(i)];
    });
    if (!plain || kCells - p.Count(Mark::kHole) - static_cast<int>(cells.size()) < kLeastPlayable) continue;
    for (int i : cells) p.marks[static_cast<size_t>(i)] = Mark::kHole;
    ++k;
  }
  return p;
}

/// The campaign's running state while it is dressed in order.
struct Campaign {
  const std::vector<Plan>& plans;
  const Schedule& schedule;
  uint64_t seed;
  std::map<std::string, int> lastUse;   // plan -> level
  std::map<std::string, int> goalUses;  // goal kind -> levels so far holding it
  std::map<std::string, int> bossUses;
  std::map<std::string, int> elementUses;
  std::map<std::string, int> kindUses;
  /// The last level so far that showed an element, for those known from files too
  /// (`SpawnedElementsOf`); other elements are not kept count of here.
  std::map<std::string, int> lastSeen;  // element kind, as `KindsOf` names it -> levels so far holding it
  std::set<std::string> boards;         // the panel layout of every level shipped or dressed so far
  int designed = 0;                     // levels so far, shipped or dressed
  std::string error;
  /// The levels kept as their files are, by each plan that may have drawn them, before or after.
  std::map<std::string, std::vector<int>> keptUses;
  /// The levels shipped or kept as their files are, by each plan that could have drawn their outline.
  std::map<std::string, std::vector<int>> outlineUses;
  /// The outline of every level shipped or kept, and of each one dressed so far.
  std::map<int, std::string> outlines;

  bool Resting(const Plan& p, int level) const {
    auto it = lastUse.find(p.name);
    if (it != lastUse.end() && level - it->second <= kPlanRest) return true;
    auto near = [&](const std::map<std::string, std::vector<int>>& uses) {
      auto found = uses.find(p.name);
      return found != uses.end() && std::ranges::any_of(found->second, [&](int k) {
               return k != level && std::abs(level - k) <= kPlanRest;
             });
    };
    return near(keptUses) || near(outlineUses);
  }

  /// Whether another level within the plans' rest has the outline of `d`'s board.
  bool OutlineNearby(const Dressed& d) const {
    const std::string outline = OutlineOf(d.level);
    for (auto it = outlines.lower_bound(d.number - kPlanRest);
         it != outlines.end() && it->first <= d.number + kPlanRest; ++it)
      if (it->first != d.number && it->second == outline) return true;
    return false;
  }

  /// The plan for `level`: one that has rested, whose drawn features have all come, that holds
  /// `lead` when there is one, and alone on the introduction of an element. The longest-rested
  /// one wins; ties are drawn.
  const Plan* ChoosePlan(int level, const std::optional<std::string>& lead, bool introduction, Rng& rng,
                         const std::vector<std::string>& refused,
                         const std::vector<std::string>& fresh) const {
    std::vector<const Plan*> fits;
    for (const Plan& p : plans) {
      if (Resting(p, level) || std::ranges::find(refused, p.name) != refused.end()) continue;
      const auto drawn = DrawnIn(p);
      const bool drawnMet = std::ranges::all_of(drawn, [&](const std::string& d) {
        return schedule.Met(Novelty::kElement, d, level) && (!introduction || !lead || d == *lead);
      });
      if (!drawnMet || (lead && !Holds(p, *lead))) continue;
      fits.push_back(&p);
    }
    // A plan that can show the first of them goes first, then one that can show any.
    if (!fresh.empty()) {
      std::vector<const Plan*> first;
      for (const Plan* p : fits)
        if (Holds(*p, fresh.front())) first.push_back(p);
      if (!first.empty()) fits = first;
    }
    // A plan that can show an element met lately, while that still needs levels, goes first.
    std::vector<const Plan*> showing;
    for (const Plan* p : fits)
      if (std::ranges::any_of(fresh, [&](const std::string& e) { return Holds(*p, e); }))
        showing.push_back(p);
    if (!showing.empty()) fits = showing;
    if (introduction) {
      // A first meeting is on an easy board: few holes, when there is such a plan.
      std::vector<const Plan*> easy;
      for (const Plan* p : fits)
        if (p->Count(Mark::kHole) <= kEasyHoles) easy.push_back(p);
      if (!easy.empty()) fits = easy;
    }
    if (fits.empty()) return nullptr;
    // Plans that another element's first or practice levels will soon need are kept for them: the
    // fewer plans hold that element, the more a plan is worth keeping.
    std::vector<std::string> soon;
    auto keep = [&](const std::string& e) {
      if (e != lead && std::ranges::find(soon, e) == soon.end()) soon.push_back(e);
    };
    for (int ahead = level + 1; ahead <= level + kPlanRest + schedule.Practice() + 1; ++ahead) {
      if (auto in = schedule.IntroducedAt(ahead); in && in->what == Novelty::kElement) keep(in->name);
      if (auto practised = schedule.PractisedAt(ahead)) keep(*practised);
    }
    auto worth = [&](const Plan* p) {
      double w = 0;
      for (const std::string& e : soon) {
        if (!Holds(*p, e)) continue;
        const auto holders = std::ranges::count_if(plans, [&](const Plan& q) { return Holds(q, e); });
        w += 1.0 / static_cast<double>(std::max<std::ptrdiff_t>(1, holders));
      }
      return w;
    };
    const double least = worth(*std::ranges::min_element(fits, {}, worth));
    std::erase_if(fits, [&](const Plan* p) { return worth(p) > least; });
    auto rest = [&](const Plan* p) {
      auto it = lastUse.find(p->name);
      return it == lastUse.end() ? -1000000 : it->second;
    };
    const int oldest = rest(*std::ranges::min_element(fits, {}, rest));
    std::vector<const Plan*> best;
    for (const Plan* p : fits)
      if (rest(p) == oldest) best.push_back(p);
    return best[static_cast<size_t>(rng.Below(static_cast<int>(best.size())))];
  }

  /// The elements to place besides what leads: an element met lately until it has been in enough
  /// levels, and none, one or two more of those met that the plan holds, the recently met ones more
  /// often; never sinkers or mystery pieces beside a boss.
  std::vector<std::string> MixedElements(const Plan& p, int level, bool bossLevel, Rng& rng,
                                         std::optional<std::string>& back) const {
    std::vector<std::string> met = schedule.MetBy(Novelty::kElement, level);
    const size_t recentFrom = met.size() > kRecentIntroductions ? met.size() - kRecentIntroductions : 0;
    std::vector<std::pair<std::string, int>> pool;
    std::vector<std::string> chosen;
    std::vector<std::pair<int, std::string>> wanted;  // fewest levels of one of its kinds, element
    std::vector<std::string> away;                    // met long ago and not seen for long
    for (size_t k = 0; k < met.size(); ++k) {
      if (!SlotOf(met[k]) || !Holds(p, met[k]) || (bossLevel && KeptOffBosses(met[k]))) continue;
      const int first = *schedule.FirstLevelOf(Novelty::kElement, met[k]);
      auto used = elementUses.find(met[k]);
      const int uses = used == elementUses.end() ? 0 : used->second;
      // A new element comes in every level that can show it until it has been in enough of them.
      if (Fresh(met[k], level)) {
        chosen.push_back(met[k]);
        continue;
      }
      if (const int least = LeastKindUses(met[k]); least < kKindLeast) {
        wanted.emplace_back(least, met[k]);
        continue;
      }
      // An element met long ago comes back when it has been away too long, so the late levels
      // mix in everything met so far.
      if (auto seen = lastSeen.find(met[k]); seen != lastSeen.end() && level - seen->second > kAwayAtMost) {
        away.push_back(met[k]);
        continue;
      }
      // The recently met come more often, and so does one that has come too seldom so far.
      const int due = (level - first) / kElementEvery;
      pool.emplace_back(met[k], (k >= recentFrom ? 4 : 1) * (uses < due ? 4 : 1));
    }
    // An element one of whose kinds is still in too few levels comes too, the rarest first, and one
    // that has been away long comes back, while the level holds fewer than two such.
    std::ranges::sort(wanted);
    std::vector<std::string> forced;
    if (!wanted.empty()) forced.push_back(wanted.front().second);
    if (!away.empty()) forced.push_back(away.front());
    for (size_t k = 1; k < wanted.size(); ++k) forced.push_back(wanted[k].second);
    for (const std::string& name : forced)
      if (chosen.size() < kForcedAtMost) {
        chosen.push_back(name);
        if (!away.empty() && name == away.front()) back = name;
      }
    const int roll = rng.Below(100), want = roll < 15 ? 0 : roll < 65 ? 1 : 2;
    while (static_cast<int>(chosen.size()) < want && !pool.empty()) {
      int total = 0;
      for (const auto& [name, w] : pool) total += w;
      int pick = rng.Below(total);
      size_t k = 0;
      for (; k + 1 < pool.size() && pick >= pool[k].second; ++k) pick -= pool[k].second;
      chosen.push_back(pool[k].first);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return chosen;
  }

  /// The fewest levels so far that hold one of the kinds `element` places which would come too seldom
  /// by chance alone; kKindLeast or more for an element without such kinds.
  int LeastKindUses(const std::string& element) const {
    int least = kKindLeast;
    if (auto seldom = SeldomKinds().find(element); seldom != SeldomKinds().end())
      for (const std::string& k : seldom->second) {
        auto it = kindUses.find(k);
        least = std::min(least, it == kindUses.end() ? 0 : it->second);
      }
    return least;
  }

  /// Whether `element` is met lately and has been in fewer levels than a new element needs.
  bool Fresh(const std::string& element, int level) const {
    const auto first = schedule.FirstLevelOf(Novelty::kElement, element);
    auto used = elementUses.find(element);
    return first && *first < level && level - *first <= kFreshFor &&
           (used == elementUses.end() ? 0 : used->second) < kFreshLevels;
  }

  double Share(const std::string& goal) const {
    auto it = goalUses.find(goal);
    const int uses = it == goalUses.end() ? 0 : it->second;
    return double(uses + 1) / double(std::max(designed + 1, kShareWarmUp));
  }

  /// Dresses `level` on the plan chosen for it; a boss that finds no room on a plan moves to the
  /// next plan that fits.
  std::optional<Dressed> DressLevel(int level) {
    std::vector<std::string> refused;
    int repeats = 0;
    for (uint64_t attempt = 0;; ++attempt) {
      Rng rng(Mix(seed * 0x100000001b3ULL + static_cast<uint64_t>(level) + (attempt << 32)));
      bool noRoom = false;
      auto d = DressOnce(level, attempt, rng, refused, noRoom);
      if (!d && !noRoom) return d;
      if (d && !OutlineNearby(*d) && boards.insert(PanelLayoutOf(d->level)).second) {
        Commit(*d);
        return d;
      }
      // No room for the boss, a board an earlier level has, or an outline a level near it has:
      // dressed again, on another plan when this one keeps giving the same.
      if (noRoom || ++repeats % kRepeatsOnAPlan == 0) refused.push_back(d ? d->plan : lastRefused);
    }
  }

  /// Counts a level that is shipped as it is, drawn by hand or a lesson.
  void CountShipped(const Dressed& d) {
    ++designed;
    for (const std::string& g : d.goals) ++goalUses[g];
    for (const std::string& e : d.elements) ++bossUses[e];
    for (const std::string& e : SpawnedElementsOf(d.level)) {
      ++elementUses[e];
      lastSeen[e] = d.number;
    }
    for (const std::string& k : KindsOf(d.level)) ++kindUses[k];
  }

  void Commit(const Dressed& d) {
    made.insert(d.number);
    if (d.level.isSpecialItemOfferGame) gauges.insert(d.number);
    lastUse[d.plan] = d.number;
    outlines[d.number] = OutlineOf(d.level);
    ++designed;
    for (const std::string& g : d.goals) ++goalUses[g];
    for (const std::string& e : d.elements) ++elementUses[e];
    for (const std::string& e : SpawnedElementsOf(d.level)) lastSeen[e] = d.number;
    for (const std::string& k : KindsOf(d.level)) ++kindUses[k];
    const std::vector<std::string> bosses = BossNames();
    for (const std::string& e : d.elements)
      if (std::ranges::find(bosses, e) != bosses.end()) ++bossUses[e];
  }

  std::string lastRefused;
  /// The levels shipped, kept or dressed so far, and those of them that have the booster gauge.
  std::set<int> made, gauges;

  std::optional<Dressed> DressOnce(int level, uint64_t attempt, Rng& rng,
                                   const std::vector<std::string>& refused, bool& noRoom) {
    const auto intro = schedule.IntroducedAt(level);
    const bool bossLevel = schedule.IsBossLevel(level);
    std::optional<std::string> lead;
    bool introduction = false;
    if (intro && intro->what == Novelty::kElement) {
      lead = intro->name;
      introduction = true;
    } else if (!bossLevel) {
      lead = schedule.PractisedAt(level);
    }
    // The new elements, then those with a kind in too few levels, the rarest first.
    std::vector<std::string> fresh;
    std::vector<std::pair<int, std::string>> seldom;
    if (!lead && !bossLevel)
      for (const std::string& e : schedule.MetBy(Novelty::kElement, level)) {
        if (!SlotOf(e)) continue;
        if (Fresh(e, level))
          fresh.push_back(e);
        else if (const int least = LeastKindUses(e); least < kKindLeast)
          seldom.emplace_back(least, e);
      }
    std::ranges::sort(seldom);
    for (const auto& [least, e] : seldom) fresh.push_back(e);
    const Plan* plan = ChoosePlan(level, lead, introduction, rng, refused, fresh);
    if (!plan) {
      error = fmt::format("level {}: no plan {}has rested {} levels", level,
                          lead ? fmt::format("that holds {} ", *lead) : std::string(), kPlanRest);
      return std::nullopt;
    }
    Dressed d;
    d.number = level;
    d.plan = plan->name;
    const Plan shaped = Shaped(*plan, rng, attempt);
    d.hard = schedule.IsHard(level);
    d.band = schedule.BandOf(level);
    d.level = Blank(shaped);
    Sketch sketch{d.level, rng};
    for (int i = 0; i < kCells; ++i)
      if (shaped.marks[static_cast<size_t>(i)] == Mark::kHole) sketch.Take(i);

    std::vector<std::string> elements;
    if (lead) elements.push_back(*lead);
    for (const std::string& drawn : DrawnIn(shaped))
      if (std::ranges::find(elements, drawn) == elements.end()) elements.push_back(drawn);
    // An element's first and practice levels show it with nothing else; later ones mix.
    std::optional<std::string> back;  // an element come back after long away, whose goal leads
    if (!lead && !(intro && intro->what == Novelty::kBoss))
      for (const std::string& e : MixedElements(shaped, level, bossLevel, rng, back))
        if (std::ranges::find(elements, e) == elements.end() && (!bossLevel || elements.size() < 2))
          elements.push_back(e);
    LayDrawn(shaped, elements, sketch);
    for (const std::string& e : elements) {
      auto mark = SlotOf(e);
      if (!mark) continue;
      const auto anchors = shaped.Cells(*mark);
      sketch.anchors = &anchors;
      if (e == "layers") {
        PlaceLayers(sketch);
      } else if (e == "creators") {
        PlaceCreators(sketch);
      } else if (auto place = PlacerOf(e)) {
        place(sketch);
      }
      sketch.anchors = nullptr;
      if (e == "pies") d.pies = true;
    }
    d.elements = elements;
    if (bossLevel && !PlaceBossOf(d, sketch, intro, level)) {
      noRoom = true;
      lastRefused = plan->name;
      return std::nullopt;
    }
    d.level.isHardLevel = d.hard;
    if (d.level.isBossGame) {
      ClearGoals(d.level);
      d.goals = {"boss"};
    } else {
      PickGoals(
          d, shaped, lead ? lead : back, schedule, [this](const std::string& g) { return Share(g); }, rng);
    }
    // Now and then, and wherever the gauge levels around would be too few for the daily quests.
    int afterLessons = 1;
    while (schedule.IsLesson(afterLessons)) ++afterLessons;
    if (schedule.Met(Novelty::kFeature, "booster-gauge", level) &&
        (schedule.FirstLevelOf(Novelty::kFeature, "booster-gauge") == level || rng.Chance(kGaugePercent) ||
         GaugeNeeded(level, afterLessons, [this](int n) -> std::optional<bool> {
           if (gauges.contains(n)) return true;
           if (made.contains(n)) return false;
           return std::nullopt;
         }))) {
      d.level.isSpecialItemOfferGame = true;
      d.level.collectedBlockForSpecialOffer =
          d.goalColours.empty() ? kQuestColours[static_cast<size_t>(rng.Below(3))] : d.goalColours.front();
      d.level.howManyTargetBlockForSpecialOffer = rng.Between(12, 20);
      d.level.specialOfferBlock = rng.Below(5);
      // A full gauge sends one booster, as on the hand levels that teach it.
      d.level.specialOfferBlockCreateCnt = 1;
      d.goals.emplace_back("booster-gauge");
    }
    return d;
  }

  /// The layers' placer picks its kind itself; of a few of its tries, the one whose goal has been
  /// used least is kept, so that cages, snow and icing each come often enough. Frost and locks
  /// count for no goal: they go first while they are in fewer levels than an element needs.
  void PlaceLayers(Sketch& sketch) {
    constexpr std::array<std::pair<int, const char*>, 3> kGoalOfKind{
        {{kCagePanel, "cage"}, {kSnowPanel, "snow"}, {kIcingPanel, "icing"}}};
    constexpr std::array<std::pair<int, const char*>, 2> kGoalless{
        {{Data::panel_code::kFrost, "frost"}, {Data::panel_code::kLock, "lock"}}};
    PlaceLeastUsed(sketch, "layers", [&](const Data::LevelParams& trial) {
      int uses = INT32_MAX - 1;
      for (const auto& [code, goal] : kGoalOfKind)
        if (CountCodes(trial.panels, code, code) > 0) uses = goalUses[goal];
      for (const auto& [code, kind] : kGoalless)
        if (CountCodes(trial.panels, code, code) > 0 && kindUses[kind] < kKindLeast) uses = kindUses[kind];
      return uses;
    });
  }

  /// Of a few tries of the creators' placer, the one whose creator kind is in the fewest levels.
  void PlaceCreators(Sketch& sketch) {
    PlaceLeastUsed(sketch, "creators", [&](const Data::LevelParams& trial) {
      int uses = INT32_MAX - 1;
      for (const std::string& k : KindsOf(trial))
        if (k.ends_with("creator")) uses = std::min(uses, kindUses[k]);
      return uses;
    });
  }

  /// Runs `element`'s placer a few times on copies of the sketch and keeps the try that `uses`
  /// scores lowest, the first among equals.
  void PlaceLeastUsed(Sketch& sketch, const char* element,
                      const std::function<int(const Data::LevelParams&)>& uses) {
    constexpr int kTries = 4;
    std::optional<Data::LevelParams> best;
    std::array<bool, kCells> bestTaken{};
    int bestGoals = sketch.goals;
    int bestUses = INT32_MAX;
    for (int k = 0; k < kTries; ++k) {
      Data::LevelParams trial = sketch.l;
      Sketch t{trial, sketch.rng, sketch.taken, sketch.goals, sketch.anchors};
      PlacerOf(element)(t);
      if (const int u = uses(trial); u < bestUses)
        best = std::move(trial), bestTaken = t.taken, bestGoals = t.goals, bestUses = u;
    }
    if (best) sketch.l = std::move(*best), sketch.taken = bestTaken, sketch.goals = bestGoals;
  }

  bool PlaceBossOf(Dressed& d, Sketch& sketch, const std::optional<Introduction>& intro, int level) {
    std::vector<std::string> met = schedule.MetBy(Novelty::kBoss, level);
    if (met.empty()) return true;  // a boss level before any boss has come is an ordinary level
    std::string form = intro && intro->what == Novelty::kBoss ? intro->name : "";
    if (form.empty()) {
      // The least met form, the earliest come among equals.
      form = met.front();
      for (const std::string& b : met)
        if (bossUses[b] < bossUses[form]) form = b;
    }
    int code = -1;
    for (int f = 0; f < mixed::kBossForms; ++f)
      if (form == mixed::BossFormName(f)) code = f;
    if (!mixed::PlaceBoss(sketch, code)) {
      error = fmt::format("level {}: plan {} has no room for the boss {}", level, d.plan, form);
      return false;
    }
    d.elements.push_back(form);
    return true;
  }
};

}  // namespace

const std::vector<std::string>& ElementNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Slot& s : kSlots) out.emplace_back(s.element);
    for (const char* d : kDrawn) out.emplace_back(d);
    return out;
  }();
  return names;
}

std::vector<std::string> BossNames() {
  std::vector<std::string> names;
  for (int f = 0; f < mixed::kBossForms; ++f) names.emplace_back(mixed::BossFormName(f));
  return names;
}

std::optional<ShippedLevels> ReadLevelFiles(const std::string& folder, const std::vector<int>& numbers,
                                            std::string& error) {
  ShippedLevels levels;
  for (int level : numbers) {
    const std::filesystem::path file = std::filesystem::path(folder) / fmt::format("{}.txt", level);
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    Data::LevelParams l;
    if (auto problems = Data::ReadLevelTextInto(text.str(), l); !problems.empty()) {
      error = fmt::format("{}: {}", file.string(), problems.front().Text());
      return std::nullopt;
    }
    levels.emplace(level, std::move(l));
  }
  return levels;
}

std::optional<ShippedLevels> ReadShippedLevels(const std::string& folder, const Schedule& schedule,
                                               std::string& error) {
  std::vector<int> numbers;
  for (int level = 1; level <= schedule.Levels(); ++level)
    if (schedule.IsLesson(level) || schedule.IsHand(level)) numbers.push_back(level);
  return ReadLevelFiles(folder, numbers, error);
}

namespace {

/// Whether `fits` holds for `plan` as it is or mirrored.
bool AsDrawnOrMirrored(const Plan& plan, const std::function<bool(const Plan&)>& fits) {
  if (fits(plan)) return true;
  Plan mirrored;
  return ReadPlan(PlanText(plan, true), plan.name, mirrored).empty() && fits(mirrored);
}

bool IsHole(const Data::LevelParams& l, int i) { return (*l.panels)[static_cast<size_t>(i)] == kHolePanel; }

}  // namespace

std::string OutlineOf(const Data::LevelParams& l) {
  std::string drawn(kCells, '.'), mirrored(kCells, '.');
  if (l.panels)
    for (int i = 0; i < kCells; ++i)
      if (IsHole(l, i)) {
        drawn[static_cast<size_t>(i)] = 'x';
        mirrored[static_cast<size_t>(i - i % mixed::kRows + mixed::kRows - 1 - i % mixed::kRows)] = 'x';
      }
  return std::min(drawn, mirrored);
}

bool OutlineCouldBeCutFrom(const Data::LevelParams& l, const Plan& plan) {
  if (!l.panels) return false;
  return AsDrawnOrMirrored(plan, [&](const Plan& p) {
    for (int i = 0; i < kCells; ++i) {
      const Mark m = p.marks[static_cast<size_t>(i)];
      if (m == Mark::kHole ? !IsHole(l, i) : IsHole(l, i) && m != Mark::kPlain) return false;
    }
    return true;
  });
}

bool CouldBeDrawnOn(const Data::LevelParams& l, const Plan& plan) {
  if (!l.panels) return false;
  auto has = [](const auto& list, int i, auto pred) {
    return list && static_cast<size_t>(i) < list->size() && pred((*list)[static_cast<size_t>(i)]);
  };
  auto text = [](const std::string& t) { return !t.empty(); };
  return AsDrawnOrMirrored(plan, [&](const Plan& p) {
    for (int i = 0; i < kCells; ++i) {
      const Mark m = p.marks[static_cast<size_t>(i)];
      // The plan's holes are kept; only its plain cells are ever cut.
      if (m == Mark::kHole ? !IsHole(l, i) : IsHole(l, i) && m != Mark::kPlain) return false;
      // The drawn features always come with the plan, cell for cell.
      const bool path = m == Mark::kHero || m == Mark::kPaws;
      const bool belt =
          m == Mark::kBeltRight || m == Mark::kBeltLeft || m == Mark::kBeltUp || m == Mark::kBeltDown;
      const bool portal = m == Mark::kPortalIn || m == Mark::kPortalOut;
      if (path != has(l.pawsInfos, i, text) || belt != has(l.conveyorInfos, i, text) ||
          portal != has(l.portalTypes, i, [](int t) { return t != 0; }))
        return false;
    }
    return true;
  });
}

std::optional<std::vector<Dressed>> DressCampaign(const std::vector<Plan>& plans, const Schedule& schedule,
                                                  uint64_t seed, int last, const ShippedLevels& shipped,
                                                  std::string& error, const ShippedLevels& kept) {
  Campaign c{plans, schedule, seed, {}, {}, {}, {}, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, {}};
  // No level may repeat a shipped or kept board, wherever in the campaign that board stands.
  for (const auto& [number, level] : shipped) c.boards.insert(PanelLayoutOf(level));
  // No level shares its outline with one near it, the levels drawn by hand included.
  for (const ShippedLevels* files : {&shipped, &kept})
    for (const auto& [number, level] : *files) {
      c.outlines[number] = OutlineOf(level);
      c.made.insert(number);
      if (level.isSpecialItemOfferGame) c.gauges.insert(number);
      for (const Plan& p : plans)
        if (OutlineCouldBeCutFrom(level, p)) c.outlineUses[p.name].push_back(number);
    }
  for (const auto& [number, level] : kept) {
    c.boards.insert(PanelLayoutOf(level));
    // A kept level's plan is not written in its file: every plan that could have drawn its board
    // rests around it.
    for (const Plan& p : plans)
      if (CouldBeDrawnOn(level, p)) c.keptUses[p.name].push_back(number);
  }
  std::vector<Dressed> levels;
  for (int level = 1; level <= last; ++level) {
    const bool notDressed = schedule.IsLesson(level) || schedule.IsHand(level);
    // A level drawn by hand or a lesson, or one kept as its file is, counts as it stands.
    const Data::LevelParams* file = nullptr;
    if (auto it = shipped.find(level); notDressed && it != shipped.end())
      file = &it->second;
    else if (auto k = kept.find(level); !notDressed && k != kept.end())
      file = &k->second;
    if (file) {
      Dressed d;
      d.number = level;
      d.shipped = true;
      d.level = *file;
      d.goals = GoalsOf(d.level);
      d.hard = d.level.isHardLevel;
      d.band = schedule.BandOf(level);
      if (auto boss = BossFormOf(d.level); !boss.empty()) d.elements.push_back(boss);
      c.CountShipped(d);
      levels.push_back(std::move(d));
      continue;
    }
    if (schedule.IsLesson(level)) {
      Dressed lesson;
      lesson.number = level;
      levels.push_back(std::move(lesson));
      continue;
    }
    auto d = c.DressLevel(level);
    if (!d) {
      error = c.error;
      return std::nullopt;
    }
    levels.push_back(std::move(*d));
  }
  return levels;
}

}  // namespace tool::design
