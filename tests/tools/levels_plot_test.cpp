// The win-rate plot of a verification run: its rows, its figures against the schedule, the picture,
// and the command that writes it only when the rows read.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_schedule.h"
#include "commands.h"
#include "levels_plot.h"

namespace {

using namespace tool::design;

/// Sixty levels: the first twenty in 90-100%, hard ones in 20-40% from level 30, a boss at 50.
Schedule SmallSchedule() {
  // The hand-written list takes in levels 1 to 30 and the boss level 50. The bands are percentages
  // of games won, so "low" 90 and "high" 100 stand for 90-100%.
  std::string error;
  auto s =
      Schedule::Read(R"({"levels": 60, "episodes": [60], "lessons": 5, "practice": 3, "hand": ["1-30", 50],
      "introductions": [{"level": 31, "element": "layers"}, {"level": 50, "boss": "snow-boss"}],
      "bosses": {"first": 50, "every": 25}, "hard": {"from": 30, "every": 8},
      "moves": {"least": 12, "most": 40},
      "bands": {"first": {"to": 20, "low": 90, "high": 100}, "hard": {"low": 20, "high": 40},
                "introduction": {"low": 70, "high": 85}, "afterHard": {"low": 65, "high": 85},
                "ordinary": {"from": 75, "to": 60, "width": 20, "low": 45, "high": 85}}})",
                     "small.json", error);
  EXPECT_TRUE(s) << error;
  return *s;
}

// Builds one JSON object on a line of its own, as the reader takes its rows. Only the level and
// the counts vary. Moves, frames, seconds and digest are the same in every row, so no check here
// can turn on them.
std::string Row(int level, int games, int wins, int stalls = 0, int errors = 0) {
  // The level is quoted because a row names it as a string. Doubled braces are how fmt writes a
  // literal brace, and single ones take the arguments in order.
  return fmt::format(R"({{"level":"{}","games":{},"wins":{},"stalls":{},"errors":{},"moves":14.5,)"
                     R"("frames":100,"seconds":2.0,"digest":"00000000000000ab"}})",
                     level, games, wins, stalls, errors) +
         "\n";
}

// Asks the schedule for its first hard level from 30 on, so the tests don't depend on where
// exactly it places one. Returns 0, which is no level, when there is none.
int HardLevelOf(const Schedule& s) {
  for (int level = 30; level <= s.Levels(); ++level)
    if (s.IsHard(level)) return level;
  return 0;
}

}  // namespace

TEST(LevelsPlot, FiguresCountWhatAVerificationRunIsJudgedBy) {
  const Schedule s = SmallSchedule();
  const int hard = HardLevelOf(s);
  ASSERT_GT(hard, 0);
  // Level 1 at 95%, level 2 at 80% (below 90 but near its band), level 3 never won and stalled,
  // level 40 errors once, the hard level at 30% and a second row of level 1 that adds to the first.
  std::string rows = Row(1, 50, 48) + Row(2, 100, 80) + Row(3, 100, 0, 2) + Row(40, 100, 60, 0, 1) +
                     Row(hard, 100, 30) +
                     R"({"tally":{"use line":3}})"
                     "\n\n" +
                     Row(1, 50, 47);
  std::string error;
  // Six level rows give five levels, because the two rows of level 1 are added up: 50 + 50 games
  // and 48 + 47 wins. The tally object and the blank line are passed over without an error.
  auto played = ReadPlayedLevels(rows, error);
  ASSERT_TRUE(played) << error;
  ASSERT_EQ(played->size(), 5u);
  EXPECT_EQ(played->at(1).games, 100);
  EXPECT_EQ(played->at(1).wins, 95);

  // Games are summed over all the levels: 100 for each of the five makes 500.
  const RunFigures f = Figures(*played, s);
  EXPECT_EQ(f.levels, 5);
  EXPECT_EQ(f.games, 500);
  EXPECT_EQ(f.neverWon, std::vector<int>{3});
  // The lists overlap: level 3, with no win in 100 games, is both never won and under 15%.
  EXPECT_EQ(f.under15, std::vector<int>{3});
  EXPECT_EQ(f.stalled, std::vector<int>{3});
  // This counts stalled games, while the list above names the levels they happened on: two stalls,
  // one level.
  EXPECT_EQ(f.stalls, 2);
  EXPECT_EQ(f.errored, std::vector<int>{40});
  EXPECT_EQ(f.hard, 1);
  EXPECT_EQ(f.hardInBand, 1);
  // Levels 1, 2 and 3 fall in the first band, which runs to level 20. Only level 1, at 95%,
  // reaches 90%.
  EXPECT_EQ(f.firstLevels, 3);
  EXPECT_EQ(f.firstWon90, 1);
  // Levels 1, 2 (80% against 90-100) and 40 and the hard one are near their bands; level 3 is not.
  EXPECT_EQ(f.nearBand, 4);
  const std::string text = FiguresText(f);
  // The count comes first, then the levels themselves in brackets.
  EXPECT_NE(text.find("never won: 1 (3)"), std::string::npos) << text;
  EXPECT_NE(text.find("within 10 points of the band: 4 of 5 (80.0%)"), std::string::npos) << text;
  EXPECT_NE(text.find("hard levels won 20-40%: 1 of 1"), std::string::npos) << text;
  EXPECT_NE(text.find("levels 1-20 won at least 90%: 1 of 3"), std::string::npos) << text;
}

TEST(LevelsPlot, RowsThatAreNotPlaytestRowsAreRefusedByLine) {
  std::string error;
  for (const char* bad : {"{\"level\":\"1\",\"games\":3}\nnot json\n", "{\"level\":\"a.txt\",\"games\":3}\n",
                          "{\"level\":\"0\",\"games\":3}\n", "[1,2]\n"}) {
    SCOPED_TRACE(bad);
    // Cleared on each pass, so a message left by the previous text can't satisfy the check below.
    error.clear();
    EXPECT_FALSE(ReadPlayedLevels(bad, error));
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // message begins with "line ".
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
}

TEST(LevelsPlot, ThePictureMarksEveryLevelHardLevelsBossesAndTroubleApart) {
  const Schedule s = SmallSchedule();
  const int hard = HardLevelOf(s);
  std::string error;
  auto played =
      ReadPlayedLevels(Row(10, 10, 10) + Row(hard, 10, 3) + Row(50, 10, 7) + Row(55, 10, 5, 1), error);
  ASSERT_TRUE(played) << error;
  const std::string svg = PlotSvg(*played, s, Figures(*played, s));
  ASSERT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  // Counts by moving one character past each match, so the expected numbers below are of marks in
  // the whole picture, legend included.
  auto count = [&](std::string_view what) {
    size_t n = 0;
    for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
    return n;
  };
  // Dots for the ordinary levels 10 and 55, plus the legend's; a triangle for the hard level and a
  // diamond for the boss, plus the legend's; a ring round the level that stalled, plus the legend's.
  EXPECT_EQ(count("r=\"2\" fill=\"#1f5fa8\""), 2u);
  EXPECT_EQ(count("fill=\"#d33\"/>"), 2u);
  EXPECT_EQ(count("fill=\"#8a3fd1\"/>"), 2u);
  EXPECT_EQ(count("r=\"6\" fill=\"none\""), 2u);
}

TEST(LevelsPlot, TheCommandWritesThePictureAndPrintsTheFiguresOrLeavesTheOldOneWhole) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / fmt::format("levels-plot-{}", getpid());
  std::filesystem::create_directories(dir);
  const std::filesystem::path schedule = dir / "schedule.json", rows = dir / "rows.json",
                              bad = dir / "bad.json", svg = dir / "plot.svg";
  {
    // Each of these streams is a temporary, closed at the end of its statement, so the files are
    // complete before the command reads them.
    std::ofstream(schedule)
        << R"({"levels": 30, "episodes": [30], "lessons": 5, "practice": 3, "hand": ["1-30"],
      "introductions": [], "bosses": {"first": 50, "every": 25}, "hard": {"from": 30, "every": 8},
      "moves": {"least": 12, "most": 40},
      "bands": {"first": {"to": 20, "low": 90, "high": 100}, "hard": {"low": 20, "high": 40},
                "introduction": {"low": 70, "high": 85}, "afterHard": {"low": 65, "high": 85},
                "ordinary": {"from": 75, "to": 60, "width": 20, "low": 45, "high": 85}}})";
    std::ofstream(rows) << Row(1, 10, 10) << Row(25, 10, 7);
    // The object is never closed, so this line can't be parsed as JSON.
    std::ofstream(bad) << "{\"level\":\"1\"\n";
  }
  auto run = [&](const std::filesystem::path& from) {
    std::vector<std::string> args{"pebblo-tool", "levels",     "plot",       "--from",         from.string(),
                                  "--out",       svg.string(), "--schedule", schedule.string()};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must neither grow nor go away until RunCli
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    return tool::RunCli(static_cast<int>(argv.size()), argv.data());
  };
  testing::internal::CaptureStdout();
  // The good run has to come first: it leaves the picture that the failing run is then compared
  // against.
  EXPECT_EQ(run(rows), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("within 10 points of the band: 2 of 2"), std::string::npos) << printed;
  std::stringstream written;
  written << std::ifstream(svg).rdbuf();
  EXPECT_NE(written.str().find("</svg>"), std::string::npos);

  // Writes to the same output path as the good run, so a picture touched before the rows were read
  // would show up as a difference.
  EXPECT_NE(run(bad), 0);
  std::stringstream after;
  after << std::ifstream(svg).rdbuf();
  EXPECT_EQ(after.str(), written.str()) << "a failed run leaves the picture as it was";
  // No partial file may stay beside the picture after a failed run.
  EXPECT_FALSE(std::filesystem::exists(svg.string() + ".part"));
  std::filesystem::remove_all(dir);
}
