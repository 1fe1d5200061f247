/*
 * Forwards each call to one process-wide set of hooks, built on first use and replaced as a whole
 * by `Set`; a missing hook answers false, so callers need not know whether one is plugged in.
 */
#include "economy/reward_video.h"

namespace Economy {
namespace {

RewardVideo& Plugged() {
  static RewardVideo video;
  return video;
}

}  // namespace

bool RewardVideo::IsAdInterstitialReward(std::string_view popupName) {
  return Plugged().isAdInterstitialReward && Plugged().isAdInterstitialReward(popupName);
}

void RewardVideo::ShowVideoAds(std::string_view popupName, Done callback) {
  if (Plugged().showVideoAds) {
    Plugged().showVideoAds(popupName, std::move(callback));
  } else if (callback) {
    callback(false);
  }
}

void RewardVideo::Set(RewardVideo video) { Plugged() = std::move(video); }

void RewardVideo::Reset() { Plugged() = {}; }

}  // namespace Economy
