#pragma once
/// What the scene framework asks of higher floors, which plug the answers in at start-up.
///
/// The framework lives on the app floor and cannot include the ad manager, the wallet or the
/// in-house analytics. Scene changes and popups ask here whether an interstitial advert is due and
/// show it; the first entered scene reports the boot time here. Until a hook is set it answers as
/// if there were no such service: no advert is ever due, the player is not ad-free, and the boot
/// time goes only to the preference store.
#include <functional>
#include <string_view>

struct SceneHooks {
  /// The ad-free state that the wallet item "adsfree" sets.
  std::function<bool()> isAdFree;
  /// `AdManager.IsPossibleToShowInterstitial(zone, isEnter)`. Asking may use up the ad manager's
  /// one-shot skip, so the framework asks exactly where the scene change and popups say.
  std::function<bool(std::string_view zone, bool isEnter)> isPossibleToShowInterstitial;
  /// Whether the ad configuration holds a zone for (zone, isEnter).
  std::function<bool(std::string_view zone, bool isEnter)> hasInterstitialZone;
  /// `AdManager.ShowInterstitial(zone, isEnter, onClose)`: `onClose` runs once, on the main
  /// thread, when the advert has gone.
  std::function<void(std::string_view zone, bool isEnter, std::function<void()> onClose)> showInterstitial;
  /// The in-house analytics event "BootTime" with the real time since start-up as text and an
  /// empty second value.
  std::function<void(std::string_view seconds)> reportBootTime;
};

/// Replaces all the hooks; a fresh game in a test sets them back with `SetSceneHooks({})`.
void SetSceneHooks(SceneHooks hooks);
const SceneHooks& GetSceneHooks();
