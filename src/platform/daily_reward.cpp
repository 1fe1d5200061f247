#include "platform/daily_reward.h"

#include <chrono>
#include <optional>

#include "app/debugger.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using rt::formats::DateFormat;
using TimePoint = std::chrono::system_clock::time_point;

std::string DayKey(int n) { return std::string(DailyReward::kDayKey) + std::to_string(n); }

// The last claim, as local wall time; none when missing or unreadable.
std::optional<TimePoint> LastClaim() {
  rt::PrefStore& prefs = rt::Prefs::Get();
  if (!prefs.HasKey(DailyReward::kTimeKey)) return std::nullopt;
  return rt::formats::ParseDate(prefs.GetString(DailyReward::kTimeKey), DateFormat::SlashedDateTime);
}

TimePoint LocalWallNow() { return rt::Clocks::LocalNow().Wall(); }

}  // namespace

void DailyReward::ResetSettings() {
  isRepeatDailyReward = false;
  isProgressive = false;
  timeType = TIME_TYPE::HOUR_24;
  limit = 7;
}

bool DailyReward::IsRewardDay() {
  auto last = LastClaim();
  if (!last) return true;
  if (timeType == TIME_TYPE::HOUR_24) return *last + std::chrono::days(1) < LocalWallNow();
  return rt::formats::FormatDate(*last, DateFormat::DashedDate) !=
         rt::formats::FormatDate(LocalWallNow(), DateFormat::DashedDate);
}

int DailyReward::GetRewardDay() {
  Diagnostics::Debugger::Assert(IsRewardDay(), "DailyReward.GetRewardDay : IsRewardDay false");
  return isProgressive ? GetProgressiveTypeRewardDay() : GetNotProgressiveTypeRewardDay();
}

int DailyReward::GetProgressiveTypeRewardDay() {
  for (int n = 1; n <= limit; ++n)
    if (!HasRecivedReward(n)) return n;
  if (!isRepeatDailyReward) return -1;
  ResetRewardDays();
  return 1;
}

int DailyReward::GetNotProgressiveTypeRewardDay() {
  auto stored = LastClaim();
  if (!stored) return 1;
  int last = -1;
  for (int n = 1; n <= limit; ++n)
    if (HasRecivedReward(n)) last = n;
  auto days = std::chrono::duration_cast<std::chrono::days>(LocalWallNow() - *stored).count();
  if (last + days <= limit) return static_cast<int>(last + days);
  if (!isRepeatDailyReward) return -1;
  ResetRewardDays();
  return 1;
}

void DailyReward::MarkTodayReward() {
  int day = GetRewardDay();
  rt::PrefStore& prefs = rt::Prefs::Get();
  prefs.SetInt(DayKey(day), 1);
  prefs.SetString(kTimeKey, rt::formats::FormatDate(LocalWallNow(), DateFormat::SlashedDateTime));
}

bool DailyReward::HasRecivedReward(int rewardDay) {
  return rt::Prefs::Get().GetInt(DayKey(rewardDay), 0) > 0;
}

void DailyReward::ResetRewardDays() {
  for (int n = 1; n <= limit; ++n) rt::Prefs::Get().SetInt(DayKey(n), 0);
}

}  // namespace Kestrune
