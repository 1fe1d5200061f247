/*
 * Steps a 64-bit seed and takes 15 bits of it; the bounded draws use one step each and reduce the
 * value by remainder.
 */
#include "platform/ms_random.h"

#include <chrono>

#include "app/debugger.h"
#include "runtime/services/clock.h"

namespace Kestrune {

MSRandom::MSRandom()
    : seed_(std::chrono::duration_cast<std::chrono::seconds>(rt::Clocks::LocalNow().Wall().time_since_epoch())
                .count()) {}

int MSRandom::Next() {
  // Unsigned arithmetic makes the wrap-around well defined. Seed 0 gives 2531011, and 2531011 >>
  // 16 is 38.
  uint64_t s = static_cast<uint64_t>(seed_) * 214013u + 2531011u;
  seed_ = static_cast<int64_t>(s);
  return static_cast<int>((s >> 16) & 0x7FFF);
}

int MSRandom::Next(int max) {
  int value = Next();
  return max == 0 ? value : value % max;
}

int MSRandom::Next(int min, int max) {
  Diagnostics::Debugger::Assert(max >= min, "Kestrune.MSRandom - Min can not be larget than the Max.");
  int value = Next();
  return max == min ? min + value : min + value % (max - min);
}

int64_t MSRandom::RandomTable() { return Next(); }

}  // namespace Kestrune
