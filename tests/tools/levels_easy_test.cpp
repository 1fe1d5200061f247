// The weights after repeated failures: the candidates only lower colours the board can spare, the
// shipped rule tells easier from not, and the command keeps only a candidate that wins clearly more,
// rewriting only the two weight lists and only when told.
#include "levels_easy.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/kinds.h"
#include "data/level_codes.h"
#include "data/level_json.h"

namespace {

namespace fs = std::filesystem;
using namespace tool::design;
using W = std::vector<std::int32_t>;

std::string Slurp(const fs::path& p) {
  std::stringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}

Data::LevelParams Level(W hard) {
  Data::LevelParams l;
  l.hardProbability = std::move(hard);
  l.panels = std::vector<std::int32_t>(Data::kCellCount, 0);
  l.colors = std::vector<std::int32_t>(Data::kCellCount, 0);
  l.numToGet = W(kColorCount, 0);
  return l;
}

TEST(LevelsEasy, CandidatesLowerOnlyColoursTheBoardCanSpare) {
  using namespace Data::panel_code;
  struct Case {
    const char* what;
    Data::LevelParams level;
    std::vector<std::pair<W, W>> expected;  // easy, normal of each candidate in order
  };
  std::vector<Case> cases;
  {
    // Nothing asks for a colour: the last one goes, or comes at a quarter.
    Case c{"five plain colours", Level({20, 20, 20, 20, 20, 0}), {}};
    c.expected = {{{20, 20, 20, 20, 0, 0}, {20, 20, 20, 20, 10, 0}},
                  {{20, 20, 20, 20, 5, 0}, {20, 20, 20, 20, 12, 0}}};
    cases.push_back(std::move(c));
  }
  {
    // A six-slice pie needs every colour: none is lowered (lowered, the bot filled pies less often).
    Case c{"six-slice pie", Level({20, 20, 20, 20, 20, 20}), {}};
    (*c.level.panels)[40] = kPie6;
    (*c.level.colors)[3] = 1;
    cases.push_back(std::move(c));
  }
  {
    // A five-slice pie has no purple, so purple can go: five colours stay for the pie's goal.
    Case c{"five-slice pie", Level({20, 20, 20, 20, 20, 20}), {}};
    (*c.level.panels)[40] = kPie5;
    c.expected = {{{20, 20, 20, 20, 0, 20}, {20, 20, 20, 20, 10, 20}},
                  {{20, 20, 20, 20, 5, 20}, {20, 20, 20, 20, 12, 20}}};
    cases.push_back(std::move(c));
  }
  {
    // Colours to collect and the gauge's are kept whatever else needs them less.
    Case c{"goals keep their colours", Level({20, 20, 0, 0, 0, 0}), {}};
    c.level.isClearNormalBlockGame = true;
    (*c.level.numToGet)[0] = 10;
    c.level.isSpecialItemOfferGame = true;
    c.level.collectedBlockForSpecialOffer = 1;
    cases.push_back(std::move(c));
  }
  {
    // Every colour played stands on the board: the one placed least is lowered, none dropped.
    Case c{"every colour placed", Level({20, 20, 20, 0, 20, 0}), {}};
    const W codes{1, 1, 2, 2, 3, 5, 5};  // red, yellow and purple twice, green once
    std::ranges::copy(codes, c.level.colors->begin());
    c.expected = {{{20, 20, 5, 0, 20, 0}, {20, 20, 12, 0, 20, 0}}};
    cases.push_back(std::move(c));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<EasierWeights> got = EasierCandidates(c.level);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].easy, c.expected[k].first) << got[k].name;
      EXPECT_EQ(got[k].normal, c.expected[k].second) << got[k].name;
      // Whatever the rule offers, the shipped set's check takes.
      Data::LevelParams l = c.level;
      l.easyProbability = got[k].easy;
      l.normalProbability = got[k].normal;
      EXPECT_EQ(EasierWeightsProblem(l).value_or(""), "") << got[k].name;
    }
  }
}

TEST(LevelsEasy, TheRuleRefusesWeightsThatAreNotEasier) {
  struct Case {
    W normal, easy;
    const char* problem;  // a word of the problem; null when the weights are easier
  };
  const std::vector<Case> cases = {
      {{20, 20, 20, 20, 12, 0}, {20, 20, 20, 20, 5, 0}, nullptr},
      {{20, 20, 20, 20, 10, 0}, {20, 20, 20, 20, 0, 0}, nullptr},
      {{20, 20, 20, 20, 20, 0}, {20, 20, 20, 20, 20, 0}, "lower no colour"},  // the same as hard
      {{20, 20, 20, 20, 15, 0}, {20, 20, 20, 20, 10, 0}, "lower no colour"},  // half wins no more
      {{30, 20, 20, 20, 20, 0}, {40, 20, 20, 20, 20, 0}, "raise"},            // one colour favoured
      {{20, 20, 20, 20, 2, 0}, {20, 20, 20, 20, 5, 0}, "between"},
      {{20, 20, 20, 20, 25, 0}, {20, 20, 20, 20, 5, 0}, "between"},
  };
  for (const Case& c : cases) {
    Data::LevelParams l = Level({20, 20, 20, 20, 20, 0});
    l.normalProbability = c.normal;
    l.easyProbability = c.easy;
    const std::string problem = EasierWeightsProblem(l).value_or("");
    if (c.problem)
      EXPECT_NE(problem.find(c.problem), std::string::npos)
          << fmt::format("{}: {}", fmt::join(c.easy, ","), problem);
    else
      EXPECT_EQ(problem, "");
  }
  // A small weight lowers to 1 at the least, which the rule takes as a quarter.
  Data::LevelParams small = Level({3, 3, 3, 3, 3, 0});
  // Every colour stands on the board, purple least: it is lowered, not dropped.
  std::ranges::copy(W{1, 1, 2, 2, 3, 3, 4, 4, 5}, small.colors->begin());
  const std::vector<EasierWeights> lowered = EasierCandidates(small);
  ASSERT_FALSE(lowered.empty());
  small.easyProbability = lowered.back().easy;
  small.normalProbability = lowered.back().normal;
  EXPECT_EQ(small.easyProbability, (W{3, 3, 3, 3, 1, 0}));
  EXPECT_EQ(EasierWeightsProblem(small).value_or(""), "");
  Data::LevelParams missing = Level({20, 20, 20, 20, 20, 0});
  EXPECT_TRUE(EasierWeightsProblem(missing));
  // With a six-slice pie every colour is kept: the first attempts' weights are the easiest.
  Data::LevelParams pie = Level(W(kColorCount, 20));
  (*pie.panels)[40] = Data::panel_code::kPie6;
  pie.normalProbability = pie.easyProbability = W(kColorCount, 20);
  EXPECT_EQ(EasierWeightsProblem(pie).value_or(""), "");
  pie.easyProbability = W{40, 20, 20, 20, 20, 20};
  EXPECT_NE(EasierWeightsProblem(pie).value_or("").find("kept"), std::string::npos);
}

TEST(LevelsEasy, ClearlyMoreIsATenthOfTheGamesOrAllThatIsLeft) {
  struct Case {
    int wins, first, games;
    bool more;
  };
  for (const Case& c : std::vector<Case>{{24, 20, 40, true},
                                         {23, 20, 40, false},
                                         {40, 38, 40, true},
                                         {39, 38, 40, false},
                                         {40, 40, 40, true},
                                         {39, 40, 40, false},
                                         {2, 1, 3, true},
                                         {10, 20, 40, false}})
    EXPECT_EQ(WinsClearlyMore(c.wins, c.first, c.games), c.more)
        << c.wins << " of " << c.games << " vs " << c.first;
}

/// A stand-in bot whose wins follow the weights: the first attempts win 20 of 40, a dropped colour
/// 22 (not clearly more), a colour at a quarter 30. A level named "stuck" never wins more.
std::vector<Outcome> PlayByWeights(const std::vector<Trial>& trials, std::vector<std::string>* played) {
  std::vector<Outcome> out;
  for (const Trial& t : trials) {
    if (played) played->push_back(t.name);
    const W& w = *t.level.hardProbability;
    Outcome o;
    o.wins = std::ranges::count(w, 0) > 1 ? 22 : std::ranges::count(w, 5) == 1 ? 30 : 20;
    if (t.name.starts_with("stuck")) o.wins = 20;
    out.push_back(o);
  }
  return out;
}

TEST(LevelsEasy, TheFirstCandidateThatWinsClearlyMoreIsKept) {
  std::vector<std::string> played;
  const Player player = [&](const std::vector<Trial>& t) { return PlayByWeights(t, &played); };
  Data::LevelParams pie = Level(W(kColorCount, 20));
  (*pie.panels)[40] = Data::panel_code::kPie6;
  const std::vector<std::pair<std::string, Data::LevelParams>> levels = {
      {"61", Level({20, 20, 20, 20, 20, 0})}, {"stuck", Level({20, 20, 20, 20, 20, 0})}, {"pie", pie}};
  const std::vector<EasyChoice> got = ChooseEasierWeights(levels, 40, player);
  ASSERT_EQ(got.size(), 3u);
  ASSERT_TRUE(got[2].chosen);
  EXPECT_EQ(got[2].chosen->easy, W(kColorCount, 20)) << "every colour kept: the first attempts' weights";
  EXPECT_EQ(got[2].chosen->normal, W(kColorCount, 20));
  EXPECT_TRUE(std::ranges::none_of(played, [](const std::string& n) { return n.starts_with("pie"); }));
  EXPECT_EQ(got[0].firstWins, 20);
  ASSERT_TRUE(got[0].chosen);
  EXPECT_EQ(got[0].chosen->easy, (W{20, 20, 20, 20, 5, 0})) << "dropping won too little to be kept";
  EXPECT_EQ(got[0].tried, (std::vector<std::pair<std::string, int>>{{"drop", 22}, {"quarter", 30}}));
  EXPECT_FALSE(got[1].chosen);
  EXPECT_EQ(got[1].tried.size(), 2u) << "every candidate was tried";
  // The first attempts are played once, and a level stops once it has its weights.
  EXPECT_EQ(std::ranges::count(played, std::string("61-first")), 1);
  EXPECT_EQ(std::ranges::count_if(played, [](const std::string& n) { return n.starts_with("61-"); }), 3);
}

TEST(LevelsEasy, OwnWeightsThatAnotherCandidateBeatDoNotStay) {
  // As on a paws path: a colour fewer wins 8 of 40, a colour at a quarter 16, the first attempts 20.
  const Player player = [](const std::vector<Trial>& trials) {
    std::vector<Outcome> out;
    for (const Trial& t : trials) {
      const W& w = *t.level.hardProbability;
      Outcome o;
      o.wins = std::ranges::count(w, 0) > 1 ? 8 : std::ranges::count(w, 5) == 1 ? 16 : 20;
      out.push_back(o);
    }
    return out;
  };
  Data::LevelParams dropped = Level({20, 20, 20, 20, 20, 0});
  dropped.easyProbability = W{20, 20, 20, 20, 0, 0};
  dropped.normalProbability = W{20, 20, 20, 20, 10, 0};
  const std::vector<EasyChoice> got =
      ChooseEasierWeights({{"541", dropped}, {"62", Level({20, 20, 20, 20, 20, 0})}}, 40, player);
  ASSERT_EQ(got.size(), 2u);
  ASSERT_TRUE(got[0].chosen);
  EXPECT_EQ(got[0].chosen->easy, (W{20, 20, 20, 20, 5, 0})) << "the quarter beat the dropped colour";
  EXPECT_FALSE(got[0].clearlyMore);
  EXPECT_FALSE(got[1].chosen) << "weights that are no candidate stay when none wins clearly more";
}

TEST(LevelsEasy, TheCommandRewritesOnlyTheTwoListsAndOnlyWhenTold) {
  const fs::path dir = fs::temp_directory_path() / fmt::format("levels-easy-{}", getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string level =
      "{\n\t\"isMaxMovesGame\": true,\n\t\"allowedMoves\": 20,\n\t\"easyProbability\": [20,20,20,20,20,0],\n"
      "\t\"normalProbability\": [20,20,20,20,20,0],\n\t\"hardProbability\": [20,20,20,20,20,0],\n"
      "\t\"useTypeProbability\": false,\n\t\"author\": \"design\"\n}\n";
  for (const char* name : {"61", "62"})
    std::ofstream(dir / fmt::format("{}.txt", name), std::ios::binary) << level;
  // Level 62 never wins more, whatever its weights.
  const Player player = [](const std::vector<Trial>& trials) {
    std::vector<Trial> renamed = trials;
    for (Trial& t : renamed)
      if (t.name.starts_with("62-")) t.name = "stuck" + t.name;
    return PlayByWeights(renamed, nullptr);
  };
  auto run = [&](bool write, std::string levels = "61-62") {
    EasyOptions o;
    o.levels = std::move(levels);
    o.dir = dir.string();
    o.write = write;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = RunLevelsEasy(o, player);
    testing::internal::GetCapturedStderr();
    return std::pair(rc, testing::internal::GetCapturedStdout());
  };

  auto [rc, shown] = run(false);
  EXPECT_EQ(rc, 0) << shown;
  EXPECT_EQ(Slurp(dir / "61.txt"), level) << "without --write no file changes";

  std::tie(rc, shown) = run(true);
  EXPECT_EQ(rc, 0) << shown;
  std::string expected = level;
  expected.replace(expected.find("[20,20,20,20,20,0]"), 18, "[20,20,20,20,5,0]");
  expected.replace(expected.find("[20,20,20,20,20,0]"), 18, "[20,20,20,20,12,0]");
  EXPECT_EQ(Slurp(dir / "61.txt"), expected) << shown;
  EXPECT_EQ(Slurp(dir / "62.txt"), level) << "a candidate that does not win more is not kept";
  EXPECT_TRUE(std::ranges::none_of(fs::directory_iterator(dir),
                                   [](const auto& e) { return e.path().extension() == ".part"; }));

  // A game that stalls measures nothing: no file is written.
  std::ofstream(dir / "61.txt", std::ios::binary) << level;
  {
    EasyOptions o;
    o.levels = "61";
    o.dir = dir.string();
    o.write = true;
    const Player stalling = [&](const std::vector<Trial>& trials) {
      std::vector<Outcome> out = PlayByWeights(trials, nullptr);
      out.back().problems = 1;
      return out;
    };
    testing::internal::CaptureStdout();
    EXPECT_NE(RunLevelsEasy(o, stalling), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Slurp(dir / "61.txt"), level);
    std::ofstream(dir / "61.txt", std::ios::binary) << expected;
  }

  // Level 61 now meets the rule: with --unfit it is not played, and only level 62 is.
  {
    EasyOptions o;
    o.levels = "61-62";
    o.dir = dir.string();
    o.unfit = true;
    std::vector<std::string> played;
    const Player recording = [&](const std::vector<Trial>& t) { return PlayByWeights(t, &played); };
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunLevelsEasy(o, recording), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::ranges::none_of(played, [](const std::string& n) { return n.starts_with("61-"); }));
    EXPECT_TRUE(std::ranges::any_of(played, [](const std::string& n) { return n.starts_with("62-"); }));
  }

  EXPECT_NE(run(false, "63").first, 0) << "a level with no file is refused";
  std::ofstream(dir / "64.txt", std::ios::binary) << "{\n\t\"allowedMoves\": 20\n}\n";
  EXPECT_NE(run(true, "61,64").first, 0) << "a level without weight lists is refused";
  EXPECT_EQ(Slurp(dir / "61.txt"), expected) << "and nothing is written then";
  fs::remove_all(dir);
}

}  // namespace
