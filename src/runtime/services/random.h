#pragma once
/// The engine's random numbers: two seedable streams, `Rules()` for everything that changes the game
/// (new pieces, shuffles, chances) and `Looks()` for what only shows (particles, idle wobbles), so that
/// adding an effect never changes a game. The same seed gives the same game on every machine.
///
/// Each stream is a PCG32 generator (permuted congruential, XSH-RR output, 64-bit state, 32-bit
/// output), exactly as in its reference implementation, and the mappings to ranges are written here
/// rather than taken from `std::uniform_*_distribution`, whose results differ between standard
/// libraries. Real play seeds both streams from the system; tests and `--seed N` seed them with a number.
#include <cstdint>

namespace rt {

/// A generator's whole state, for play-tests that checkpoint and resume a game.
struct RandomState {
  std::uint64_t state = 0;
  /// The stream's increment, always odd.
  std::uint64_t increment = 1;
  bool operator==(const RandomState&) const = default;
};

class Random {
 public:
  /// A generator on sequence `stream`: generators on different sequences give unrelated numbers for the
  /// same seed. It starts seeded with 0.
  explicit Random(std::uint64_t stream = 0);

  /// Restarts the sequence from `seed` (the reference `pcg32_srandom_r(seed, stream)`).
  void Seed(std::uint64_t seed);

  /// The next 32 raw bits.
  std::uint32_t Next();
  /// A whole number in [min, max), every value equally likely; `min` when `min >= max`.
  int Range(int min, int max);
  /// A number in [min, max], both ends included; with `min > max` the same in [max, min].
  float Range(float min, float max);
  /// A number in [0, 1], both ends included.
  float Value01();

  RandomState State() const;
  /// Resumes from a state that `State()` gave. An even increment (a damaged checkpoint) is made odd,
  /// since PCG needs an odd one.
  void SetState(RandomState state);

  /// The stream for the rules of the game.
  static Random& Rules();
  /// The stream for looks only.
  static Random& Looks();
  /// Seeds both streams from one number (each on its own sequence, so they still differ).
  static void SeedAll(std::uint64_t seed);
  /// Seeds both streams from the system's entropy and answers the seed, which is logged so that a game
  /// can be played again with `--seed`. Used on first use of a stream that nobody seeded.
  static std::uint64_t SeedAllFromSystem();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 1;
};

}  // namespace rt
