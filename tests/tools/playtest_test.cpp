// The play-test harness with a stand-in bot: worker processes, their deaths, and results that do
// not depend on how a run is cut up.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "fake_bot.h"
#include "playtest.h"
#include "playtest_process.h"
#include "playtest_workers.h"

namespace {

using namespace tool::playtest;

using Results = std::map<std::pair<std::string, int>, GameResult>;

// The run seed is fixed at 7, so two calls can be compared game by game whatever their units and
// job count. Results are keyed by level and game number, which drops the order of arrival.
Results Play(const std::vector<Unit>& units, int jobs) {
  RunOptions options;
  options.runSeed = 7;
  options.jobs = jobs;
  Results out;
  bool ok = RunUnits(units, options, [&](const Unit& unit, int game, const GameResult& r) {
    // emplace refuses a key that is already there, so a game delivered twice fails here instead of
    // quietly replacing the first result.
    EXPECT_TRUE(out.emplace(std::pair{unit.level, game}, r).second)
        << unit.level << " game " << game << " twice";
  });
  EXPECT_TRUE(ok);
  return out;
}

TEST(Playtest, EveryGameArrivesOnceWithTheSameResultHoweverTheRunIsCut) {
  Results one = Play({{"1", 0, 6}, {"2", 0, 6}}, 1);
  // The last number of a unit is one past its final game: 0 to 2 and 2 to 6 together cover games 0
  // to 5 of level 1, the same six as the single unit above. Two levels of six games give the 12
  // expected below.
  Results cut = Play({{"1", 0, 2}, {"2", 0, 3}, {"1", 2, 6}, {"2", 3, 6}}, 3);
  ASSERT_EQ(one.size(), 12u);
  ASSERT_EQ(cut.size(), 12u);
  for (const auto& [key, r] : one) {
    SCOPED_TRACE(key.first + " game " + std::to_string(key.second));
    const GameResult& c = cut.at(key);
    EXPECT_EQ(r.digest, c.digest);
    EXPECT_EQ(r.moves, c.moves);
    // The worker played the seed the run would give that game.
    GameRequest request{key.first, key.second, GameSeed(7, key.first, key.second)};
    // The 7 given to GameSeed has to match the run seed in Play. The game is played again in this
    // process, so a worker that was handed another seed shows up as a different digest.
    EXPECT_EQ(r.digest, test::FakeGame(request).digest);
  }
  EXPECT_NE(one.at({"1", 0}).digest, one.at({"2", 0}).digest) << "levels get seeds of their own";
}

// One unit holds all five games, so games 3 and 4 can arrive without error only if the rest of the
// unit survives the death in game 2.
TEST(Playtest, ADyingWorkerCostsOneGameAndAFreshOneGoesOn) {
  Results r = Play({{"crash", 0, 5}}, 2);
  ASSERT_EQ(r.size(), 5u);
  for (int g = 0; g < 5; ++g) {
    SCOPED_TRACE(g);
    const GameResult& game = r.at({"crash", g});
    EXPECT_EQ(game.errors, g == 2 ? 1 : 0);
    if (g == 2) EXPECT_NE(game.problem.find("signal"), std::string::npos) << game.problem;
  }
}

TEST(Playtest, StallsArriveWithTheirProblem) {
  Results r = Play({{"stall", 0, 4}}, 1);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_FALSE(r.at({"stall", 0}).stalled);
  EXPECT_TRUE(r.at({"stall", 1}).stalled);
  EXPECT_EQ(r.at({"stall", 1}).problem, "the drop step ran 30 s");
}

TEST(Playtest, TheCommandPrintsARowALevelAndTheReplayOfEachStall) {
  auto file =
      std::filesystem::temp_directory_path() / ("pebblo-playtest-" + std::to_string(getpid()) + "-stall");
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // command starts and reads it.
  std::ofstream(file) << "{}";
  auto [out, code] = test::Playtest("--levels 4-5 " + file.string() + " --games 4 --seed 9 --jobs 2 --json");
  // With stalls in the run the command is expected to exit with 1; the single clean game further
  // down exits with 0.
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find(R"({"level":"4","games":4,)"), std::string::npos) << out;
  EXPECT_NE(out.find(R"({"level":"5","games":4,)"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("stalls":2,)"), std::string::npos) << out;
  std::string replay = "replay: pebblo-tool playtest " + file.string() + " --game 3 --seed 9 --bot goals";
  EXPECT_NE(out.find(replay), std::string::npos) << out;

  // Replaying one game plays the very game the run played.
  auto [alone, aloneCode] = test::Playtest("--levels 5 --game 2 --seed 9 --json");
  EXPECT_EQ(aloneCode, 0) << alone;
  Results run = Play({{"5", 2, 3}}, 1);  // seed 7: another run
  GameRequest request{"5", 2, GameSeed(9, "5", 2)};
  // The printed digest belongs to the level, folded from its games starting at 0. With one game
  // played, that is a single fold. The format pads to 16 hex digits, so a digest with leading
  // zeros still matches.
  uint64_t level = FoldDigest(0, test::FakeGame(request).digest);
  EXPECT_NE(alone.find(fmt::format(R"("digest":"{:016x}")", level)), std::string::npos) << alone;
  // Same level and game under seed 7 instead of 9: the digests must differ, or the match above
  // would not prove that --seed was used.
  EXPECT_NE(run.at({"5", 2}).digest, test::FakeGame(request).digest);
  std::filesystem::remove(file);
}

TEST(Playtest, AResultLineReadsBackAndAnythingElseIsRefused) {
  // Values chosen to strain the text form: the digest is too large for a signed 64-bit integer,
  // the score below is too large for a signed 32-bit one, and the problem holds quotes and a line
  // break that must be escaped to stay on one line.
  GameResult g{true, false, 2, 17, 1234, 20.5, 0xfedcba9876543210ull, "an \"odd\" line\n"};
  g.tally = {{"use LINE", 3}, {"swap bomb+line-h", 1}};
  g.goalMoves = 11, g.score = 4'000'000'123;
  auto back = ReadResultLine(ResultLine({"12", 4, 99}, g));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->second.tally, g.tally);
  // Cleared after the comparison above, so that the same result can also be written without a
  // tally.
  g.tally.clear();
  EXPECT_EQ(ResultLine({"12", 4, 99}, g).find("tally"), std::string::npos) << "no tally, no field";
  EXPECT_EQ(back->first, 4);
  EXPECT_EQ(back->second.digest, g.digest);
  EXPECT_EQ(back->second.problem, g.problem);
  EXPECT_EQ(back->second.frames, 1234);
  EXPECT_EQ(back->second.goalMoves, 11);
  EXPECT_EQ(back->second.score, 4'000'000'123);
  EXPECT_TRUE(back->second.won);
  for (const char* line : {"", "{}", "not json", R"({"game": 1, "won": "yes"})", "[1,2]"})
    EXPECT_FALSE(ReadResultLine(line)) << line;
}

TEST(Playtest, LevelListsReadRangesAndRefuseNonsense) {
  struct Case {
    const char* spec;
    std::vector<std::string> levels;  // empty: refused
  };
  // Ranges include both ends, so 1-3 gives three levels. One bad item refuses the whole list: 0-2
  // yields nothing, not 1 and 2.
  for (const Case& c : std::vector<Case>{{"12", {"12"}},
                                         {"1-3", {"1", "2", "3"}},
                                         {"1-2,9,30-31", {"1", "2", "9", "30", "31"}},
                                         {"0-2", {}},
                                         {"5-3", {}},
                                         {"a", {}},
                                         {"1,,2", {}},
                                         {"", {}},
                                         {"3-", {}}}) {
    SCOPED_TRACE(c.spec);
    std::string error;
    auto got = ParseLevelList(c.spec, error);
    if (c.levels.empty()) {
      EXPECT_FALSE(got);
      // A refusal must also say why, through the error argument.
      EXPECT_FALSE(error.empty());
    } else {
      ASSERT_TRUE(got);
      EXPECT_EQ(*got, c.levels);
    }
  }
}

}  // namespace
