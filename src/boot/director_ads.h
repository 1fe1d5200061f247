#pragma once
/// What the `Director` asks of the ad manager and the banner anchor at start-up and when the player
/// becomes ad-free.
///
/// The ad manager is the one registered in `Kestrune::Context`; start-up plugs its calls in here with
/// `SetDirectorAds` (tests that count the switches plug their own). Unplugged, every switch does
/// nothing and the banner reads as off.
#include <functional>

struct DirectorAds {
  /// `AdManager.Stop()`.
  std::function<void()> stop;
  /// `AdManager.Run(mode)`.
  std::function<void(int mode)> run;
  /// `AdManager.SkipInterstitial(seconds)`: no interstitial for that long.
  std::function<void(float seconds)> skipInterstitial;
  /// `BannerAnchor.BannerActive`, read and written.
  std::function<bool()> bannerActive;
  std::function<void(bool active)> setBannerActive;
  /// `BannerAnchor.useCheckBannerAnchorAutomatically`, written.
  std::function<void(bool use)> setUseCheckBannerAnchorAutomatically;
};

/// Replaces all the switches; a fresh game in a test sets them back with `SetDirectorAds({})`.
void SetDirectorAds(DirectorAds ads);
