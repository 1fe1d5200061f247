#pragma once
/// `Kestrune::DailyReward`: which day of a daily-reward cycle the player may claim, kept in the
/// preference store: "KestruneDailyReward" + n is 1 once day n was claimed, and
/// "KestruneDailyRewardDateTime" holds the local time of the last claim ("yyyy/MM/dd HH:mm:ss").
///
/// Progressive cycles give the next unclaimed day; calendar cycles move one day per day since the
/// last claim. A claim is allowed again 24 hours after the last one, or on the next local date.
#include <string>

namespace Kestrune {

class DailyReward {
 public:
  enum class TIME_TYPE { HOUR_24 = 0, DAY_1 = 1 };
  static constexpr const char* kDayKey = "KestruneDailyReward";
  static constexpr const char* kTimeKey = "KestruneDailyRewardDateTime";

  static inline bool isRepeatDailyReward = false;
  static inline bool isProgressive = false;
  static inline TIME_TYPE timeType = TIME_TYPE::HOUR_24;
  static inline int limit = 7;

  /// Whether a claim is allowed now; true with no readable last claim.
  static bool IsRewardDay();
  /// The day (1 to `limit`) a claim now would be, or -1; asserts when no claim is allowed.
  static int GetRewardDay();
  /// Records a claim of the day `GetRewardDay` names, now.
  static void MarkTodayReward();
  static bool HasRecivedReward(int rewardDay);
  static void ResetRewardDays();
  static int GetProgressiveTypeRewardDay();
  static int GetNotProgressiveTypeRewardDay();
  /// The settings back to their defaults (tests).
  static void ResetSettings();
};

}  // namespace Kestrune
