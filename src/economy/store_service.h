#pragma once
/// `StoreService`: performs a shop item's price for the screens that sell through it. The game has
/// no billing, so a cash-priced item is granted at once: its rewards go to the wallet for "iap",
/// the wallet is saved and the caller hears "success".
#include <functional>
#include <string>

namespace Kestrune {
struct ShopItem;
}

class StoreService {
 public:
  using BuyCallback = std::function<void(const std::string& result)>;

  /// Buys `item`. No item: the assertion "item is null" and nothing else. An item that is not
  /// sellable fails the assertion "item is not sellable :" + id and is still bought. A cash item is
  /// granted, the wallet saved and `buyCallback` called with "success". An action item fails the
  /// assertion "Action Price item buy : " + id; nothing is granted and `buyCallback` is not called.
  static void ProcessBuyItem(const Kestrune::ShopItem* item, BuyCallback buyCallback);
};
