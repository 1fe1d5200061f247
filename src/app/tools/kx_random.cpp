/*
 * Draws random numbers from either the engine's rules stream or a seeded generator, and derives a
 * stable number from a device identifier. The seed, the switch between the two sources and the
 * identifier source live in one process-wide state, so any seeded Rand call shifts the results of
 * those after it. The identifier comes from the installed source when it gives a non-empty text,
 * otherwise from the stored installation identifier.
 */
#include "app/tools/kx_random.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "app/debugger.h"
#include "runtime/services/random.h"
#include "runtime/store/pref_store.h"
#include "runtime/store/prefs.h"

namespace KXCommon::KXTool {

namespace {

using Kestrune::Diagnostics::Debugger;

// The classic C library's rand() step: state * 214013 + 2531011 in 32 bits, value bits 16..30.
constexpr uint32_t kLcgMultiplier = 214013u;
constexpr uint32_t kLcgIncrement = 2531011u;
constexpr int kLcgShift = 16;
constexpr uint32_t kLcgMask = 0x7FFFu;
// What an ASCII encoding writes for a byte it cannot encode.
constexpr unsigned char kAsciiLimit = 0x80;
constexpr int kAsciiReplacement = '?';

struct State {
  int seed = 0;
  bool useSeed = false;
  AdidSource adid;
};

State& S() {
  static State s;
  return s;
}

int Step(int& seed) {
  // Unsigned arithmetic makes the 32-bit wrap well defined. Seed 1 gives 214013 + 2531011 =
  // 2745024, and shifting right by 16 gives the value 41; the whole 2745024 is kept as the next
  // state.
  uint32_t next = static_cast<uint32_t>(seed) * kLcgMultiplier + kLcgIncrement;
  seed = static_cast<int>(next);
  return static_cast<int>((next >> kLcgShift) & kLcgMask);
}

std::string MakeUuid() {
  std::random_device rd;
  // The distribution is over int because the standard does not allow byte-sized types there.
  std::uniform_int_distribution<int> byte(0, 255);
  uint8_t b[16];
  for (auto& x : b) x = static_cast<uint8_t>(byte(rd));
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC variant
  // 32 hex digits, 4 hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return text;
}

}  // namespace

int Seed() { return S().seed; }

void SetSeed(int value) {
  S().seed = value;
  S().useSeed = true;
}

bool UseSeed() { return S().useSeed; }
void SetUseSeed(bool use) { S().useSeed = use; }

int Rand(int min, int max) {
  if (!S().useSeed) return rt::Random::Rules().Range(min, max);
  Debugger::Assert(min <= max, "KXTool.Rand - Min can not be larger than the Max.");
  int diff = max - min;
  // Returns before the modulo, which would divide by zero.
  if (diff == 0) return max;
  // With seed 1, Rand(3, 8) gives 3 + 41 % 5 = 4.
  return min + Step(S().seed) % diff;
}

int MS_Rand(int& seed) { return Step(seed); }

void ExecuteForEachRandomIndex(int beginIndex, int endIndex, const std::function<bool(int)>& predicate) {
  Debugger::Assert(beginIndex >= 0 && beginIndex <= endIndex,
                   "ExecuteOfEachRandomIndex - Index bigger than zero. Begin index bigger than end index.");
  std::vector<int> left;
  for (int i = beginIndex; i <= endIndex; ++i) left.push_back(i);
  bool go = true;
  while (go && !left.empty()) {
    int p = rt::Random::Rules().Range(0, static_cast<int>(left.size()));
    go = predicate(left[static_cast<size_t>(p)]);
    // Removing the index after its call keeps it from being drawn again. When begin equals end,
    // the predicate runs once.
    left.erase(left.begin() + p);
  }
}

int GetUniqueIndex(int max) {
  int sum = 0;
  for (char c : Adid()) {
    auto byte = static_cast<unsigned char>(c);
    // The identifier "ab" sums to 97 + 98 = 195, so max 10 gives 5. Each byte from 0x80 up adds
    // the code of '?', so a multi-byte character counts once per byte.
    sum += byte < kAsciiLimit ? byte : kAsciiReplacement;  // ASCII encoding: one byte a character
  }
  return max == 0 ? sum : sum % max;
}

void SetAdidSource(AdidSource source) { S().adid = std::move(source); }

std::string Adid() {
  if (S().adid) {
    std::string id = S().adid();
    if (!id.empty()) return id;
  }
  return InstallationId();
}

std::string InstallationId() {
  rt::PrefStore& prefs = rt::Prefs::Get();
  std::string id = prefs.GetString(installationIdKey);
  if (id.empty()) {
    // Stored at once, so later calls find this identifier instead of making another.
    id = MakeUuid();
    prefs.SetString(installationIdKey, id);
  }
  return id;
}

}  // namespace KXCommon::KXTool
