/*
 * Checks the generator in two ways: exact numbers from known seeds, which fix the raw sequence and
 * its mappings to ranges, and long runs that test bounds and evenness. Draws gives the replay
 * tests a mixed sequence to compare. The generators behind Rules and Looks are shared and set
 * together by SeedAll, so a test that uses them must seed first; the other tests build their own.
 */
#include "runtime/services/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

using rt::Random;

namespace {

// A mixed run of every kind of draw, so that a change to any mapping shows.
std::vector<double> Draws(Random& random) {
  // Ints, floats and 32-bit outputs all fit a double without loss, so comparing two runs is exact.
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(random.Range(0, 7));
    out.push_back(random.Range(-2.5F, 2.5F));
    out.push_back(random.Value01());
    out.push_back(random.Next());
  }
  return out;
}

}  // namespace

TEST(Random, FirstValuesAreThoseOfTheReferenceGenerator) {
  // The reference demo seeds with 42 on sequence 54 and prints these six.
  Random random{54};
  // Seed restarts the sequence chosen in the constructor; it does not change which sequence that
  // is.
  random.Seed(42);
  constexpr std::array<std::uint32_t, 6> kReference{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                    0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t expected : kReference) EXPECT_EQ(random.Next(), expected);
}

TEST(Random, RangeMappingsGiveTheSameNumbersEverywhere) {
  // Computed apart from this code, from the reference outputs above and the mappings written out.
  Random random{54};
  random.Seed(42);
  std::vector<int> ints;
  // The first output, 0xa15c02b7, is about 0.6303 of 2^32, and 0.6303 * 10 gives 6. Taking it
  // modulo 10 would give 3.
  for (int i = 0; i < 10; ++i) ints.push_back(random.Range(0, 10));
  EXPECT_EQ(ints, (std::vector<int>{6, 4, 7, 5, 7, 7, 7, 5, 8, 9}));

  random.Seed(42);
  // The same first output again: -1 + 2 * 0.6303 is about 0.2606. Compared with plain equality, as
  // the last bit counts too.
  EXPECT_EQ(random.Range(-1.0F, 1.0F), 0.26062044501304626F);
  EXPECT_EQ(random.Range(-1.0F, 1.0F), -0.03686666116118431F);
  EXPECT_EQ(random.Range(-1.0F, 1.0F), 0.4540161192417145F);
}

TEST(Random, SameSeedSameGameAndTheStreamsDiffer) {
  Random::SeedAll(2024);
  auto rules = Draws(Random::Rules());
  auto looks = Draws(Random::Looks());
  // Puts both streams back to their start, since the draws above have moved them on.
  Random::SeedAll(2024);
  EXPECT_EQ(Draws(Random::Rules()), rules);
  EXPECT_EQ(Draws(Random::Looks()), looks);
  EXPECT_NE(rules, looks);
  Random::SeedAll(2025);
  EXPECT_NE(Draws(Random::Rules()), rules);
}

TEST(Random, SystemSeedIsReportedAndReplays) {
  std::uint64_t seed = Random::SeedAllFromSystem();
  auto first = Draws(Random::Rules());
  Random::SeedAll(seed);
  EXPECT_EQ(Draws(Random::Rules()), first);
}

TEST(Random, CheckpointResumesTheSequence) {
  Random random{3};
  random.Seed(99);
  // Moves away from the seeded start, so the checkpoint is taken in mid-sequence.
  Draws(random);
  rt::RandomState checkpoint = random.State();
  auto after = Draws(random);

  random.SetState(checkpoint);
  EXPECT_EQ(Draws(random), after);
  // Built without the sequence number 3, so the state alone must carry everything that decides the
  // next values.
  Random other;
  other.SetState(checkpoint);
  EXPECT_EQ(other.State(), checkpoint);
  EXPECT_EQ(Draws(other), after);

  // An even increment is made odd, here 2 to 3: a generator of this kind, with a power of two as
  // modulus, reaches its full period only with an odd one.
  other.SetState({checkpoint.state, 2});
  EXPECT_EQ(other.State().increment, 3U);
}

TEST(Random, IntegerRangesStayInBoundsAndReachEveryValue) {
  struct Case {
    int min, max;
  };
  // The upper bound is excluded, so INT_MAX - 3 to INT_MAX gives three values. The last case spans
  // 2^32 - 1, more than an int can hold.
  for (Case c : {Case{0, 10}, Case{-5, 5}, Case{7, 8}, Case{INT_MAX - 3, INT_MAX}, Case{INT_MIN, INT_MIN + 3},
                 Case{INT_MIN, INT_MAX}}) {
    Random random{1};
    random.Seed(5);
    bool seenMin = false;
    bool seenLast = false;
    for (int i = 0; i < 2000; ++i) {
      int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min) << c.min << ".." << c.max;
      ASSERT_LT(value, c.max) << c.min << ".." << c.max;
      seenMin |= value == c.min;
      seenLast |= value == c.max - 1;
    }
    // Widened before subtracting, as the full span would overflow an int. Only short ranges can be
    // expected to show both ends in 2000 draws.
    if (static_cast<long long>(c.max) - c.min <= 10) {
      EXPECT_TRUE(seenMin && seenLast) << c.min << ".." << c.max;
    }
  }
}

TEST(Random, EmptyOrReversedRangesAnswerTheMinimum) {
  Random random{1};
  // The answer is the first argument, not the smaller one: 9 and 2 give 9.
  for (auto [min, max] : {std::pair{4, 4}, std::pair{9, 2}, std::pair{INT_MAX, INT_MIN}}) {
    EXPECT_EQ(random.Range(min, max), min);
  }
  EXPECT_EQ(random.Range(1.5F, 1.5F), 1.5F);
}

TEST(Random, FloatRangesIncludeTheirEndsAndNothingBeyond) {
  struct Case {
    float min, max;
  };
  for (Case c : {Case{0, 1}, Case{-3, -2}, Case{2, -2}, Case{1e-7F, 2e-7F}, Case{-1e30F, 1e30F}}) {
    Random random{1};
    random.Seed(8);
    // Float ranges may be given in reverse, as 2 to -2 is here, so the bounds are sorted for the
    // checks.
    float low = std::min(c.min, c.max);
    float high = std::max(c.min, c.max);
    for (int i = 0; i < 2000; ++i) {
      float value = random.Range(c.min, c.max);
      ASSERT_GE(value, low) << c.min << ".." << c.max;
      ASSERT_LE(value, high) << c.min << ".." << c.max;
    }
  }
  Random random{1};
  for (int i = 0; i < 2000; ++i) {
    float value = random.Value01();
    ASSERT_GE(value, 0.0F);
    ASSERT_LE(value, 1.0F);
  }
}

TEST(Random, SmallRangeIsEven) {
  Random random{1};
  random.Seed(11);
  std::array<int, 6> counts{};
  // Each count should be near 6000 / 6 = 1000 with a spread of about 29, so 100 either way is
  // ample. The fixed seed makes every run alike.
  for (int i = 0; i < 6000; ++i) ++counts[random.Range(0, 6)];
  for (int count : counts) {
    EXPECT_GT(count, 900);
    EXPECT_LT(count, 1100);
  }
}

TEST(Random, LargeSpanShowsNoMappingBias) {
  // Over a span of 3 * 2^30 the usual shortcuts are far off: taking the raw bits modulo the span puts
  // half the draws in the lowest third, and multiplying without rejection makes every third value twice
  // as likely. An exact mapping gives a third in each case.
  constexpr int kMin = INT_MIN;
  constexpr int kMax = 1 << 30;
  constexpr std::int64_t kThird = std::int64_t{1} << 30;
  constexpr int kDraws = 3000;
  Random random{1};
  random.Seed(12);
  int lowThird = 0;
  int multiplesOfThree = 0;
  for (int i = 0; i < kDraws; ++i) {
    // Offsets reach 3 * 2^30 - 1, beyond an int, hence the 64-bit subtraction.
    std::int64_t offset = std::int64_t{random.Range(kMin, kMax)} - kMin;
    lowThird += offset < kThird;
    multiplesOfThree += offset % 3 == 0;
  }
  // Either bias would bring its share to about 0.5, far outside the 0.04 allowed; chance alone
  // moves it by about 0.009.
  EXPECT_NEAR(lowThird / double{kDraws}, 1.0 / 3, 0.04);
  EXPECT_NEAR(multiplesOfThree / double{kDraws}, 1.0 / 3, 0.04);
}
