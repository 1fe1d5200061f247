#pragma once
/// `DailySpinRules`: the arithmetic of the daily spin wheel, apart from its popup: the eight
/// segments and their prizes by the player's level band, the weighted draw, how far and how the
/// wheel turns onto the drawn segment, how the pointer is pushed aside by the pegs, and the texts of
/// the prize counts and the countdown.
///
/// The wheel has eight segments; segment i stands at a wheel angle of i x 45 degrees. Seven weigh
/// 1408 and the last 144, out of 10000, and the odds popup shows exactly those chances.
#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace Reward {

struct DailySpinRules {
  static constexpr int MAX_COUNT = 8;
  static constexpr float kSegmentDegrees = 45.0f;
  /// The draw a player's very first turn takes, which always lands on segment 0.
  static constexpr int kFirstTurnDraw = 7;

  struct Segment {
    std::string itemId;
    int count = 0;
    std::string sprite;
    int weight = 0;
  };
  using Wheel = std::array<Segment, MAX_COUNT>;

  /// The segments for the played-level index: below 25, 25 to 29, 30 and above.
  static Wheel SegmentsFor(int playedLevelIndex);
  static int TotalWeight(const Wheel& wheel);
  /// The first segment at which the running sum of weights exceeds `r` (0 .. total - 1); the last
  /// segment for a draw beyond the total.
  static int SegmentOfDraw(const Wheel& wheel, int r);

  /// The label under a prize: "30m" for the unlimited-lives sprite, "x5" for every other.
  static std::string IconText(std::string_view sprite, int count);

  /// How far the wheel turns from `startAngle` to stand on `targetAngle`: forward by at least one
  /// and less than two full turns, by way of the shortest signed angle between them.
  static float TotalRotation(float startAngle, float targetAngle);
  /// The share of the turn done after `t` (0 .. 1) of the time: `speedUp` of it at once, the rest
  /// slowing down with `friction`.
  static float Progress(float t, float speedUp, float friction);
  /// The pointer's tilt, in degrees, with the wheel at `wheelAngle`: pushed aside by each peg and
  /// snapping back.
  static float PointerAngle(float wheelAngle);

  /// "17:59:59", or "1days 02:00:00" once a whole day remains; never below "00:00:00".
  static std::string CountdownText(std::chrono::seconds remain);
};

}  // namespace Reward
