// The parts of `pebblo-tool bench` that decide what a figure is.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "bench_children.h"
#include "bench_combination.h"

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

}  // namespace
