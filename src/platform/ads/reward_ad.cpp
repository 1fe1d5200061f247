/*
 * Decides whether a rewarded video may be offered, shows it and counts the rewards. The day and
 * count preferences belong together: IsAdInterstitialReward starts a new day through StartDay, and
 * ShowVideoAds raises the count through SetRewardCount after an earned reward.
 */
#include "platform/ads/reward_ad.h"

#include <chrono>

#include "app/task_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/context.h"
#include "runtime/core/log.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"

namespace {

using rt::formats::DateFormat;

// Day and count change together before one commit, so an old count is not carried into the new
// day.
void StartDay(std::string_view today) {
  rt::Prefs::Get().SetString(RewardAd::kDayKey, today);
  rt::Prefs::Get().SetInt(RewardAd::kCountKey, 0);
  rt::Prefs::Commit();
}

}  // namespace

bool RewardAd::IsAdInterstitialReward(std::string_view) {
  if (!rt::Reachability::IsReachable()) return false;
  AdManager* manager = Kestrune::Context::AdManager.Get();
  if (!manager || !manager->IsPossibleToShowVideo()) return false;
  rt::PrefStore& prefs = rt::Prefs::Get();
  const std::string day = prefs.GetString(kDayKey, kNoDay);
  const int count = prefs.GetInt(kCountKey, 0);
  const auto now = rt::Clocks::LocalNow().Wall();
  const std::string today = rt::formats::FormatDate(now, DateFormat::SlashedDate);
  if (day == kNoDay) {
    prefs.SetString(kDayKey, today);
    rt::Prefs::Commit();
    return true;
  }
  std::optional<rt::Clocks::TimePoint> stored = rt::formats::ParseDate(day, DateFormat::SlashedDate);
  if (!stored) {
    rt::log::Warning("RewardAd.IsAdInterstitialReward : the stored day \"{}\" is no date; a new day starts",
                     day);
    StartDay(today);
    return true;
  }
  // Whole days since the stored day began: 23:59 that day gives 0, ten minutes past the next
  // midnight gives 1. A clock set back gives 0 or less, so the old count still applies: 5 allows
  // another video, 6 does not.
  const auto days = std::chrono::duration_cast<std::chrono::days>(now - *stored).count();
  if (days <= 0) return count < TORAL_ADREWARD;
  StartDay(today);
  return true;
}

void RewardAd::ShowVideoAds(std::string_view, std::function<void(bool)> callback) {
  AdManager* manager = Kestrune::Context::AdManager.Get();
  if (!rt::Reachability::IsReachable() || !manager) {
    if (callback) callback(false);
    return;
  }
  manager->ShowVideo(
      kZone,
      [callback = std::move(callback)](bool result) {
        rt::log::Info("ShowVideo Callback : {}", result ? "True" : "False");
        // Counted before the caller hears of it, so a screen that tests the limit again inside its
        // callback sees the new count.
        if (result) SetRewardCount();
        if (callback) callback(result);
      },
      0);
}

void RewardAd::SetRewardCount() {
  rt::Prefs::Get().SetInt(kCountKey, rt::Prefs::Get().GetInt(kCountKey, 0) + 1);
  rt::Prefs::Commit();
}
