// Prints what a commit costs; it asserts only that the measured commits were saved, never a time.
// Run the release build for figures that mean something:
//   build/release/tests/runtime_tests --gtest_filter='CommitBench.*'
// PEBBLO_BENCH_COMMITS sets the number of commits measured for each frame size.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/pref_store.h"
#include "store_test_support.h"

namespace {

constexpr int kDefaultCommits = 300;

int Commits() {
  const char* asked = std::getenv("PEBBLO_BENCH_COMMITS");
  return asked && *asked ? std::max(1, std::atoi(asked)) : kDefaultCommits;
}

TEST(CommitBench, MicrosecondsPerCommit) {
  const int commits = Commits();
  for (int changedKeys : {1, 10, 100}) {
    test::TempDir dir;
    std::vector<double> us;
    {
      rt::PrefStore store = test::OpenOrFail(dir.Path());
      for (int frame = 1; frame <= commits; ++frame) {
        for (int k = 0; k < changedKeys; ++k) store.SetInt("key " + std::to_string(k), frame);
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(store.Commit());
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      }
    }
    std::sort(us.begin(), us.end());
    double mean = 0;
    for (double u : us) mean += u / static_cast<double>(us.size());
    std::printf("[ bench    ] %3d changed key(s): %7.1f us mean, %7.1f median, %7.1f p99 over %d commits\n",
                changedKeys, mean, us[us.size() / 2], us[us.size() * 99 / 100], commits);
    EXPECT_EQ(test::OpenOrFail(dir.Path()).GetInt("key 0"), commits);
  }
}

}  // namespace
