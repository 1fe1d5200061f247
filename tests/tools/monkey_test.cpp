// The monkey on the real game, as `pebblo-tool monkey` runs it: a short run from each stage of
// progress passes (no error, no crash, the lobby reached on every trip), and a seed is a game.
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
};

/// Runs the tool's monkey with `args` and reads its JSON report.
MonkeyRun Monkey(const std::string& args) {
  const std::string command = std::string(PEBBLO_TOOL_PROGRAM) + " monkey --json " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  MonkeyRun run;
  const int status = pipe ? pclose(pipe.release()) : -1;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const size_t brace = out.find('{');
  run.report = nlohmann::json::parse(brace == std::string::npos ? "" : out.substr(brace), nullptr, false);
  if (run.exitCode != 0 || run.report.is_discarded()) ADD_FAILURE() << "monkey " << args << ":\n" << out;
  return run;
}

class MonkeyStage : public testing::TestWithParam<const char*> {};

TEST_P(MonkeyStage, PlaysAMinuteAndAHalfAndAlwaysFindsTheLobby) {
  const MonkeyRun run =
      Monkey(std::string("--stage ") + GetParam() + " --seed 11 --minutes 1.5 --home-every 30");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report["failure"], "");
  EXPECT_GE(run.report["game_seconds"].get<double>(), 90.0);
  EXPECT_GE(run.report["homes"].get<int>(), 3) << run.report.dump();
  EXPECT_GT(run.report["actions"].get<int>(), 50);
  // It got past the title: the lobby and at least one popup over it were played with.
  bool lobby = false, popup = false;
  for (const auto& [where, count] : run.report["screens"].items()) {
    lobby = lobby || where == "WorldMapScene";
    popup = popup || where.starts_with("WorldMapScene/");
  }
  EXPECT_TRUE(lobby && popup) << run.report["screens"].dump();
}

INSTANTIATE_TEST_SUITE_P(Stages, MonkeyStage, testing::Values("fresh", "middle", "deep"));

TEST(Monkey, TheSameSeedDoesTheSameThingsToTheSameGame) {
  const std::string args = "--stage middle --seed 5 --minutes 0.75";
  MonkeyRun a = Monkey(args), b = Monkey(args);
  ASSERT_EQ(a.exitCode, 0);
  ASSERT_EQ(b.exitCode, 0);
  a.report.erase("real_seconds");
  b.report.erase("real_seconds");
  EXPECT_EQ(a.report, b.report);
}

TEST(Monkey, RefusesAStageItDoesNotKnow) {
  const std::string command = std::string(PEBBLO_TOOL_PROGRAM) + " monkey --stage sideways 2>/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

}  // namespace
