#pragma once
/// `Kestrune::Promotion::AdManagerCallbackListener`: the ad manager's actions for one unit. Each may
/// be empty; the units call them on the main thread.
#include <functional>

namespace Kestrune::Promotion {

struct AdManagerCallbackListener {
  /// The result of a load.
  std::function<void(bool loaded)> OnAdLoad;
  /// An interstitial has opened.
  std::function<void()> OnAdShown;
  /// An interstitial has closed: true when the player left the app through it.
  std::function<void(bool clicked)> OnAdClosed;
  /// A rewarded video has closed: true when the reward was earned.
  std::function<void(bool rewarded)> OnRewarded;
};

}  // namespace Kestrune::Promotion
