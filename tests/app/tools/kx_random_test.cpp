/*
 * Checks the random helpers of KXTool: a seeded generator with a fixed sequence, the engine's
 * Rules stream that serves when no seed is in use, index visits in random order, and a number
 * derived from an identifier. The seed, the seeded-mode switch and the identifier source are
 * global state, so the fixture puts them back after a test. SetSeed also switches seeded mode on,
 * so the test of unseeded draws leaves it uncalled. Expected values are written out, which pins
 * the generator's arithmetic as well as its range rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/tools/assert_text.h"
#include "app/tools/kx_random.h"
#include "runtime/services/random.h"
#include "runtime/store/pref_store.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace KXTool = KXCommon::KXTool;

namespace {

class SeededRandom : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Prefs::OpenInMemory();
    KXTool::SetAdidSource({});
  }
  void TearDown() override {
    // SetSeed turns seeded mode on, so the switch goes off after it; in the other order the next
    // test would start seeded.
    KXTool::SetSeed(0);
    KXTool::SetUseSeed(false);
    KXTool::SetAdidSource({});
    EngineTest::TearDown();
  }
};

TEST_F(SeededRandom, SeedZeroGivesTheClassicSequence) {
  KXTool::SetSeed(0);
  EXPECT_TRUE(KXTool::UseSeed());
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(KXTool::Rand(0, 10));
  EXPECT_EQ(got, (std::vector<int>{8, 9, 8, 7, 5}));
  // Read as unsigned, this state is 2727824503; its bits 16 to 30 hold 8855, the fifth raw value,
  // and 8855 % 10 gives the final 5.
  EXPECT_EQ(KXTool::Seed(), -1567142793);

  // The same seed again restarts the same sequence.
  KXTool::SetSeed(0);
  for (int expected : {8, 9, 8, 7, 5}) EXPECT_EQ(KXTool::Rand(0, 10), expected);
}

TEST_F(SeededRandom, EachCallTakesOneStepWhateverItsRangeButEqualBoundsTakeNone) {
  // The raw values from seed 0 are 38, 7719, 21238, 2437, 8855; ranges only change the remainder.
  struct Case {
    int min, max, expected;
  };
  // A draw is min + raw % (max - min), so max itself is not returned: -5 + 7719 % 10 is 4. The {7,
  // 7} row uses up no raw value, which is why 7719 falls to the row after it.
  const Case cases[] = {{0, 100, 38},     {7, 7, 7}, {-5, 5, -5 + 7719 % 10}, {1000, 33000, 1000 + 21238},
                        {0, 2, 2437 % 2}, {3, 3, 3}, {0, 9000, 8855}};
  KXTool::SetSeed(0);
  for (const Case& c : cases) EXPECT_EQ(KXTool::Rand(c.min, c.max), c.expected) << c.min << ".." << c.max;

  KXTool::SetSeed(12345);
  EXPECT_EQ(KXTool::Rand(7, 7), 7);
  EXPECT_EQ(KXTool::Seed(), 12345);
}

TEST_F(SeededRandom, ReversedBoundsAreAssertedAndCountFromMin) {
  test::ExpectErrors errors;
  KXTool::SetSeed(0);
  int v = KXTool::Rand(10, 5);
  EXPECT_TRUE(errors.Saw(test::AssertText("KXTool.Rand - Min can not be larger than the Max.")));
  // 38 leaves a remainder of 3, so the draw is 13, above both bounds.
  EXPECT_EQ(v, 10 + 38 % 5);
  EXPECT_GE(v, 10);
  EXPECT_LE(v, 14);
}

TEST_F(SeededRandom, MsRandStepsItsOwnSeedOnly) {
  KXTool::SetSeed(77);
  int local = 0;
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(KXTool::MS_Rand(local));
  EXPECT_EQ(got, (std::vector<int>{38, 7719, 21238, 2437, 8855}));
  EXPECT_EQ(local, -1567142793);
  EXPECT_EQ(KXTool::Seed(), 77);
}

TEST_F(SeededRandom, UnseededDrawsComeFromTheRulesStream) {
  rt::Random::Rules().Seed(99);
  std::vector<int> expected;
  for (int i = 0; i < 8; ++i) expected.push_back(rt::Random::Rules().Range(0, 1000));
  rt::Random::Rules().Seed(99);
  for (int e : expected) EXPECT_EQ(KXTool::Rand(0, 1000), e);
  // The seed still reads 0, so the unseeded draws did not step it.
  EXPECT_EQ(KXTool::Seed(), 0);
}

TEST_F(SeededRandom, RandomIndicesVisitEachIndexOnceAndStopOnFalse) {
  std::vector<int> seen;
  KXTool::ExecuteForEachRandomIndex(3, 3, [&](int i) {
    seen.push_back(i);
    return true;
  });
  EXPECT_EQ(seen, (std::vector<int>{3}));

  seen.clear();
  KXTool::ExecuteForEachRandomIndex(0, 4, [&](int i) {
    seen.push_back(i);
    return true;
  });
  // The order is random, so only the sorted set can be compared. Unlike Rand, the end index is
  // included: 0 to 4 gives five visits.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));

  int calls = 0;
  KXTool::ExecuteForEachRandomIndex(0, 9, [&](int) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
}

TEST_F(SeededRandom, RandomIndicesIgnoreTheSeededGenerator) {
  KXTool::SetSeed(5);
  auto order = [] {
    std::vector<int> seen;
    KXTool::ExecuteForEachRandomIndex(0, 7, [&](int i) {
      seen.push_back(i);
      return true;
    });
    return seen;
  };
  // Seeded mode is on here, yet seeding Rules alike is enough to repeat the order.
  rt::Random::Rules().Seed(1);
  std::vector<int> first = order();
  rt::Random::Rules().Seed(1);
  EXPECT_EQ(order(), first);
  EXPECT_EQ(KXTool::Seed(), 5);
}

TEST_F(SeededRandom, ReversedIndexRangeIsAssertedAndCallsNothing) {
  test::ExpectErrors errors;
  int calls = 0;
  KXTool::ExecuteForEachRandomIndex(5, 2, [&](int) { return ++calls > 0; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(errors.Saw(test::AssertText(
      "ExecuteOfEachRandomIndex - Index bigger than zero. Begin index bigger than end index.")));
}

TEST_F(SeededRandom, UniqueIndexIsTheAdvertisingIdsByteSum) {
  KXTool::SetAdidSource([] { return std::string("abc"); });
  // The bytes of "abc" are 97 + 98 + 99 = 294, and 294 % 100 is 94. A count of 0 returns the plain
  // sum instead of dividing by it.
  EXPECT_EQ(KXTool::GetUniqueIndex(100), 94);
  EXPECT_EQ(KXTool::GetUniqueIndex(0), 294);
  EXPECT_EQ(KXTool::GetUniqueIndex(7), 294 % 7);
}

TEST_F(SeededRandom, WithoutAProfileTheInstallationIdStandsInAndIsKept) {
  std::string id = KXTool::Adid();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(rt::Prefs::Get().GetString(KXTool::installationIdKey), id);
  int index = KXTool::GetUniqueIndex(100);
  EXPECT_EQ(KXTool::GetUniqueIndex(100), index);

  // A profile that has no identifier yet leaves the installation's in place.
  KXTool::SetAdidSource([] { return std::string(); });
  EXPECT_EQ(KXTool::Adid(), id);

  // A fresh installation gets a new identifier.
  rt::Prefs::OpenInMemory();
  EXPECT_NE(KXTool::InstallationId(), id);
}

}  // namespace
