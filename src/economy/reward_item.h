#pragma once
/// `RewardItem`: one reward handed to the popup "RewardPopup", which adds it to the wallet, saves the
/// wallet and shows it. The pre-level popup gives a free booster this way after a rewarded video; the
/// meta-game's chests and quests give theirs the same way.
#include <cstdint>
#include <string>

/// The booster codes of `BOOST_ITEM_TYPE` (same values) and coins.
enum class REWARD_ITEM_TYPE : std::int32_t {
  HAMMER = 0,
  HONEY_BRUSH = 1,
  HONEY_STICK = 2,
  MAGIC_WAND = 3,
  CHANGE_LOLLIPOP = 4,
  MYSTIC_POWDER = 5,
  RAINBOW = 6,
  EXTRA_MOVE = 7,
  BOMB_LOLLIPOP = 8,
  COIN = 9,
};

/// A plain value record; "RewardPopup" receives it by value in its `std::any`.
struct RewardItem {
  REWARD_ITEM_TYPE Type = REWARD_ITEM_TYPE::COIN;
  std::int32_t Count = 0;
  std::string Title;
  std::string Description;
  /// The wallet's reason for the gain ("RewardAds" for a video).
  std::string From;
};
