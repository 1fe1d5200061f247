/*
 * Does the spin wheel's arithmetic without keeping state, so each result depends on the arguments
 * alone. SegmentsFor builds the wheel, and SegmentOfDraw walks its weights to turn a number into a
 * segment. TotalRotation then gives the distance to a target angle, Progress the share of it
 * covered at a given time, and PointerAngle the tilt for the wheel angle reached.
 */
#include "meta/reward/daily_spin_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Reward {
namespace {

constexpr int kCommonWeight = 1408;
constexpr int kRareWeight = 144;
constexpr int kExtraMoveBand = 25;
constexpr int kRainbowBand = 30;
constexpr const char* kCoinSprite = "store_coin2";
constexpr const char* kHeartSprite = "store_hart2";

// The pointer's tilt over one segment (b = the wheel angle modulo 45): at rest, pushed back by the
// peg, held a little, then snapping back.
constexpr float kPushStart = 16.7f, kPushEnd = 28.2f, kHoldEnd = 33.0f, kSnapEnd = 36.0f;
constexpr float kPushed = -63.0f, kHeld = -54.0f;

}  // namespace

DailySpinRules::Wheel DailySpinRules::SegmentsFor(int index) {
  Wheel w = {{{"infinity_heart", 30, kHeartSprite, kCommonWeight},
              {"coin", 5, kCoinSprite, kCommonWeight},
              {"coin", 25, kCoinSprite, kCommonWeight},
              {"coin", 8, kCoinSprite, kCommonWeight},
              {"hammer", 1, "item_hammer", kCommonWeight},
              {"coin", 12, kCoinSprite, kCommonWeight},
              {"coin", 80, kCoinSprite, kCommonWeight},
              {"coin", 99, kCoinSprite, kRareWeight}}};
  // An index of 30 or more passes both tests and swaps segments 2 and 6. Each replacement keeps
  // the weight of the segment it replaces, so the total stays 7 x 1408 + 144 = 10000.
  if (index >= kExtraMoveBand) w[2] = {"extra_move", 1, "icon_ready_move", kCommonWeight};
  if (index >= kRainbowBand) w[6] = {"rainbow", 1, "item_magic", kCommonWeight};
  return w;
}

int DailySpinRules::TotalWeight(const Wheel& wheel) {
  int sum = 0;
  for (const Segment& s : wheel) sum += s.weight;
  return sum;
}

int DailySpinRules::SegmentOfDraw(const Wheel& wheel, int r) {
  int sum = 0;
  for (int i = 0; i < MAX_COUNT; ++i) {
    sum += wheel[static_cast<size_t>(i)].weight;
    // The comparison is strict: draws 0 to 1407 give segment 0, 1408 gives segment 1, and 9856 to
    // 9999 give segment 7.
    if (sum > r) return i;
  }
  return MAX_COUNT - 1;
}

std::string DailySpinRules::IconText(std::string_view sprite, int count) {
  return sprite == kHeartSprite ? fmt::format("{}m", count) : fmt::format("x{}", count);
}

float DailySpinRules::TotalRotation(float startAngle, float targetAngle) {
  // From 350 to 45 the difference of -305 becomes 55 and the wheel turns 415 degrees; from 45 to 0
  // it is -45 and the wheel turns 675.
  float delta = std::fmod(targetAngle - startAngle, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta >= 0 ? delta + 360.0f : delta + 720.0f;
}

float DailySpinRules::Progress(float t, float speedUp, float friction) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Also keeps the division below from having a zero divisor.
  if (speedUp >= 1.0f) return 1.0f;
  // While `t` is below `speedUp` this exceeds 1 and is capped in the next step, so the result
  // stays at `speedUp`. With `speedUp` 0 and friction 2.6, half the time gives about 0.84 of the
  // turn.
  const float rest = std::max(0.0f, 1.0f - (t - speedUp) / (1.0f - speedUp));
  const float a = std::pow(std::min(1.0f, rest), friction);
  return speedUp + (1.0f - speedUp) * (1.0f - a);
}

float DailySpinRules::PointerAngle(float wheelAngle) {
  // Only one turn is added, so the angle has to be above -360 for the remainder to come out
  // positive.
  if (wheelAngle < 0) wheelAngle += 360.0f;
  const float b = std::fmod(wheelAngle, kSegmentDegrees);
  if (b < kPushStart) return 0;
  if (b < kPushEnd) return kPushed / (kPushEnd - kPushStart) * (b - kPushStart);
  if (b < kHoldEnd) return kPushed + (kHeld - kPushed) / (kHoldEnd - kPushEnd) * (b - kPushEnd);
  if (b < kSnapEnd) return kHeld - kHeld / (kSnapEnd - kHoldEnd) * (b - kHoldEnd);
  return 0;
}

std::string DailySpinRules::CountdownText(std::chrono::seconds remain) {
  using namespace std::chrono;
  remain = std::max(remain, seconds(0));
  const auto d = duration_cast<days>(remain);
  const auto h = duration_cast<hours>(remain - d);
  const auto m = duration_cast<minutes>(remain - d - h);
  const auto s = remain - d - h - m;
  if (d.count() > 0)
    return fmt::format("{}days {:02}:{:02}:{:02}", d.count(), h.count(), m.count(), s.count());
  return fmt::format("{:02}:{:02}:{:02}", h.count(), m.count(), s.count());
}

}  // namespace Reward
