#pragma once
/// `Kestrune::MSRandom`: a seeded linear congruential generator of 15-bit numbers (0 to 32767):
/// seed = seed * 214013 + 2531011 with 64-bit wrap-around, the value being bits 16 to 30.
#include <cstdint>

namespace Kestrune {

class MSRandom {
 public:
  /// Seeded with the whole seconds since 1970 on the local clock.
  MSRandom();
  explicit MSRandom(int64_t seed) : seed_(seed) {}

  int Next();
  /// The value's remainder by `max`; a `max` of 0 gives the value unreduced.
  int Next(int max);
  /// From `min` to below `max` (asserts unless max >= min); with max equal to min the value is
  /// added unreduced.
  int Next(int min, int max);
  int64_t RandomTable();

 private:
  int64_t seed_;
};

}  // namespace Kestrune
