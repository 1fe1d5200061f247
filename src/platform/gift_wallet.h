#pragma once
/// `Kestrune::GiftWallet`: how a gift from the control centre reaches the store catalogue and the
/// wallet, which live on the economy floor above. The economy floor plugs its functions in when the
/// wallet is made; until then (and in a run without a wallet) every lookup finds nothing, so a gift
/// is not granted and stays offered for a later run.
///
/// Counts follow the wallet's rule: the largest 32-bit value or a negative count means unlimited.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune {

struct GiftWallet {
  /// A catalogue entry for an inventory item (`Kestrune.InventoryItem`), as far as a gift needs it.
  struct Item {
    std::string id;
    std::string name;
  };
  /// One reward of a shop item (`Kestrune.ShopItem.Package`).
  struct Reward {
    std::string itemId;
    int count = 0;
  };

  /// `PursewellContext.GetInventoryItemByID`: the first catalogue item with exactly this id.
  std::function<std::optional<Item>(std::string_view id)> findItem;
  /// `PursewellContext.GetShopItemByID`: the rewards of the first shop item with exactly this id, in
  /// catalogue order; none when there is no such shop item.
  std::function<std::optional<std::vector<Reward>>(std::string_view shopId)> findShopItem;
  /// The player's count of an item (`Kestrune.Wallet.Get`); none when the wallet holds none.
  std::function<std::optional<int>(std::string_view id)> count;
  /// `Kestrune.Wallet.Gain(id, count, where)`; a negative count lowers the item.
  std::function<void(std::string_view id, int count, std::string_view where)> gain;
  /// `Kestrune.Wallet.Save()`: false when the wallet could not be written.
  std::function<bool()> save;

  /// The functions in force; all empty until `Set`.
  static const GiftWallet& Current();
  static void Set(GiftWallet wallet);
  static void Reset();
};

}  // namespace Kestrune
