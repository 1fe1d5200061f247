/*
 * Fills a table of functions through which the gift code reaches the catalogue and the wallet. The
 * functions capture nothing and look up the store or the wallet when called, so the table stays
 * usable when either is replaced.
 */
#include "economy/gift_wallet_plug.h"

#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "platform/context.h"

namespace Economy {

Kestrune::GiftWallet GiftWalletFunctions() {
  Kestrune::GiftWallet door;
  door.findItem = [](std::string_view id) -> std::optional<Kestrune::GiftWallet::Item> {
    PursewellContext* store = Kestrune::Context::Pursewell.Get();
    const Kestrune::InventoryItem* item = store ? store->GetInventoryItemByID(id) : nullptr;
    if (!item) return std::nullopt;
    // Handed over as the gift code's own type, so the floor below needs no economy types.
    return Kestrune::GiftWallet::Item{item->id, item->name};
  };
  door.findShopItem =
      [](std::string_view shopId) -> std::optional<std::vector<Kestrune::GiftWallet::Reward>> {
    PursewellContext* store = Kestrune::Context::Pursewell.Get();
    const Kestrune::ShopItem* item = store ? store->GetShopItemByID(shopId) : nullptr;
    // An unknown offer gives no value, whereas a known offer without rewards gives an empty list.
    if (!item) return std::nullopt;
    std::vector<Kestrune::GiftWallet::Reward> rewards;
    for (const auto& p : item->rewards) rewards.push_back({p.itemId, p.count});
    return rewards;
  };
  door.count = [](std::string_view id) -> std::optional<int> {
    if (!Kestrune::Wallet::IsValid()) return std::nullopt;
    const Kestrune::InventoryItem* item = Kestrune::Wallet::Get(id);
    // No value means that the item could not be found, which differs from holding 0 of it.
    if (!item) return std::nullopt;
    return item->count;
  };
  door.gain = [](std::string_view id, int count, std::string_view where) {
    if (Kestrune::Wallet::IsValid()) Kestrune::Wallet::Gain(id, count, where);
  };
  // False without a wallet, so the caller can tell that nothing was stored.
  door.save = [] { return Kestrune::Wallet::IsValid() && Kestrune::Wallet::Save(); };
  return door;
}

}  // namespace Economy
