#pragma once
/// `ChestRewards`: what the lobby's two chests (the level box and the star clam) hold. Both draw
/// one coin prize and then item prizes from the same weighted tables, where a booster that the player
/// has not reached yet turns into one life, and both show each prize the same way: its sprite, "x5",
/// or the time of unlimited lives ("00:30", "1:00").
///
/// A draw looks only at the rows whose item is not among the prizes drawn so far, so one opening
/// holds at most one unlimited-lives prize and at most one of each booster. The draws take the
/// rules' random stream.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reward {

/// One prize: a wallet item and how many.
struct Item {
  std::string itemName;
  int itemCount = 0;
  bool operator==(const Item&) const = default;
};

/// A table row: a prize and its weight.
struct ChestRate {
  Item item;
  int rate = 0;
};

class ChestRewards {
 public:
  /// The coin table and the item table, in draw order.
  static const std::vector<ChestRate>& Coinchests();
  static const std::vector<ChestRate>& chests();

  /// The prize a draw of `r` (1 .. the sum of the weights of the rows whose item is not in
  /// `taken`) picks: the first row, in table order, at which the running total reaches `r`. None
  /// when every row is taken or `r` lies outside that range.
  static std::optional<Item> Pick(const std::vector<ChestRate>& table, const std::vector<Item>& taken, int r);
  /// A random coin prize not yet among `taken`.
  static Item GetRandomCoin(const std::vector<Item>& taken);
  /// A random item prize not yet among `taken`; "heart" x 1 once every row is taken.
  static Item GetRandomItem(const std::vector<Item>& taken);

  /// Whether the played-level index `curLevel` is past the lock of `rewardId` (strictly greater):
  /// "extra_move" 11, "hammer" 13, "honey_brush" 17, "change_lollipop" 21, "bomb_lollipop" 25,
  /// "rainbow" 30; every other item is always allowed.
  static bool CanEarnInCurLevel(int curLevel, std::string_view rewardId);

  /// A chest of `slots` prizes for the played-level index `curLevel`: one coin prize, then
  /// `slots` - 1 item prizes, each one that is locked at that index replaced by "heart" x 1.
  static std::vector<Item> Fill(int slots, int curLevel);
  /// The first star clam a player opens: 10 coins and 30 minutes of unlimited lives.
  static std::vector<Item> FirstStarBox();

  /// The sprite that shows an item ("store_coin1" for coins); the empty text for an unknown id.
  static std::string itemSpriteName(std::string_view itemName);
  /// The time label of an unlimited-lives prize of `minutes`: hours, then the rest, each in plain
  /// digits or "00" when zero ("00:30", "1:00", "2:00").
  static std::string TimeText(int minutes);
};

}  // namespace Reward
