// Mixed boards and mutated levels, in short: every board of a run is well formed and made again
// from its seed, the pairs walk every element pair, a few boards play to their end without a
// stall or an error, and a few mutants are each refused or played without a crash or a stall.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "bot_engine_table.h"
#include "bot_play.h"
#include "data/level_check.h"
#include "data/level_codes.h"
#include "data/level_json.h"
#include "fake_bot.h"
#include "level_mutants.h"
#include "mixed_boards.h"
#include "playtest.h"
#include "playtest_workers.h"

namespace {

using namespace tool;

TEST(MixedBoards, EveryBoardIsWellFormedAndMadeAgainFromItsSeed) {
  const int boards = 3 * mixed::PairCount();
  std::set<std::string> pairs;
  for (uint64_t seed : {1u, 77u}) {
    for (int k = 0; k < boards; ++k) {
      mixed::Board b = mixed::MakeBoard(seed, k);
      SCOPED_TRACE(b.name);
      for (const auto& p : b.problems) ADD_FAILURE() << p.field << ": " << p.what;
      EXPECT_EQ(b.problems.size(), Data::CheckLevel(b.level).size());
      EXPECT_EQ(mixed::MakeBoard(seed, k).level, b.level);
      pairs.insert(b.name.substr(b.name.find('-', 6) + 1));
    }
  }
  const size_t n = mixed::ElementNames().size();
  EXPECT_EQ(pairs.size(), n < 2 ? 1 : n * (n - 1) / 2) << "every pair of elements is walked";
  EXPECT_NE(mixed::MakeBoard(1, 0).level, mixed::MakeBoard(2, 0).level) << "the seed makes the board";
}

TEST(MixedBoards, EveryCakeHasLivesToLose) {
  // A cake breaks when the last life of its quarters goes: with none it would stand for ever, and
  // a cake goal over it would be met before the first move.
  int cakes = 0;
  for (uint64_t seed : {1u, 77u}) {
    for (int k = 0; k < 3 * mixed::PairCount(); ++k) {
      const mixed::Board b = mixed::MakeBoard(seed, k);
      for (int i = 0; i < Data::kCellCount; ++i) {
        const int code = (*b.level.panels)[static_cast<size_t>(i)];
        if (!Data::panel_code::IsCake(code)) continue;
        cakes += code == Data::panel_code::kCakeA || code == Data::panel_code::kBurstCakeA;
        EXPECT_GE((*b.level.strengths)[static_cast<size_t>(i)], 2)
            << b.name << ": a cake quarter without a life at " << Data::CellName(i);
      }
    }
  }
  EXPECT_GT(cakes, 20) << "enough cakes to tell";
}

TEST(MixedBoards, EveryBossFormStandsOnSomeBoard) {
  // The cave, bosses 1 to 6 (panel codes) and the piece boss (piece code 31).
  const std::set<int> forms{11, 40, 41, 42, 43, 44, 45, -31};
  std::set<int> seen;
  for (uint64_t seed : {1u, 2u, 3u}) {
    for (int k = 0; k < 3 * mixed::PairCount(); ++k) {
      mixed::Board b = mixed::MakeBoard(seed, k);
      if (!b.level.isBossGame) continue;
      for (int code : *b.level.panels)
        if (forms.contains(code)) seen.insert(code);
      for (int code : *b.level.pieces)
        if (forms.contains(-code)) seen.insert(-code);
    }
  }
  EXPECT_EQ(seen, forms);
}

TEST(MixedBoards, AFewBoardsPlayToTheirEndWithoutAStallOrAnError) {
  constexpr int kBoards = 4;
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("pebblo-mixed-test-" + std::to_string(getpid()))).string();
  std::string error;
  auto files = mixed::WriteBoards(9, kBoards, folder, error);
  ASSERT_TRUE(files) << error;
  ASSERT_EQ(files->size(), static_cast<size_t>(kBoards));
  for (const std::string& file : *files) {
    SCOPED_TRACE(file);
    bot::EngineTable table;
    playtest::GameResult r = bot::PlayGame(
        table, playtest::GameRequest{file, 0, playtest::GameSeed(9, file, 0)}, test::kRealGameTimeLimit);
    EXPECT_FALSE(r.stalled) << r.problem;
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_GT(r.moves, 0);
  }
  std::filesystem::remove_all(folder);
}

TEST(LevelMutants, EachIsMadeAgainFromItsSeedAndMostAreRefused) {
  const Data::LevelParams good = mixed::MakeBoard(3, 0).level;
  int refused = 0;
  constexpr int kMutants = 200;
  for (int k = 0; k < kMutants; ++k) {
    mutants::Mutant m = mutants::Mutate(good, 5, k);
    SCOPED_TRACE(m.what);
    EXPECT_FALSE(m.what.empty());
    EXPECT_NE(m.level, good) << "a mutant differs from its level";
    EXPECT_EQ(mutants::Mutate(good, 5, k).level, m.level);
    refused += Data::CheckLevel(m.level).empty() ? 0 : 1;
  }
  // Spoils that stay within the rules (another kind in a cell, a shuffled cell) are played instead.
  EXPECT_GT(refused, kMutants / 3);
  EXPECT_LT(refused, kMutants);
}

TEST(LevelMutants, APlayedMutantNeitherCrashesNorStalls) {
  constexpr int kMutants = 24;
  const auto folder =
      std::filesystem::temp_directory_path() / ("pebblo-mutants-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::vector<playtest::Unit> units;
  for (int k = 0; k < kMutants; ++k) {
    mutants::Mutant m = mutants::Mutate(mixed::MakeBoard(4, k).level, 4, k);
    if (!Data::CheckLevel(m.level).empty()) continue;
    const std::string path = (folder / fmt::format("mutant-{}.txt", k)).string();
    std::ofstream(path) << Data::WriteLevelText(m.level);
    units.push_back({path, 0, 1});
  }
  ASSERT_FALSE(units.empty());
  setenv(test::kRealBotVariable, "1", 1);
  playtest::RunOptions options;
  options.runSeed = 4;
  options.jobs = 2;
  int played = 0;
  EXPECT_TRUE(
      playtest::RunUnits(units, options, [&](const playtest::Unit& unit, int, const playtest::GameResult& r) {
        SCOPED_TRACE(unit.level);
        ++played;
        EXPECT_FALSE(r.stalled) << r.problem;
        EXPECT_EQ(r.problem.find("signal"), std::string::npos) << r.problem;
      }));
  unsetenv(test::kRealBotVariable);
  EXPECT_EQ(played, static_cast<int>(units.size()));
  std::filesystem::remove_all(folder);
}

}  // namespace
