// Star thresholds set again from winning scores: only the list changes in a file, and only when told.
#include "levels_stars.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "fake_bot.h"
#include "levels_design_tune.h"
#include "source_tree.h"

namespace {

namespace fs = std::filesystem;
using namespace tool::design;

std::string Slurp(const fs::path& p) {
  std::stringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}

TEST(LevelsStars, OnlyTheThresholdListIsRewritten) {
  struct Case {
    std::string text, expected;
  };
  const std::vector<Case> cases = {
      {"{\n\t\"allowedMoves\": 20,\n\t\"scoreToReach\": [330,830,980],\n\t\"author\": \"design\"\n}\n",
       "{\n\t\"allowedMoves\": 20,\n\t\"scoreToReach\": [4600,11510,18620],\n\t\"author\": \"design\"\n}\n"},
      {"{\"scoreToReach\" : [ 1, 2, 3 ], \"x\": [9]}", "{\"scoreToReach\" : [4600,11510,18620], \"x\": [9]}"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithStarThresholds(c.text, {4600, 11510, 18620}), c.expected);
  EXPECT_EQ(WithStarThresholds("{\"allowedMoves\": 20}", {1, 2, 3}), std::nullopt);
  EXPECT_DOUBLE_EQ(ShareReaching({100, 200, 300, 400}, 300), 50.0);
  EXPECT_DOUBLE_EQ(ShareReaching({}, 300), 0.0);
}

TEST(LevelsStars, TheCommandGradesByTheWinsAndWritesOnlyWhenTold) {
  test::InstallFakeBot();
  const fs::path dir = fs::temp_directory_path() / fmt::format("levels-stars-{}", getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The bot plays the level set, so the folder holds the set's own level 61.
  const std::string level = Slurp(test::ShippedLevelFolder() / "61.txt");
  ASSERT_NE(level.find("\"scoreToReach\""), std::string::npos);
  std::ofstream(dir / "61.txt", std::ios::binary) << level;
  auto run = [&](std::vector<std::string> extra, std::string levels = "61") {
    std::vector<std::string> args{"pebblo-tool", "levels", "stars",  "--levels", levels,  "--games",   "24",
                                  "--seed",      "5",      "--jobs", "2",        "--dir", dir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int rc = tool::RunCli(static_cast<int>(argv.size()), argv.data());
    return std::pair(rc, testing::internal::GetCapturedStdout());
  };

  auto [rc, shown] = run({});
  EXPECT_EQ(rc, 0) << shown;
  EXPECT_EQ(Slurp(dir / "61.txt"), level) << "without --write no file changes";

  std::tie(rc, shown) = run({"--write"});
  EXPECT_EQ(rc, 0) << shown;
  const std::string written = Slurp(dir / "61.txt");
  ASSERT_NE(written, level) << shown;
  // The fake bot's wins are its games' seeds: the same run grades the same, and the line is all that moved.
  const size_t at = written.find("\"scoreToReach\": [");
  ASSERT_NE(at, std::string::npos);
  const size_t end = written.find(']', at);
  EXPECT_EQ(written.substr(0, at), level.substr(0, level.find("\"scoreToReach\"")));
  EXPECT_EQ(written.substr(end), level.substr(level.find(']', level.find("\"scoreToReach\""))));
  std::vector<int64_t> wins;
  for (int g = 0; g < 24; ++g) {
    const tool::playtest::GameResult r = test::FakeGame({"61", g, tool::playtest::GameSeed(5, "61", g)});
    if (r.won) wins.push_back(r.score);
  }
  const auto expected = StarThresholds(wins);
  ASSERT_TRUE(expected);
  EXPECT_EQ(written.substr(at, end + 1 - at),
            fmt::format("\"scoreToReach\": [{}]", fmt::join(*expected, ",")));

  std::ofstream(dir / "61.txt", std::ios::binary) << level;
  std::tie(rc, shown) = run({"--write", "--least-wins", "25"});
  EXPECT_EQ(rc, 0) << shown;
  EXPECT_EQ(Slurp(dir / "61.txt"), level) << "too few wins keep the thresholds";
  EXPECT_NE(shown.find("too few wins"), std::string::npos);

  std::tie(rc, shown) = run({}, "62");
  EXPECT_NE(rc, 0) << "a level with no file is refused";

  // A file that is no longer the level the set holds (edited, the set not built again) would be
  // given thresholds measured on another level: refused, and nothing written.
  std::string edited = level;
  const size_t moves = edited.find("\"allowedMoves\": ");
  ASSERT_NE(moves, std::string::npos);
  edited.insert(moves + std::string("\"allowedMoves\": ").size(), "1");
  std::ofstream(dir / "61.txt", std::ios::binary | std::ios::trunc) << edited;
  std::tie(rc, shown) = run({"--write"});
  EXPECT_NE(rc, 0) << shown;
  EXPECT_EQ(Slurp(dir / "61.txt"), edited);
  fs::remove_all(dir);
}

}  // namespace
