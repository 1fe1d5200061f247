#pragma once
/// The ad-free state: the one that the wallet item "adsfree" sets. It keeps the ad manager stopped,
/// the banner released and every interstitial away from scene changes and popups; rewarded videos
/// stay available.

namespace Economy {

/// True while the player holds the "adsfree" item; false also when no wallet is loaded.
bool IsAdFree();

}  // namespace Economy
