// The parts of `pebblo-tool bench` that decide what a figure is.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "bench_children.h"
#include "bench_combination.h"
#include "bench_games.h"

namespace {

TEST(Bench, PercentilesAreValuesOfTheSample) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  EXPECT_EQ(tool::Percentile(hundred, 0.5), 50);
  EXPECT_EQ(tool::Percentile(hundred, 0.99), 99);
  EXPECT_EQ(tool::Percentile(hundred, 1.0), 100);
  EXPECT_EQ(tool::Percentile({7}, 0.99), 7);
  EXPECT_EQ(tool::Percentile({}, 0.5), 0);
}

TEST(Bench, ChildrenSendTheirReadingsAndOneThatDiesSendsNone) {
  auto got = tool::InChildren(3, [](int i) -> tool::Readings {
    if (i == 1) std::raise(SIGKILL);               // dies half way
    if (i == 2) std::_Exit(3);                     // fails
    return {{"index", i}, {"frames", 1234567.5}};  // the only one that counts
  });
  ASSERT_EQ(got.size(), 3u);
  ASSERT_TRUE(got[0].has_value());
  EXPECT_EQ(got[0]->at("index"), 0);
  EXPECT_DOUBLE_EQ(got[0]->at("frames"), 1234567.5);
  EXPECT_FALSE(got[1].has_value());
  EXPECT_FALSE(got[2].has_value());
}

TEST(Bench, ProcessesThatShareAProcessorAddUpToWhatItRan) {
  // Two processes took turns on one processor for 10 s: each had it 5 s, 4 s of them in frames,
  // and waited 5 s for its turn, between frames. The time inside their frames says each ran
  // 100,000 frames a second, as if each had a processor of its own; together they ran what one
  // processor runs: 100,000 a second, had the bot's work taken no time.
  tool::GameSpeed each;
  each.frames = 400'000;
  each.stepSeconds = 4;
  each.stepCpuSeconds = 4;
  each.cpuSeconds = 5;
  each.gameSeconds = 10;
  EXPECT_DOUBLE_EQ(each.FramesPerSecond(), 100'000);
  EXPECT_DOUBLE_EQ(2 * each.FramesPerWallSecond(), 100'000);
  // Alone on its processor it never waits, and both figures agree.
  tool::GameSpeed alone = each;
  alone.gameSeconds = 5;
  EXPECT_DOUBLE_EQ(alone.FramesPerWallSecond(), alone.FramesPerSecond());
}

}  // namespace
