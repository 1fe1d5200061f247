#include "runtime/services/clock.h"

#include <ctime>

namespace rt {
namespace {

using std::chrono::duration;
using std::chrono::seconds;
using std::chrono::steady_clock;
using std::chrono::system_clock;

struct State {
  steady_clock::time_point realStart = steady_clock::now();
  std::optional<seconds> fixedOffset;

  bool fake = false;
  double fakeRealTime = 0;
  // The fake wall clock is kept as the instant last set plus the real time since then, so that many
  // small steps never accumulate rounding to the clock's tick.
  system_clock::time_point fakeNowBase;
  double fakeRealTimeAtBase = 0;
};

State& S() {
  static State state;
  return state;
}

system_clock::time_point FakeNow(const State& s) {
  auto since = duration<double>(s.fakeRealTime - s.fakeRealTimeAtBase);
  return s.fakeNowBase + std::chrono::round<system_clock::duration>(since);
}

}  // namespace

double Clocks::RealTime() {
  const State& s = S();
  if (s.fake) return s.fakeRealTime;
  return duration<double>(steady_clock::now() - s.realStart).count();
}

Clocks::TimePoint Clocks::UtcNow() {
  const State& s = S();
  return s.fake ? FakeNow(s) : system_clock::now();
}

LocalDateTime Clocks::LocalNow() {
  TimePoint now = UtcNow();
  return {now, UtcOffsetAt(now)};
}

std::chrono::seconds Clocks::UtcOffsetAt(TimePoint instant) {
  if (auto fixed = S().fixedOffset) return *fixed;
  // localtime_r need not look at TZ again once it has read it; tzset makes a changed TZ count.
  tzset();
  std::time_t t = system_clock::to_time_t(std::chrono::floor<seconds>(instant));
  std::tm local{};
  if (!localtime_r(&t, &local)) return seconds{0};
  return seconds{local.tm_gmtoff};
}

void Clocks::UseFake(TimePoint now) {
  State& s = S();
  s.fake = true;
  s.fakeRealTime = 0;
  s.fakeNowBase = now;
  s.fakeRealTimeAtBase = 0;
}

bool Clocks::IsFake() { return S().fake; }

void Clocks::AdvanceRealTime(double seconds) {
  State& s = S();
  if (s.fake && seconds > 0) s.fakeRealTime += seconds;
}

void Clocks::SetFakeNow(TimePoint now) {
  State& s = S();
  if (!s.fake) UseFake(now);
  s.fakeNowBase = now;
  s.fakeRealTimeAtBase = s.fakeRealTime;
}

void Clocks::SetUtcOffset(std::optional<std::chrono::seconds> offset) { S().fixedOffset = offset; }

void Clocks::Reset() { S() = State{}; }

}  // namespace rt
