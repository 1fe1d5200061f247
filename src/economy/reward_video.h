#pragma once
/// `RewardVideo`: the rewarded video that the lives refill popup offers for one life. The ad
/// services that show it (`RewardAd.IsAdInterstitialReward`, `RewardAd.ShowVideoAds`) are built
/// apart from this floor; start-up plugs them in with `Set`.
///
/// Unplugged, no video is offered, and showing one answers "not completed" at once, as a device
/// without internet would.
#include <functional>
#include <string_view>

namespace Economy {

struct RewardVideo {
  using Done = std::function<void(bool completed)>;

  /// Internet reachable, a video loaded and fewer than six video rewards today.
  std::function<bool(std::string_view popupName)> isAdInterstitialReward;
  /// Shows the video and calls back with whether it was watched to the end.
  std::function<void(std::string_view popupName, Done callback)> showVideoAds;

  static bool IsAdInterstitialReward(std::string_view popupName);
  static void ShowVideoAds(std::string_view popupName, Done callback);

  static void Set(RewardVideo video);
  static void Reset();
};

}  // namespace Economy
