/*
 * Implements a PCG random generator and two process-wide streams of it. `Next` advances a 64-bit
 * state, and both `Range` forms draw from it. The shared streams are seeded together, by `SeedAll`
 * or from the system on first use, and are not locked.
 */
#include "runtime/services/random.h"

#include <algorithm>
#include <random>

#include "runtime/core/log.h"

namespace rt {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Sequence numbers of the two game streams. Any two different values give unrelated sequences.
constexpr std::uint64_t kRulesStream = 0x52756c6573ULL;
constexpr std::uint64_t kLooksStream = 0x4c6f6f6b73ULL;

struct Streams {
  Random rules{kRulesStream};
  Random looks{kLooksStream};
  bool seeded = false;
};

Streams& S() {
  static Streams streams;
  return streams;
}

Streams& Seeded() {
  Streams& s = S();
  if (!s.seeded) Random::SeedAllFromSystem();
  return s;
}

}  // namespace

// The low bit keeps the increment odd, which the generator needs to pass through all 2^64 states.
Random::Random(std::uint64_t stream) : increment_((stream << 1U) | 1U) { Seed(0); }

void Random::Seed(std::uint64_t seed) {
  // Starting from 0 makes the sequence depend on the seed alone, not on earlier draws.
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Random::Next() {
  std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  auto rotation = static_cast<std::uint32_t>(old >> 59U);
  // The mask keeps the shift below 32: rotation 5 shifts left by 27, and rotation 0 by 0 instead
  // of an undefined 32.
  return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31U));
}

int Random::Range(int min, int max) {
  // `max` is excluded. An empty or reversed range consumes no draw.
  if (min >= max) return min;
  // Lemire's multiply-and-shift with rejection: exact, so every value in the span is equally likely.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // The high 32 bits are the pick: with span 6, a draw of 2^31 gives 3.
  std::uint64_t product = std::uint64_t{Next()} * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // This is 2^32 modulo the span, 4 for span 6. Being below the span, it needs computing only
    // when `low` is too.
    std::uint32_t threshold = (0U - span) % span;
    while (low < threshold) {
      product = std::uint64_t{Next()} * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32U));
}

float Random::Range(float min, float max) {
  constexpr double kLargest = 4294967295.0;
  // One operation a statement, so that no compiler fuses them into a multiply-add and rounds otherwise.
  double t = Next() / kLargest;
  double span = static_cast<double>(max) - min;
  double scaled = span * t;
  auto value = static_cast<float>(min + scaled);
  // Rounding to float can step past an end, and `min` may exceed `max`.
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value01() { return Range(0.0F, 1.0F); }

RandomState Random::State() const { return {state_, increment_}; }

void Random::SetState(RandomState state) {
  state_ = state.state;
  increment_ = state.increment | 1U;
}

Random& Random::Rules() { return Seeded().rules; }

Random& Random::Looks() { return Seeded().looks; }

void Random::SeedAll(std::uint64_t seed) {
  Streams& s = S();
  s.rules.Seed(seed);
  s.looks.Seed(seed);
  s.seeded = true;
}

std::uint64_t Random::SeedAllFromSystem() {
  std::random_device device;
  std::uint64_t seed = (std::uint64_t{device()} << 32U) | device();
  SeedAll(seed);
  // Passing the logged seed to `SeedAll` repeats the same draws.
  log::Info("random streams seeded with {}", seed);
  return seed;
}

}  // namespace rt
