// The level designer: plans read (and their faults name file and line), the campaign's schedule
// keeps its rules, a dressed campaign meets the schedule, tuning moves levels toward their bands,
// and the command is deterministic and replaces no file unasked.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <ranges>
#include <set>
#include <sstream>

#include "campaign_schedule.h"
#include "commands.h"
#include "data/kinds.h"
#include "data/level_check.h"
#include "data/level_codes.h"
#include "data/level_json.h"
#include "fake_bot.h"
#include "level_plan.h"
#include "levels_design_dress.h"
#include "levels_design_goals.h"
#include "levels_design_tune.h"
#include "playtest.h"
#include "runtime/assets/resources.h"
#include "source_tree.h"

namespace {

namespace fs = std::filesystem;
using namespace tool::design;

fs::path Repo() { return test::SourceTree(); }
fs::path PlanFolder() { return Repo() / "assets" / "Data" / "plans"; }
fs::path LevelFolder() { return test::ShippedLevelFolder(); }
fs::path ScheduleFile() { return PlanFolder() / "schedule.json"; }

const Schedule& ShippedSchedule() {
  static const Schedule schedule = [] {
    std::string error;
    auto s = Schedule::Load(ScheduleFile().string(), error);
    if (!s) ADD_FAILURE() << error;
    return s.value_or(Schedule{});
  }();
  return schedule;
}

const std::vector<Plan>& ShippedPlans() {
  static const std::vector<Plan> plans = [] {
    std::vector<Plan> out;
    for (const auto& p : ReadPlans(PlanFolder().string(), out)) ADD_FAILURE() << p.Text();
    return out;
  }();
  return plans;
}

const ShippedLevels& HandLevels() {
  static const ShippedLevels levels = [] {
    std::string error;
    auto shipped = ReadShippedLevels(LevelFolder().string(), ShippedSchedule(), error);
    if (!shipped) ADD_FAILURE() << error;
    return shipped.value_or(ShippedLevels{});
  }();
  return levels;
}

const std::vector<Dressed>& ShippedCampaign() {
  static const std::vector<Dressed> levels = [] {
    std::string error;
    auto d =
        DressCampaign(ShippedPlans(), ShippedSchedule(), 1, ShippedSchedule().Levels(), HandLevels(), error);
    if (!d) ADD_FAILURE() << error;
    return d.value_or(std::vector<Dressed>{});
  }();
  return levels;
}

/// The first designed level of the campaign, past the lessons, that asks for one colour and nothing
/// else, with no pie and not hard: the simplest level to tune.
const Dressed* PlainColourLevel() {
  const Schedule& s = ShippedSchedule();
  for (const Dressed& d : ShippedCampaign())
    if (!d.shipped && !s.IsLesson(d.number) && !d.hard && !d.pies && d.goalColours.size() == 1 &&
        d.goals.size() == 1)
      return &d;
  return nullptr;
}

std::string Grid(std::initializer_list<const char*> rows) {
  std::string text = "idea: a test board\n";
  for (const char* r : rows) text += std::string(r) + "\n";
  return text;
}

TEST(LevelPlan, ReadsPortalsABeltLoopAndThePawsPath) {
  Plan plan;
  const auto problems = ReadPlan(Grid({". . . . . . . . .",  //
                                       ". p . . . . > v .",  //
                                       "x x x . . . ^ < .",  //
                                       ". q . . . . . . .",  //
                                       "h ~ ~ . . . . . .",  //
                                       ". . ~ . . . . . .",  //
                                       ". . . . . . . . .",  //
                                       ". . . . . . . . .",  //
                                       ". . . . . . . . ."}),
                                 "loop.plan", plan);
  ASSERT_TRUE(problems.empty()) << problems.front().Text();
  EXPECT_EQ(plan.name, "loop");
  EXPECT_EQ(plan.idea, "a test board");
  EXPECT_EQ(plan.Count(Mark::kHole), 3);
  ASSERT_EQ(plan.portals.size(), 1u);
  EXPECT_EQ(plan.portals[0], std::pair(1 + 9 * 1, 1 + 9 * 3));
  ASSERT_EQ(plan.belts.size(), 1u);
  ASSERT_EQ(plan.belts[0].size(), 4u);
  for (const PathCell& c : plan.belts[0]) EXPECT_EQ(c.type, PathCell::Type::kMiddle) << "a loop has no ends";
  // The loop's top-left cell carries right and takes its piece from the cell below it.
  const auto topLeft = std::ranges::find(plan.belts[0], 6 + 9 * 1, &PathCell::entry);
  ASSERT_NE(topLeft, plan.belts[0].end());
  EXPECT_STREQ(topLeft->out, "RIGHT");
  EXPECT_STREQ(topLeft->in, "DOWN");
  ASSERT_EQ(plan.paws.size(), 4u);
  EXPECT_EQ(plan.paws.front().entry, 0 + 9 * 4);
  EXPECT_EQ(plan.paws.front().type, PathCell::Type::kBegin);
  EXPECT_STREQ(plan.paws.front().in, "LEFT");
  EXPECT_EQ(plan.paws.back().entry, 2 + 9 * 5);
  EXPECT_EQ(plan.paws.back().type, PathCell::Type::kEnd);
  EXPECT_STREQ(plan.paws.back().in, "UP");
  EXPECT_STREQ(plan.paws.back().out, "DOWN");
}

TEST(LevelPlan, EachProblemNamesItsFileAndLine) {
  /// A plain board with some rows drawn; row r is on line r + 2 of the file.
  auto board = [](std::map<int, std::string> rows) {
    std::string text = "idea: a test board\n";
    for (int r = 0; r < 9; ++r) text += (rows.contains(r) ? rows[r] : ". . . . . . . . .") + "\n";
    return text;
  };
  struct Case {
    std::string text;
    int line;
    std::string what;
  };
  const std::vector<Case> cases{
      {board({{2, ". . . . Z . . . ."}}), 4, "'Z' is no plan mark"},
      {board({{3, ". . . . . . . ."}}), 5, "8 marks"},
      {board({}).substr(board({}).find('\n') + 1), 0, "no \"idea:\" line"},
      {"idea: short\n. . . . . . . . .\n", 0, "1 rows"},
      {board({{4, ". . . c c . . . ."}}), 6, "whole 2 x 2 blocks"},
      {board({{2, ". p . . . . . . ."}}), 0, "1 portal entrances but 0 exits"},
      {board({{1, ". q . . . . . . ."}, {8, ". p . . . . . . ."}}), 3, "no lower than its entrance"},
      {board({{2, ". . . . b . . . ."}, {5, ". . . . j . . . ."}}), 7, "plain, so pieces refill it"},
      {board({{3, ". s . . . . . . ."}}), 5, "top row"},
      {board({{5, "g g g . . . . . ."}}), 7, "bottom two rows"},
      {board({{4, ". . > < . . . . ."}}), 6, "carry into each other"},
      {board({{4, ". . h ~ ~ . . . ."}, {5, ". . . ~ . . . . ."}}), 6, "forks"},
      {board({{4, ". . h ~ ~ . . . ."}, {7, ". . . ~ . . . . ."}}), 0, "not on the hero's path"},
      {board({{0, "x x x x x x x x x"},
              {1, "x x x x x x x x x"},
              {2, "x x x x x x x x x"},
              {3, "x x x x x x x x x"},
              {4, "x x x x x x x x x"},
              {5, "x x x x x x x x x"}}),
       0, "27 playable cells"},
      {board({{0, "x x x x x x x x x"},
              {1, "x x x x x x x x x"},
              {2, "x x x x x x x x x"},
              {3, "x x x x x x x x x"},
              {4, "x x x x x x x x x"}}),
       0, ""},  // 36 playable cells are still room enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what.empty() ? "room enough" : c.what);
    Plan plan;
    const auto problems = ReadPlan(c.text, "plans/bad.plan", plan);
    if (c.what.empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front().Text();
      continue;
    }
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().file, "plans/bad.plan");
    EXPECT_EQ(problems.front().line, c.line) << problems.front().Text();
    EXPECT_NE(problems.front().Text().find(c.what), std::string::npos) << problems.front().Text();
  }
}

TEST(LevelPlan, TheShippedPlansReadAndMostAreSymmetric) {
  const auto& plans = ShippedPlans();
  EXPECT_GE(plans.size(), 30u);
  std::set<std::string> ideas;
  int symmetric = 0;
  auto mirrored = [](Mark m) {
    return m == Mark::kBeltLeft ? Mark::kBeltRight : m == Mark::kBeltRight ? Mark::kBeltLeft : m;
  };
  for (const Plan& p : plans) {
    ideas.insert(p.idea);
    bool mirror = true;
    for (int i = 0; i < Data::kCellCount; ++i) {
      const int x = i % 9, row = i / 9;
      mirror = mirror &&
               p.marks[static_cast<size_t>(i)] == mirrored(p.marks[static_cast<size_t>(8 - x + 9 * row)]);
    }
    symmetric += mirror;
  }
  EXPECT_EQ(ideas.size(), plans.size()) << "each plan has an idea of its own";
  EXPECT_GE(symmetric * 3, static_cast<int>(plans.size()) * 2) << "most plans are symmetric";
}

TEST(CampaignSchedule, TheShippedScheduleKeepsTheCampaignRules) {
  const Schedule& s = ShippedSchedule();
  for (const auto& f : s.Faults(ElementNames(), BossNames())) ADD_FAILURE() << f;
  EXPECT_EQ(s.Levels(), 906);
  EXPECT_EQ(s.Episode(200), 1);
  EXPECT_EQ(s.Episode(201), 2);
  int hard = 0;
  for (int level = 1; level <= s.Levels(); ++level) {
    const Band band = s.BandOf(level);
    if (level <= 20) EXPECT_GE(band.low, 90) << level;
    if (s.IsHard(level)) {
      ++hard;
      EXPECT_GE(level, 30);
      EXPECT_EQ(band.low, 20);
      EXPECT_EQ(band.high, 40);
      EXPECT_FALSE(s.IsHard(level + 1)) << level;
    } else if (level > 20) {
      EXPECT_GE(band.low, 45) << level;
      EXPECT_LE(band.high, 85) << level;
    }
  }
  // About one in eight from level 30 on.
  EXPECT_NEAR(hard, (s.Levels() - 30) / 8, 3);
  EXPECT_GT(s.BandOf(40).Centre(), s.BandOf(900).Centre()) << "ordinary levels get slowly harder";
  for (const std::string& element : ElementNames())
    EXPECT_TRUE(s.FirstLevelOf(Novelty::kElement, element)) << element << " never comes";
}

TEST(CampaignSchedule, FaultsCatchAGapAStretchWithoutABossAndUnknownNames) {
  auto text = [](const std::string& introductions, int bossEvery, const char* hand = R"(["1-400"])") {
    return fmt::format(R"({{"levels": 400, "episodes": [200, 200], "lessons": 30, "practice": 3, "hand": {},
      "introductions": [{}], "bosses": {{"first": 50, "every": {}}}, "hard": {{"from": 30, "every": 8}},
      "moves": {{"least": 12, "most": 40}},
      "bands": {{"first": {{"to": 20, "low": 90, "high": 100}}, "hard": {{"low": 20, "high": 40}},
                "introduction": {{"low": 70, "high": 85}}, "afterHard": {{"low": 65, "high": 85}},
                "ordinary": {{"from": 75, "to": 60, "width": 20, "low": 45, "high": 85}}}}}})",
                       hand, introductions, bossEvery);
  };
  std::string steady;
  for (int level = 31; level <= 300; level += 10)
    steady += fmt::format(R"({{"level": {}, "element": "layers"}},)", level);
  steady += R"({"level": 50, "boss": "snow-boss"})";
  struct Case {
    std::string introductions;
    int bossEvery;
    std::string fault;  // empty: none
  };
  const std::vector<Case> cases{
      {steady, 25, ""},
      {steady + R"(,{"level": 52, "element": "lava"})", 25, "no element is called \"lava\""},
      {R"({"level": 31, "element": "layers"},{"level": 50, "boss": "snow-boss"},{"level": 80, "element": "caramel"})",
       25, "nothing new from level 51 to 79"},
      {steady, 40, "no boss from level"},
      {steady + R"(,{"level": 51, "boss": "cave"})", 25, "the boss cave comes on no boss level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    std::string error;
    auto s = Schedule::Read(text(c.introductions, c.bossEvery), "test.json", error);
    ASSERT_TRUE(s) << error;
    const auto faults = s->Faults(ElementNames(), {"snow-boss", "cave"});
    if (c.fault.empty()) {
      for (const auto& f : faults)
        if (f.find("never comes") == std::string::npos) ADD_FAILURE() << f;
      continue;
    }
    EXPECT_TRUE(std::ranges::any_of(faults, [&](const std::string& f) {
      return f.find(c.fault) != std::string::npos;
    })) << (faults.empty() ? "no fault" : faults.front());
  }
  std::string error;
  auto handless = Schedule::Read(text(steady, 25, R"(["1-60", 71, "81-400"])"), "test.json", error);
  ASSERT_TRUE(handless) << error;
  EXPECT_TRUE(handless->IsHand(30) && handless->IsHand(60) && handless->IsHand(71) && !handless->IsHand(61));
  EXPECT_TRUE(std::ranges::any_of(
      handless->Faults(ElementNames(), {"snow-boss", "cave"}),
      [](const std::string& f) { return f == "level 61: the first level of layers is not drawn by hand"; }))
      << "an element's first level is a designer's";
  for (const char* hand : {R"("1-60")", R"(["1-"])", R"(["9-3"])", R"(["x"])", R"([0])"})
    EXPECT_FALSE(Schedule::Read(text(steady, 25, hand), "c.json", error)) << hand;
  EXPECT_NE(error.find("c.json: hand"), std::string::npos) << error;
  EXPECT_FALSE(Schedule::Read("[]", "a.json", error));
  EXPECT_NE(error.find("a.json"), std::string::npos);
  EXPECT_FALSE(Schedule::Read(
      R"({"levels": 9, "lessons": 1, "practice": 1, "episodes": [9], "introductions": [{"level": 2}]})",
      "b.json", error));
  EXPECT_NE(error.find("introductions[0]"), std::string::npos) << error;
}

/// The daily quests' rule for the booster gauge: in the campaign's first stretch after the lessons,
/// every few levels in a row hold enough gauge levels for a day's quests.
void ExpectGaugeLevelsForTheDailyQuests(const Schedule& s,
                                        const std::function<const Data::LevelParams&(int)>& level) {
  int first = 1;
  while (s.IsLesson(first)) ++first;
  for (int from = first; from + kGaugeWindow - 1 <= kGaugeRuleLast; ++from) {
    int gauges = 0;
    for (int n = from; n < from + kGaugeWindow; ++n) gauges += level(n).isSpecialItemOfferGame;
    EXPECT_GE(gauges, kGaugeLevelsInWindow)
        << "levels " << from << " to " << from + kGaugeWindow - 1 << " have too few booster gauges";
  }
}

TEST(LevelsDesign, ADressedCampaignKeepsItsPlansAndElementsInStep) {
  const Schedule& s = ShippedSchedule();
  const auto& levels = ShippedCampaign();
  ASSERT_EQ(levels.size(), static_cast<size_t>(s.Levels()));
  std::map<std::string, int> lastPlan, elements;
  for (const Dressed& d : levels) {
    if (d.shipped || s.IsLesson(d.number)) continue;
    SCOPED_TRACE(fmt::format("level {} on {}", d.number, d.plan));
    const Data::LevelParams level = WithKnobs(d, StartKnobs(d, s), s);
    for (const auto& p : Data::CheckLevel(level)) ADD_FAILURE() << p.field << ": " << p.what;
    for (const std::string& e : d.elements) {
      const bool met = s.Met(Novelty::kElement, e, d.number) || s.Met(Novelty::kBoss, e, d.number);
      EXPECT_TRUE(met) << e << " comes before its introduction";
      ++elements[e];
    }
    if (auto in = s.IntroducedAt(d.number); in && in->what == Novelty::kElement)
      EXPECT_EQ(d.elements, std::vector<std::string>{in->name}) << "a new element comes alone";
    if (auto it = lastPlan.find(d.plan); it != lastPlan.end()) EXPECT_GT(d.number - it->second, kPlanRest);
    lastPlan[d.plan] = d.number;
    // A hole never lies under the marshmallow's shaded field.
    for (int i = 0; i < Data::kCellCount; ++i)
      if ((*level.panels)[static_cast<size_t>(i)] == 1)
        EXPECT_LT((*level.backlayers)[static_cast<size_t>(i)], 0);
    // A cake goal counts the cakes' lives down: a board whose cakes have none would be won at once.
    if (level.isClearBigBlokcerGame) {
      int lives = 0;
      for (int i = 0; i < Data::kCellCount; ++i)
        if (Data::panel_code::IsCake((*level.panels)[static_cast<size_t>(i)]))
          lives += std::max(0, (*level.strengths)[static_cast<size_t>(i)] - 1);
      EXPECT_GT(lives, 0) << "a cake goal with nothing to count";
    }
  }
  for (const std::string& e : ElementNames()) EXPECT_GE(elements[e], 10) << e;
  ExpectGaugeLevelsForTheDailyQuests(
      s, [&](int n) -> const Data::LevelParams& { return levels[static_cast<size_t>(n - 1)].level; });
}

TEST(LevelsDesign, NoCakeGoalIsPickedOverCakesWithoutLives) {
  // A cake goal counts the cakes' lives down, so over cakes with none it is met before the first
  // move: a board whose cakes all have strength 1 is offered no cake goal, even on a cake level.
  const Schedule& s = ShippedSchedule();
  const Dressed* caked = nullptr;
  for (const Dressed& d : ShippedCampaign())
    if (!d.shipped && std::ranges::any_of(*d.level.panels, Data::panel_code::IsCake) &&
        s.FirstLevelOf(Novelty::kGoal, "cakes").value_or(0) <= d.number &&
        s.FirstLevelOf(Novelty::kGoal, "burst-cakes").value_or(0) <= d.number) {
      caked = &d;
      break;
    }
  ASSERT_NE(caked, nullptr);
  for (int strength : {1, 2, 3}) {
    SCOPED_TRACE(fmt::format("level {}, cakes of strength {}", caked->number, strength));
    Dressed d = *caked;
    d.goals.clear();
    d.goalColours.clear();
    for (int i = 0; i < Data::kCellCount; ++i)
      if (Data::panel_code::IsCake((*d.level.panels)[static_cast<size_t>(i)]))
        (*d.level.strengths)[static_cast<size_t>(i)] = strength;
    tool::mixed::Rng rng(7);
    PickGoals(d, Plan{}, std::string("cakes"), s, [](const std::string&) { return 0.0; }, rng);
    const bool cakeGoal =
        std::ranges::any_of(d.goals, [](const std::string& g) { return g.ends_with("cakes"); });
    EXPECT_EQ(cakeGoal, strength > 1);
    EXPECT_EQ(d.level.isClearBigBlokcerGame, strength > 1);
    EXPECT_FALSE(d.goals.empty()) << "another goal in its place";
  }
}

/// What one shipped level file holds, for the checks over the whole set.
struct ShippedLevel {
  int number = 0;
  Data::LevelParams level;
  std::vector<std::string> goals;
  std::string boss;
};

std::vector<ShippedLevel> ShippedSet() {
  std::vector<ShippedLevel> set;
  for (int n = 1; n <= ShippedSchedule().Levels(); ++n) {
    std::ifstream in(LevelFolder() / fmt::format("{}.txt", n), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ShippedLevel l{n, {}, {}, {}};
    for (const auto& p : Data::ReadLevelTextInto(text.str(), l.level)) ADD_FAILURE() << n << ": " << p.Text();
    l.goals = GoalsOf(l.level);
    l.boss = BossFormOf(l.level);
    set.push_back(std::move(l));
  }
  return set;
}

TEST(LevelsDesign, TheShippedSetMeetsItsSchedule) {
  const Schedule& s = ShippedSchedule();
  const std::vector<ShippedLevel> set = ShippedSet();
  ASSERT_EQ(set.size(), static_cast<size_t>(s.Levels()));
  std::map<std::string, int> goals, bosses, colours, kinds;
  // The kinds that an element of the schedule brings, which no level shows before it.
  const std::map<std::string, std::string> broughtBy{
      {"creator", "creators"},        {"piece creator", "creators"},
      {"bomb creator", "creators"},   {"spiral creator", "creators"},
      {"glass creator", "glass"},     {"booster-effect absorber", "absorbers"},
      {"sugar cookie", "cookies"},    {"line cake", "line-cakes"},
      {"ice pop", "sinkers"},         {"mystery piece", "mystery"},
      {"marshmallow", "marshmallow"}, {"cookie cutter", "cutters"},
      {"glazer", "glazers"},          {"gravity-up piece", "gravity-up"}};
  std::map<std::string, std::vector<int>> layouts;
  for (const ShippedLevel& l : set) {
    SCOPED_TRACE(fmt::format("level {}", l.number));
    for (const std::string& g : l.goals) ++goals[g];
    for (const std::string& k : KindsOf(l.level)) {
      ++kinds[k];
      if (auto by = broughtBy.find(k); by != broughtBy.end())
        EXPECT_TRUE(s.Met(Novelty::kElement, by->second, l.number)) << k << " comes before " << by->second;
    }
    for (int c = 0; l.level.isClearNormalBlockGame && c < kColorCount; ++c)
      if ((*l.level.numToGet)[static_cast<size_t>(c)] > 0) ++colours[fmt::format("{}", c)];
    if (!l.boss.empty()) {
      ++bosses[l.boss];
      EXPECT_TRUE(s.Met(Novelty::kBoss, l.boss, l.number)) << l.boss << " comes before its introduction";
    }
    for (const std::string& g : l.goals)
      if (auto first = s.FirstLevelOf(Novelty::kGoal, g)) EXPECT_GE(l.number, *first) << g << " comes early";
    auto any = [](const auto& list, auto pred) { return list && std::ranges::any_of(*list, pred); };
    if (any(l.level.portalTypes, [](int t) { return t != 0; }))
      EXPECT_TRUE(s.Met(Novelty::kElement, "portals", l.number));
    if (any(l.level.conveyorInfos, [](const std::string& t) { return !t.empty(); }))
      EXPECT_TRUE(s.Met(Novelty::kElement, "belts", l.number));
    if (l.level.isPawsuseLevel) EXPECT_TRUE(s.Met(Novelty::kElement, "paws", l.number));
    // A picture level dresses the play screen as one: its title, background and music.
    if (any(l.level.puzzleInfos, [](const std::string& p) { return !p.empty(); }))
      EXPECT_TRUE(l.level.isClearPuzzleGame) << "level " << l.number << " holds a picture";
    // A cake whose quarters have no lives refuses every hit and never breaks.
    for (int i = 0; i < Data::kCellCount; ++i)
      if (Data::panel_code::IsCake((*l.level.panels)[static_cast<size_t>(i)]))
        EXPECT_GE((*l.level.strengths)[static_cast<size_t>(i)], 2) << "level " << l.number << " cell " << i;
    if (l.level.isSpecialItemOfferGame) {
      EXPECT_TRUE(s.Met(Novelty::kFeature, "booster-gauge", l.number));
      EXPECT_GE(l.level.specialOfferBlockCreateCnt, 1)
          << "level " << l.number << ": a full gauge sends nothing";
    }
    layouts[PanelLayoutOf(l.level)].push_back(l.number);
    // A player who keeps failing, or replays a cleared level, gets weights that win more often.
    if (!s.IsLesson(l.number))
      EXPECT_EQ(EasierWeightsProblem(l.level).value_or(""), "") << "its weights after repeated failures";
    if (s.IsLesson(l.number)) continue;
    // Hand levels too are hard where the schedule says, so that one level in eight is hard.
    EXPECT_EQ(l.level.isHardLevel, s.IsHard(l.number)) << "level " << l.number;
    if (s.IsHand(l.number)) continue;
    EXPECT_GE(l.level.allowedMoves, s.LeastMoves());
    EXPECT_LE(l.level.allowedMoves, s.MostMoves());
  }
  for (size_t k = 1; k < set.size(); ++k)
    EXPECT_FALSE(set[k].level.isHardLevel && set[k - 1].level.isHardLevel)
        << "levels " << k << " and " << k + 1 << " are both hard";
  // No goal kind fills more than a quarter of the set; each that the rules and the bot play comes
  // in ten levels at least, and every boss in four.
  for (const auto& [goal, n] : goals)
    if (goal != "booster-gauge") EXPECT_LE(n * 4, s.Levels()) << goal << " holds more than a quarter";
  for (const std::string& g : PlayedGoalKinds()) EXPECT_GE(goals[g], 10) << g;
  for (const std::string& b : BossNames()) EXPECT_GE(bosses[b], 4) << b;
  // Every element kind the rules play is in ten levels at least, counted one by one: each layer,
  // creator and blocker, not their groups. These are left out, and why:
  const std::map<std::string, const char*> leftOut{
      {"invisible cell", "a solid cell drawn as nothing: the plans' holes do its work"},
      {"creator", "sends only what the level's own kinds spawn anyway, as the typed creators show"},
      {"sinker creator", "sinkers drop in from the top of their columns on every sinker level"},
      {"sinker and bomb creator", "sinkers drop in from the top of their columns on every sinker level"},
      {"sinker and spiral creator", "sinkers drop in from the top of their columns on every sinker level"},
      {"spiral and bomb creator", "not placed: the bomb and the spiral creator each come on their own"},
      {"locked chest", "the rules give it no panel type: a level that places it logs an error"},
      {"star fruit tree", "the rules give it no panel type: a level that places it logs an error"},
      {"well", "the rules give it no panel type: a level that places it logs an error"},
      {"witch panel", "a boss's part, counted with the bosses"},
      {"pie of six",
       "needs every colour, so no weights after repeated failures could be easier: pies have five"},
      {"chest key creator", "acts as the plain creator; a chest key has no behaviour of its own"},
      {"sinker and chest key creator", "acts as the plain creator; a chest key has no behaviour of its own"},
      {"spiral and chest key creator", "acts as the plain creator; a chest key has no behaviour of its own"},
      {"bomb and chest key creator", "acts as the plain creator; a chest key has no behaviour of its own"},
      {"macaroon creator", "acts as the plain creator; a macaroon has no behaviour of its own"},
      {"macaroon and sinker creator", "acts as the plain creator; a macaroon has no behaviour of its own"},
      {"macaroon and bomb creator", "acts as the plain creator; a macaroon has no behaviour of its own"},
      {"macaroon and chest key creator", "acts as the plain creator; a macaroon has no behaviour of its own"},
      {"penguin sinker", "the sinker levels ask for ice pops and cones, the two sinkers that have a sound"},
      {"fourth sinker", "the sinker levels ask for ice pops and cones, the two sinkers that have a sound"},
      {"fifth sinker", "the sinker levels ask for ice pops and cones, the two sinkers that have a sound"},
      {"toy car", "a kind without behaviour of its own"},
      {"blueberry pudding", "a kind without behaviour of its own"},
      {"macaroon", "a kind without behaviour of its own"},
      {"yeti ball", "a kind without behaviour of its own"},
      {"ghost", "a kind without behaviour of its own"},
      {"frog", "a kind without behaviour of its own"},
      {"fairy", "a kind without behaviour of its own"},
      {"stone X", "a kind without behaviour of its own"},
      {"chest key", "a kind without behaviour of its own"},
  };
  for (const std::string& k : KindNames())
    if (!leftOut.contains(k)) EXPECT_GE(kinds[k], 10) << k << " is in too few levels";
  // Daily quests ask for red, yellow and blue pieces and for the booster gauge.
  for (const char* c : {"0", "1", "3"}) EXPECT_GE(colours[c] * 20, s.Levels()) << "colour " << c;
  EXPECT_GE(goals["booster-gauge"] * 8, s.Levels());
  ExpectGaugeLevelsForTheDailyQuests(
      s, [&](int n) -> const Data::LevelParams& { return set[static_cast<size_t>(n - 1)].level; });
  // Every level's board, its panel layout, is its own, drawn by hand or not; the plans' shapes vary
  // as they return.
  int squares = 0, designed = 0;
  for (const auto& [layout, numbers] : layouts)
    for (int n : numbers) {
      EXPECT_EQ(numbers.size(), 1u) << "level " << n << " has the board of level "
                                    << (numbers.front() == n ? numbers.back() : numbers.front());
      if (s.IsLesson(n) || s.IsHand(n)) continue;
      ++designed;
      squares +=
          std::ranges::none_of(*set[static_cast<size_t>(n - 1)].level.panels, [](int v) { return v == 1; });
    }
  EXPECT_LE(squares * 20, designed) << "designed levels that are a full square";
  // No two levels within 20 share an outline, mirrored or not: a player who plays on sees the shape
  // of the board before what stands on it. A full square is one outline like any other, so two of
  // them never come that close. Only two lessons may share one, as each lesson's board is laid out
  // cell by cell for what its hints point at.
  for (size_t a = 0; a < set.size(); ++a)
    for (size_t b = a + 1; b < set.size() && b <= a + kPlanRest; ++b)
      if (!s.IsLesson(set[b].number))
        EXPECT_NE(OutlineOf(set[a].level), OutlineOf(set[b].level))
            << "levels " << set[a].number << " and " << set[b].number << " have one outline";
}

TEST(LevelsDesign, ALevelIsDressedTheSameWhateverRangeIsAsked) {
  std::string error;
  auto shortRun = DressCampaign(ShippedPlans(), ShippedSchedule(), 1, 120, HandLevels(), error);
  ASSERT_TRUE(shortRun) << error;
  const auto& full = ShippedCampaign();
  ASSERT_GE(full.size(), 120u);
  for (size_t k = 30; k < 120; ++k) EXPECT_EQ((*shortRun)[k].level, full[k].level) << "level " << k + 1;
  auto other = DressCampaign(ShippedPlans(), ShippedSchedule(), 2, 120, HandLevels(), error);
  ASSERT_TRUE(other) << error;
  EXPECT_NE((*other)[60].level, full[60].level) << "the seed makes the levels";
}

TEST(LevelsDesign, LevelsDressedToFitAmongKeptOnesRestTheirPlansAndRepeatNoBoard) {
  const Schedule& s = ShippedSchedule();
  const auto& full = ShippedCampaign();
  auto planNamed = [](const std::string& name) -> const Plan& {
    return *std::ranges::find(ShippedPlans(), name, &Plan::name);
  };
  // A board is known to each plan it was drawn on, as it is, mirrored or cut.
  for (int n = 61; n <= 180; ++n)
    if (!s.IsHand(n))
      EXPECT_TRUE(CouldBeDrawnOn(full[static_cast<size_t>(n - 1)].level,
                                 planNamed(full[static_cast<size_t>(n - 1)].plan)))
          << "level " << n;
  // Levels 101-180 as seed 1 dressed them are kept but for 131-140, which another seed dresses again.
  std::set<int> redo;
  ShippedLevels kept;
  for (int n = 101; n <= 180; ++n) {
    if (s.IsHand(n)) continue;
    if (n >= 131 && n <= 140)
      redo.insert(n);
    else
      kept.emplace(n, full[static_cast<size_t>(n - 1)].level);
  }
  std::string error;
  auto fitted = DressCampaign(ShippedPlans(), s, 7, 180, HandLevels(), error, kept);
  ASSERT_TRUE(fitted) << error;
  for (const auto& [n, level] : kept) {
    EXPECT_TRUE((*fitted)[static_cast<size_t>(n - 1)].shipped);
    EXPECT_EQ((*fitted)[static_cast<size_t>(n - 1)].level, level) << "kept level " << n;
  }
  int changed = 0;
  for (int n : redo) {
    const Dressed& d = (*fitted)[static_cast<size_t>(n - 1)];
    SCOPED_TRACE(fmt::format("level {} on {}", n, d.plan));
    EXPECT_FALSE(d.shipped);
    changed += d.level != full[static_cast<size_t>(n - 1)].level;
    for (const auto& [k, level] : kept) {
      EXPECT_NE(PanelLayoutOf(d.level), PanelLayoutOf(level)) << "the board of kept level " << k;
      if (std::abs(k - n) <= kPlanRest)
        EXPECT_FALSE(CouldBeDrawnOn(level, planNamed(d.plan))) << "kept level " << k << " may be on the plan";
    }
  }
  EXPECT_GT(changed, 0) << "the other seed dresses the levels again";
}

TEST(LevelsDesign, NoLevelIsDressedOnTheOutlineOfAHandLevelNearIt) {
  const Schedule& s = ShippedSchedule();
  const auto& full = ShippedCampaign();
  ShippedLevels kept;
  for (int n = 101; n <= 180; ++n)
    if (!s.IsHand(n) && (n < 131 || n > 140)) kept.emplace(n, full[static_cast<size_t>(n - 1)].level);
  std::string error;
  auto before = DressCampaign(ShippedPlans(), s, 7, 180, HandLevels(), error, kept);
  ASSERT_TRUE(before) << error;
  // Three hand levels near 131-140 are redrawn on the outlines of plans those levels were dressed on.
  std::vector<std::string> taken;
  for (int n = 131; n <= 140 && taken.size() < 3; ++n)
    if (const Dressed& d = (*before)[static_cast<size_t>(n - 1)];
        !d.shipped && std::ranges::find(taken, d.plan) == taken.end())
      taken.push_back(d.plan);
  ASSERT_EQ(taken.size(), 3u);
  ShippedLevels hand = HandLevels();
  const std::array<int, 3> redrawn{124, 127, 150};
  for (size_t k = 0; k < redrawn.size(); ++k) {
    const Plan& plan = *std::ranges::find(ShippedPlans(), taken[k], &Plan::name);
    auto& panels = *hand.at(redrawn[k]).panels;
    for (int i = 0; i < Data::kCellCount; ++i)
      if (plan.marks[static_cast<size_t>(i)] == Mark::kHole)
        panels[static_cast<size_t>(i)] = 1;
      else if (panels[static_cast<size_t>(i)] == 1)
        panels[static_cast<size_t>(i)] = 0;
    EXPECT_TRUE(OutlineCouldBeCutFrom(hand.at(redrawn[k]), plan));
  }
  auto fitted = DressCampaign(ShippedPlans(), s, 7, 180, hand, error, kept);
  ASSERT_TRUE(fitted) << error;
  for (int n = 131; n <= 140; ++n) {
    const Dressed& d = (*fitted)[static_cast<size_t>(n - 1)];
    if (d.shipped) continue;
    SCOPED_TRACE(fmt::format("level {} on {}", n, d.plan));
    EXPECT_EQ(std::ranges::find(taken, d.plan), taken.end()) << "a plan drawn by a hand level near it";
    for (int k = n - kPlanRest; k <= n + kPlanRest; ++k)
      if (k != n) EXPECT_NE(OutlineOf(d.level), OutlineOf((*fitted)[static_cast<size_t>(k - 1)].level)) << k;
  }
}

TEST(LevelsDesign, AnOutlineIsReadAsDrawnOrMirroredAndCutFromAPlansPlainCells) {
  Plan plan;
  ASSERT_TRUE(ReadPlan(Grid({"x x . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                             ". . . . b . . . .", ". . . . . . . . .", ". . . . . . . . .",
                             ". . . . . . . . .", ". . . . . . . . .", "x . . . . . . . ."}),
                       "corner.plan", plan)
                  .empty());
  auto board = [](std::initializer_list<int> holes) {
    Data::LevelParams l;
    l.panels = std::vector<int>(Data::kCellCount, 0);
    for (int entry : holes) (*l.panels)[static_cast<size_t>(entry)] = 1;
    return l;
  };
  const auto asDrawn = board({0, 1, 72}), mirrored = board({7, 8, 80}), cut = board({0, 1, 72, 22});
  EXPECT_EQ(OutlineOf(asDrawn), OutlineOf(mirrored));
  EXPECT_NE(OutlineOf(asDrawn), OutlineOf(cut));
  for (const auto& l : {asDrawn, mirrored, cut}) EXPECT_TRUE(OutlineCouldBeCutFrom(l, plan));
  // A hole on a slot of the plan, or a plan's hole left playable, is no cut.
  EXPECT_FALSE(OutlineCouldBeCutFrom(board({0, 1, 72, 31}), plan));
  EXPECT_FALSE(OutlineCouldBeCutFrom(board({0, 1}), plan));
}

/// A stand-in bot whose games each need some moves to win: on average more with more of the colour
/// goal's pieces and more colours in play, spread evenly over 20 moves around that, so that the win
/// rate rises 5 points a move and the tuner's steps can be followed exactly. A game won with moves
/// to spare scores more.
std::vector<Outcome> ModelWins(const std::vector<Trial>& trials, int movesForEven) {
  std::vector<Outcome> outcomes;
  for (const Trial& t : trials) {
    const auto& w = *t.level.hardProbability;
    const int colours = static_cast<int>(std::ranges::count_if(w, [](int v) { return v > 0; }));
    int pieces = 0;
    for (int n : *t.level.numToGet) pieces += n;
    const double even = movesForEven + 2 * (colours - 5) + 0.4 * (pieces - 20);
    Outcome o;
    for (int g = 0; g < t.games; ++g) {
      const int needed = static_cast<int>(std::ceil(even - 10 + 20 * (g + 0.5) / t.games));
      if (needed > t.level.allowedMoves) continue;
      ++o.wins;
      o.winningMoves.push_back(std::max(1, needed));
      o.winningScores.push_back(1000 + 100 * (g % 10) + 50 * (t.level.allowedMoves - needed));
    }
    outcomes.push_back(std::move(o));
  }
  return outcomes;
}

/// Stand-in levels that the moves alone would leave on a limit of the moves, in their band but off
/// its centre: one that wins half its games at this many moves wants more than the most...
constexpr int kMovesPastTheMost = 36;
/// ...and one that wins half at this many wants fewer than the fewest.
constexpr int kMovesBelowTheFewest = 7;

TEST(LevelsDesign, TuningMovesALevelTowardItsBand) {
  const Schedule& s = ShippedSchedule();
  const Dressed* colourLevel = PlainColourLevel();
  ASSERT_NE(colourLevel, nullptr);
  struct Case {
    int movesForEven;  // the moves at which the stand-in wins half its games
    const char* what;
  };
  for (const Case& c : {Case{8, "too easy at the start"}, Case{30, "too hard at the start"},
                        Case{42, "too hard even at the most moves"}}) {
    SCOPED_TRACE(c.what);
    int rounds = 0;
    const Player player = [&](const std::vector<Trial>& trials) {
      ++rounds;
      return ModelWins(trials, c.movesForEven);
    };
    constexpr int kRounds = 12;
    const auto tuned = Tune({colourLevel}, s, player, {100, kRounds, false});
    ASSERT_EQ(tuned.size(), 1u);
    const Knobs start = StartKnobs(*colourLevel, s);
    EXPECT_TRUE(tuned[0].inBand) << tuned[0].winRate << "% at " << tuned[0].knobs.moves << " moves";
    const int startWins = ModelWins({{"x", WithKnobs(*colourLevel, start, s), 100}}, c.movesForEven)[0].wins;
    const int tunedWins = ModelWins({{"x", tuned[0].level, 100}}, c.movesForEven)[0].wins;
    EXPECT_EQ(tunedWins, tuned[0].winRate) << "the level answered is the one measured";
    EXPECT_TRUE(colourLevel->band.Holds(tunedWins));
    EXPECT_LT(std::abs(tunedWins - colourLevel->band.Centre()),
              std::abs(startWins - colourLevel->band.Centre()));
    if (c.movesForEven < 10) EXPECT_LT(tuned[0].level.allowedMoves, start.moves);
    if (c.movesForEven > 10) EXPECT_GT(tuned[0].level.allowedMoves, start.moves);
    if (c.movesForEven > 40) {
      EXPECT_GE(tuned[0].level.allowedMoves, s.MostMoves() - 3);
      EXPECT_LT(tuned[0].knobs.goalPercent, 100) << "past the most moves, fewer pieces are asked for";
    }
    EXPECT_LE(rounds, kRounds);
    EXPECT_EQ(tuned[0].level.scoreToReach,
              StarThresholds(ModelWins({{"x", tuned[0].level, 100}}, c.movesForEven)[0].winningScores))
        << "the stars come from the chosen try's winning scores";
  }
}

TEST(LevelsDesign, ALevelThatWantsMovesPastALimitAsksForFewerOrMorePieces) {
  const Schedule& s = ShippedSchedule();
  const Dressed* colourLevel = PlainColourLevel();
  ASSERT_NE(colourLevel, nullptr);
  const Band band = colourLevel->band;
  struct Case {
    int movesForEven;
    int limit;  // the limit that the goals as dressed would leave the moves on
    const char* what;
  };
  for (const Case& c : {Case{kMovesPastTheMost, s.MostMoves(), "wants more than the most moves"},
                        Case{kMovesBelowTheFewest, s.LeastMoves(), "wants fewer than the fewest"}}) {
    SCOPED_TRACE(c.what);
    // With the goals as dressed the level is in its band at the limit, on the far side of the
    // centre: the win rate only rises with the moves, so no count within the limits comes closer,
    // and moves alone leave it there.
    Knobs asDressed = StartKnobs(*colourLevel, s);
    asDressed.moves = c.limit;
    const double atLimit =
        ModelWins({{"x", WithKnobs(*colourLevel, asDressed, s), 100}}, c.movesForEven)[0].wins;
    ASSERT_TRUE(band.Holds(atLimit)) << atLimit << "% at the limit, against " << band.low << "-" << band.high;
    ASSERT_TRUE(c.limit == s.MostMoves() ? atLimit < band.Centre() : atLimit > band.Centre()) << atLimit;
    const Player player = [&](const std::vector<Trial>& trials) { return ModelWins(trials, c.movesForEven); };
    const auto tuned = Tune({colourLevel}, s, player, {100, 12, false});
    ASSERT_EQ(tuned.size(), 1u);
    EXPECT_TRUE(tuned[0].inBand) << tuned[0].winRate;
    EXPECT_GT(tuned[0].level.allowedMoves, s.LeastMoves());
    EXPECT_LT(tuned[0].level.allowedMoves, s.MostMoves());
    if (c.limit == s.MostMoves())
      EXPECT_LT(tuned[0].knobs.goalPercent, 100) << "fewer pieces to collect";
    else
      EXPECT_GT(tuned[0].knobs.goalPercent, 100) << "more pieces to collect";
    EXPECT_EQ(tuned[0].knobs.colours, asDressed.colours) << "the goals turn, not the colours";
  }
}

TEST(LevelsDesign, ALevelTooEasyAtTheFewestMovesIsGivenAGoalWhereItsKindHasRoom) {
  const Schedule& s = ShippedSchedule();
  const Dressed* plain = nullptr;
  for (const Dressed& d : ShippedCampaign())
    if (!d.shipped && !s.IsLesson(d.number) && !d.hard && !d.pies && d.goalColours.empty() &&
        !d.level.isBossGame && !d.level.isClearNormalBlockGame && !d.level.isCollectBoosterGame) {
      plain = &d;
      break;
    }
  ASSERT_NE(plain, nullptr);
  // Won at once with no piece to collect: only pieces to collect can make it harder.
  const Player player = [](const std::vector<Trial>& trials) { return ModelWins(trials, -6); };
  EXPECT_EQ(Tune({plain}, s, player, {100, 12, false})[0].knobs.extraPieces, 0) << "only when asked";
  TuneOptions noRoom{100, 12, false, 0, true, {{"colour", 0}, {"boosters", 0}}};
  EXPECT_EQ(Tune({plain}, s, player, noRoom)[0].knobs.extraPieces, 0) << "not past the colour goal's share";
  const auto tuned = Tune({plain}, s, player, {100, 12, false, 0, true, {{"colour", 1}}});
  ASSERT_EQ(tuned.size(), 1u);
  EXPECT_GT(tuned[0].knobs.extraPieces, 0);
  EXPECT_TRUE(tuned[0].level.isClearNormalBlockGame);
  EXPECT_EQ((*tuned[0].level.numToGet)[0], tuned[0].knobs.extraPieces) << "red pieces";
  EXPECT_GT((*tuned[0].level.hardProbability)[0], 0) << "red comes";
  EXPECT_TRUE(plain->band.Holds(tuned[0].winRate)) << tuned[0].winRate;
  // Line specials to make come first where that goal has room.
  const auto specials = Tune({plain}, s, player, {100, 12, false, 0, false, {{"boosters", 1}}});
  EXPECT_GT(specials[0].knobs.extraSpecials, 0);
  EXPECT_TRUE(specials[0].level.isCollectBoosterGame);
  EXPECT_EQ((*specials[0].level.specialPieces)[0], specials[0].knobs.extraSpecials);
  EXPECT_TRUE(Data::CheckLevel(specials[0].level).empty());
}

TEST(LevelsDesign, StarsAtTheMedianWinAndTheBestFifth) {
  struct Case {
    std::vector<int64_t> scores;
    std::optional<std::vector<std::int32_t>> stars;
  };
  std::vector<int64_t> tenWins;
  for (int k = 9; k >= 0; --k) tenWins.push_back(1000 + 100 * k);  // in no particular order
  const std::vector<Case> cases{
      {{}, std::nullopt},
      {tenWins, std::vector<std::int32_t>{580, 1450, 1720}},
      {{2004}, std::vector<std::int32_t>{800, 2000, 2010}},  // one win: still three rising stars
      {{5, 5, 5}, std::vector<std::int32_t>{10, 20, 30}},    // tiny scores: still three rising stars
  };
  for (const Case& c : cases)
    EXPECT_EQ(StarThresholds(c.scores), c.stars) << ::testing::PrintToString(c.scores);
}

TEST(LevelsDesign, TheWeightsAfterRepeatedFailuresAreEasierAndEveryNeededColourComes) {
  const Schedule& s = ShippedSchedule();
  int plain = 0, dropped = 0, pies = 0;
  for (const Dressed& d : ShippedCampaign()) {
    if (d.shipped || s.IsLesson(d.number) || d.level.isBossGame) continue;
    SCOPED_TRACE(d.number);
    for (int moreColours : {0, 1}) {
      Knobs knobs = StartKnobs(d, s);
      knobs.colours = 4 + moreColours;  // the fewest the tuner plays, and one more
      const Data::LevelParams l = WithKnobs(d, knobs, s);
      auto colours = [](const auto& w) { return std::ranges::count_if(*w, [](int v) { return v > 0; }); };
      auto sum = [](const auto& w) { return std::accumulate(w->begin(), w->end(), 0); };
      // What the board holds in a colour, and what its goals ask for, can always come.
      for (int code : *l.colors)
        if (code >= 1 && code <= 6) EXPECT_GT((*l.hardProbability)[static_cast<size_t>(code - 1)], 0);
      for (int c : d.goalColours) EXPECT_GT((*l.easyProbability)[static_cast<size_t>(c)], 0);
      EXPECT_EQ(EasierWeightsProblem(l).value_or(""), "");
      if (d.pies) {
        // The pies' slice colours keep their weight, and their goal more than four colours.
        ++pies;
        const std::vector<int> need = ColourNeeds(l);
        for (int c = 0; c < kColorCount; ++c)
          if (need[static_cast<size_t>(c)] >= kColourKept)
            EXPECT_EQ((*l.easyProbability)[static_cast<size_t>(c)],
                      (*l.hardProbability)[static_cast<size_t>(c)]);
        EXPECT_GE(colours(l.easyProbability), 5);
        continue;
      }
      ++plain;
      EXPECT_LE(colours(l.easyProbability), colours(l.hardProbability));
      EXPECT_GE(colours(l.easyProbability), 3);
      EXPECT_LE(sum(l.normalProbability), sum(l.hardProbability));
      dropped += colours(l.easyProbability) < colours(l.hardProbability);
    }
  }
  EXPECT_GT(pies, 0);
  EXPECT_GE(dropped * 10, plain * 9) << "nine levels in ten drop a colour for a player who keeps failing";
}

TEST(LevelsDesign, TheWeightsAfterRepeatedFailuresAreKeptOnlyWhereTheyWinClearlyMore) {
  const Schedule& s = ShippedSchedule();
  const Dressed* colourLevel = PlainColourLevel();
  ASSERT_NE(colourLevel, nullptr);
  struct Case {
    int dropWins, quarterWins;  // of 40; the first attempts win 20
    std::string kept;
    bool clearlyMore;
  };
  // A colour fewer can lose more games than it saves, as on a paws path: then it must not stay.
  for (const Case& c : std::vector<Case>{{30, 10, "drop", true},
                                         {8, 30, "quarter", true},
                                         {8, 21, "quarter", false},
                                         {22, 21, "drop", false}}) {
    SCOPED_TRACE(c.kept + (c.clearlyMore ? ", clearly more" : ", the likeliest"));
    std::vector<std::string> played;
    const Player player = [&](const std::vector<Trial>& trials) {
      std::vector<Outcome> out = ModelWins(trials, 20);
      for (size_t t = 0; t < trials.size(); ++t) {
        const std::string& name = trials[t].name;
        if (name.find("-easy-") == std::string::npos) continue;
        played.push_back(name.substr(name.rfind('-') + 1));
        out[t].wins = played.back() == "first" ? 20 : played.back() == "drop" ? c.dropWins : c.quarterWins;
      }
      return out;
    };
    const auto tuned = Tune({colourLevel}, s, player, {40, 2, true});
    ASSERT_EQ(tuned.size(), 1u);
    const std::vector<EasierWeights> candidates = EasierCandidates(tuned[0].level);
    const auto kept = std::ranges::find(candidates, c.kept, &EasierWeights::name);
    ASSERT_NE(kept, candidates.end());
    EXPECT_EQ(tuned[0].level.easyProbability, kept->easy);
    EXPECT_EQ(tuned[0].level.normalProbability, kept->normal);
    EXPECT_EQ(tuned[0].easyClearlyMore, c.clearlyMore);
    EXPECT_EQ(tuned[0].easyWinRate, 100.0 * (c.kept == "drop" ? c.dropWins : c.quarterWins) / 40);
    EXPECT_EQ(tuned[0].easyFirstWinRate, 50.0);
    EXPECT_EQ(played.front(), "first");
    EXPECT_EQ(played.size(), c.kept == "drop" && c.clearlyMore ? 2u : 3u)
        << "candidates stop at the first kept";
    EXPECT_EQ(EasierWeightsProblem(tuned[0].level).value_or(""), "");
  }
}

TEST(LevelsDesign, TheRealBotTakesMovesFromALevelItWinsTooOften) {
  const Schedule& s = ShippedSchedule();
  // The first designed level.
  Dressed d =
      *std::ranges::find_if(ShippedCampaign(), [&](const Dressed& l) { return !l.shipped && l.number > 30; });
  d.band = Band{0, 5};  // so that any win is too many
  const fs::path work = fs::temp_directory_path() / ("pebblo-design-tune-test-" + std::to_string(getpid()));
  setenv(test::kRealBotVariable, "1", 1);   // the workers play with the real bot
  std::vector<std::pair<int, int>> rounds;  // moves, wins
  const Player bot = BotPlayer(work.string(), 5, 2);
  const Player watched = [&](const std::vector<Trial>& trials) {
    std::vector<Outcome> wins = bot(trials);
    rounds.emplace_back(trials.front().level.allowedMoves, wins.front().wins);
    return wins;
  };
  const auto tuned = Tune({&d}, s, watched, {3, 2, true});
  unsetenv(test::kRealBotVariable);
  ASSERT_EQ(tuned.size(), 1u);
  ASSERT_GE(rounds.size(), 3u) << "two rounds, then the first attempts and the easier weights";
  ASSERT_GT(rounds[0].second, 0) << "the first designed level is won now and then at the most moves";
  EXPECT_EQ(rounds[0].first, s.MostMoves()) << "the first round reads the win curve";
  EXPECT_LT(rounds[1].first, rounds[0].first) << "a level won too often loses moves";
  EXPECT_EQ(tuned[0].easyFirstWinRate, 100.0 * rounds[2].second / 3) << "the first attempts come first";
  EXPECT_GE(tuned[0].easyWinRate, 0);
  fs::remove_all(work);
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Runs `levels design` on `levels` into `out`: one round of `games` games a level (0: none), played
/// by `jobs` workers (1: in this process).
int Design(const fs::path& out, const std::string& levels, int games, int jobs,
           const std::vector<std::string>& more = {}) {
  std::vector<std::string> args{"pebblo-tool",
                                "levels",
                                "design",
                                "--levels",
                                levels,
                                "--out",
                                out.string(),
                                "--seed",
                                "7",
                                "--games",
                                std::to_string(games),
                                "--rounds",
                                "1",
                                "--jobs",
                                std::to_string(jobs),
                                "--plans",
                                PlanFolder().string(),
                                "--schedule",
                                ScheduleFile().string()};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return tool::RunCli(static_cast<int>(argv.size()), argv.data());
}

/// The folder's files by name, with their bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = Slurp(e.path());
  return files;
}

TEST(LevelsDesignCommand, OneProcessOrWorkersTheSameBytesAndNoFileReplacedUnasked) {
  // Levels with time bombs, cakes and portals among them; 65 and 73 are drawn by hand.
  const std::string levels = "64-66,73-74";
  const fs::path a = fs::temp_directory_path() / ("pebblo-design-a-" + std::to_string(getpid())),
                 b = fs::temp_directory_path() / ("pebblo-design-b-" + std::to_string(getpid())),
                 c = fs::temp_directory_path() / ("pebblo-design-c-" + std::to_string(getpid()));
  fs::remove_all(a), fs::remove_all(b), fs::remove_all(c);
  // Twice in this process, one game after another, and once in fresh worker processes.
  test::InstallBoundedRealBot();
  ASSERT_EQ(Design(a, levels, 1, 1), 0);
  ASSERT_EQ(Design(b, levels, 1, 1), 0);
  setenv(test::kRealBotVariable, "1", 1);
  const int workers = Design(c, levels, 1, 2);
  // Workers that find no game to play leave every tuning game failed: the run writes nothing.
  const std::string before = Slurp(c / "64.txt");
  setenv("PEBBLO_ASSETS", (c / "no-assets").c_str(), 1);
  EXPECT_EQ(Design(c, "64", 1, 2, {"--force"}), 1) << "a level none of whose games played is not written";
  unsetenv("PEBBLO_ASSETS");
  EXPECT_EQ(Slurp(c / "64.txt"), before);
  unsetenv(test::kRealBotVariable);
  tool::playtest::SetGamePlayer({});
  ASSERT_EQ(workers, 0);
  const auto files = Files(a);
  EXPECT_EQ((std::vector<std::string>{"64.txt", "66.txt", "74.txt"}),
            (std::vector<std::string>{std::views::keys(files).begin(), std::views::keys(files).end()}))
      << "only the levels not drawn by hand are written";
  EXPECT_EQ(files, Files(b)) << "a process that played before designs the same levels";
  EXPECT_EQ(files, Files(c)) << "playing in this process or in workers designs the same levels";
  std::vector<std::string> check{"pebblo-tool", "levels", "check"};
  for (const auto& [name, text] : files) check.push_back((a / name).string());
  std::vector<char*> argv;
  for (std::string& s : check) argv.push_back(s.data());
  EXPECT_EQ(tool::RunCli(static_cast<int>(argv.size()), argv.data()), 0)
      << "every file written passes the check";

  // Dressed without play from here on, beside a designer's level 65, counted as it stands.
  const std::string handLevel = Slurp(LevelFolder() / "65.txt");
  std::ofstream(b / "65.txt", std::ios::trunc) << handLevel;
  ASSERT_EQ(Design(b, "64-66", 0, 1, {"--force"}), 0);
  std::ofstream(a / "65.txt", std::ios::trunc) << "not a level";
  EXPECT_EQ(Design(a, "64", 0, 1, {"--force"}), 1)
      << "a level drawn by hand that does not read stops the run";
  EXPECT_EQ(Slurp(a / "64.txt"), files.at("64.txt"));
  std::ofstream(a / "65.txt", std::ios::trunc) << handLevel;
  std::ofstream(a / "66.txt", std::ios::trunc) << "edited by hand";
  EXPECT_EQ(Design(a, "64-66", 0, 1), 1);
  EXPECT_EQ(Slurp(a / "66.txt"), "edited by hand") << "no file is replaced without --force";
  EXPECT_EQ(Slurp(a / "64.txt"), files.at("64.txt")) << "nor any other of the run";
  EXPECT_EQ(Design(a, "64-66", 0, 1, {"--force"}), 0);
  EXPECT_EQ(Slurp(a / "66.txt"), Slurp(b / "66.txt"));
  EXPECT_EQ(Slurp(a / "65.txt"), handLevel) << "a level drawn by hand is never replaced";
  EXPECT_EQ(Design(a, "65", 0, 1, {"--force"}), 1) << "nothing to design";
  EXPECT_EQ(Design(a, "65,73", 0, 1, {"--force", "--stand-ins"}), 0);
  EXPECT_EQ(Slurp(a / "65.txt"), handLevel);
  EXPECT_TRUE(fs::exists(a / "73.txt")) << "a level drawn by hand that has no file yet gets a stand-in";
  fs::remove_all(a), fs::remove_all(b), fs::remove_all(c);
}

}  // namespace
