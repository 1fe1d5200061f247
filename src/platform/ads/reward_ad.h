#pragma once
/// `RewardAd`: the gate in front of rewarded videos for the screens that offer a reward for
/// watching one. A video may be offered while the device has a network, a video is loaded and
/// fewer than six rewards were earned on the local calendar day; the day and its count are kept in
/// the preference store ("ADREWARD_TIME_L2" as "yyyy/MM/dd", "ADREWARD_COUNT_L2").
///
/// The first test on a later day starts the count again at 0; a clock set back to an earlier day
/// keeps the stored day and count. A stored day that is no date counts as an earlier day.
#include <functional>
#include <string_view>

class RewardAd {
 public:
  static constexpr int TORAL_ADREWARD = 6;
  static constexpr std::string_view kDayKey = "ADREWARD_TIME_L2";
  static constexpr std::string_view kCountKey = "ADREWARD_COUNT_L2";
  static constexpr std::string_view kNoDay = "NONE";
  static constexpr std::string_view kZone = "rvzone";

  /// May a rewarded video be offered now (`popupName` is not looked at).
  static bool IsAdInterstitialReward(std::string_view popupName);
  /// Shows the video of the zone "rvzone"; `callback` gets, once, whether the reward was earned:
  /// false at once without a network, false a frame later when no video could be shown. The daily
  /// limit is the screens' test, not this one's.
  static void ShowVideoAds(std::string_view popupName, std::function<void(bool)> callback);
  /// Counts one earned reward and saves the store.
  static void SetRewardCount();
};
