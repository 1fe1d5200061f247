// The monkey on the real game, as `pebblo-tool monkey` runs it: a short run from each stage of
// progress passes (no error, no crash, the lobby reached on every trip, the quit question answered
// both ways), a seed is a game step for step, and a fault planted in the game fails the run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct MonkeyRun {
  int exitCode = -1;
  nlohmann::json report;
  std::string output;
};

/// Runs the tool's monkey with `args` and reads its JSON report.
MonkeyRun Monkey(const std::string& args) {
  const std::string command = std::string(PEBBLO_TOOL_PROGRAM) + " monkey --json " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  MonkeyRun run;
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) run.output += buffer.data();
  const int status = pipe ? pclose(pipe.release()) : -1;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const size_t brace = run.output.find("{\"stage\"");
  run.report =
      nlohmann::json::parse(brace == std::string::npos ? "" : run.output.substr(brace), nullptr, false);
  return run;
}

MonkeyRun Passing(const std::string& args) {
  MonkeyRun run = Monkey(args);
  if (run.exitCode != 0 || run.report.is_discarded())
    ADD_FAILURE() << "monkey " << args << ":\n" << run.output;
  return run;
}

class MonkeyStage : public testing::TestWithParam<const char*> {};

TEST_P(MonkeyStage, PlaysAMinuteAndAHalfAndAlwaysFindsTheLobby) {
  const MonkeyRun run =
      Passing(std::string("--stage ") + GetParam() + " --seed 11 --minutes 1.5 --home-every 30");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report["failure"], "");
  EXPECT_GE(run.report["game_seconds"].get<double>(), 90.0);
  EXPECT_GE(run.report["homes"].get<int>(), 3) << run.report.dump();
  EXPECT_GT(run.report["actions"].get<int>(), 50);
  // A stage of its own is a profile that an earlier launch played up to: one launch more than the
  // quit question's answers made.
  const int own = std::string(GetParam()) == "fresh" ? 0 : 1;
  EXPECT_EQ(run.report["launches"].get<int>(), 1 + own + run.report["quits"].get<int>()) << run.report.dump();
  // It got past the title: the lobby and at least one popup over it were played with.
  bool lobby = false, popup = false;
  for (const auto& [where, count] : run.report["screens"].items()) {
    lobby = lobby || where == "WorldMapScene";
    popup = popup || where.starts_with("WorldMapScene/");
  }
  EXPECT_TRUE(lobby && popup) << run.report["screens"].dump();
}

INSTANTIATE_TEST_SUITE_P(Stages, MonkeyStage, testing::Values("fresh", "middle", "deep"));

TEST(Monkey, AnswersTheQuitQuestionBothWaysAndComesBackAfterAQuit) {
  const MonkeyRun run = Passing("--stage middle --seed 5 --minutes 6 --home-every 30");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_GT(run.report["stays"].get<int>(), 0) << "stay keeps the game running";
  EXPECT_GT(run.report["quits"].get<int>(), 0) << "quit ends it, and the game is launched again";
  EXPECT_GE(run.report["game_seconds"].get<double>(), 360.0);
}

TEST(Monkey, TheSameSeedDoesTheSameThingsToTheSameGame) {
  const std::string args = "--stage middle --seed 5 --minutes 0.75 --steps";
  MonkeyRun a = Passing(args), b = Passing(args);
  ASSERT_EQ(a.exitCode, 0);
  ASSERT_EQ(b.exitCode, 0);
  const nlohmann::json& stepsA = a.report["steps"];
  const nlohmann::json& stepsB = b.report["steps"];
  ASSERT_GT(stepsA.size(), 20u);
  for (size_t i = 0; i < std::min(stepsA.size(), stepsB.size()); ++i)
    ASSERT_EQ(stepsA[i], stepsB[i]) << "step " << i;
  EXPECT_EQ(stepsA.size(), stepsB.size());
  a.report.erase("real_seconds");
  b.report.erase("real_seconds");
  EXPECT_EQ(a.report, b.report);
}

TEST(Monkey, FailsOnAPlantedFault) {
  // Planted after 5 s: the error line stops the run at once, the stuck lobby after the trip home
  // that follows has tried for a minute.
  struct Case {
    const char* plant;
    const char* failure;
    double stopsBefore;
  } cases[] = {
      {"error", "error: a planted fault", 10},
      {"stuck", "the lobby could not be reached", 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    const MonkeyRun run = Monkey(std::string("--stage fresh --seed 3 --minutes 2 --home-every 10 --plant ") +
                                 c.plant + " --plant-at 5");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    ASSERT_FALSE(run.report.is_discarded()) << run.output;
    EXPECT_NE(run.report["failure"].get<std::string>().find(c.failure), std::string::npos)
        << run.report.dump();
    EXPECT_LT(run.report["game_seconds"].get<double>(), c.stopsBefore) << "it stops at the fault";
  }
}

TEST(Monkey, RefusesAStageOrAPlantItDoesNotKnow) {
  for (const char* args : {"--stage sideways", "--plant everywhere"}) {
    const std::string command = std::string(PEBBLO_TOOL_PROGRAM) + " monkey " + args + " 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args;
  }
}

}  // namespace
