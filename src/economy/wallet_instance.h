#pragma once
/// `Kestrune::WalletInstance`: the player's inventory, every countable thing they own, in the order
/// the items entered it. It is made from the item catalogue of a store context and kept in the
/// preference store under "wallet_inventory", as a JSON array that alternates each item's id and
/// count in inventory order: 120 coins and 5 lives are `["coin",120,"heart",5]`.
///
/// Everyone reaches the live wallet through the facade `Kestrune::Wallet`, which forwards here.
/// Changes stay in memory until `Save`; the preference store then writes them with the rest of the
/// frame's changes, so the wallet and the progress records never disagree after a kill. Each change
/// raises the facade's item-changed event (after the count changed) and is reported to the in-house
/// analytics. Listeners may change the wallet again from inside the event: items never move.
///
/// Every access before `Load` logs the error "Accessing Unloaded Wallet" and still goes on.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/inventory_item.h"
#include "runtime/core/ref.h"

class PursewellContext;

namespace Kestrune {

struct ShopItem;

class WalletInstance {
 public:
  using Items = std::vector<std::unique_ptr<InventoryItem>>;

  static constexpr std::string_view kStoreKey = "wallet_inventory";
  /// The balance of the older wallet form, read only by `MigrationFromBalanceToInventory`.
  static constexpr std::string_view kBalanceKey = "wallet_balance";

  /// A wallet holding every consumable item of the context's catalogue, in catalogue order, at its
  /// starting count; other items enter when gained or loaded. Not loaded yet.
  explicit WalletInstance(const PursewellContext& cntx);
  ~WalletInstance();

  /// Reads "wallet_inventory": each stored count replaces the item's count (endless ones too), and
  /// raises item-changed with the stored count; then loading-done is raised. Text that is missing
  /// or not a JSON array is a warning and keeps the starting counts. A pair whose id is unknown to
  /// the wallet and the catalogue, whose id is not a text or whose count is not a 32-bit whole
  /// number, and a last id without a count, are each a warning and dropped; the rest loads.
  /// Answers true.
  bool Load();
  /// Writes the inventory under "wallet_inventory". Refused, with the error "Can't Save non
  /// initialized Wallet" and false, before `Load`.
  bool Save();

  /// The item with that id, or null.
  InventoryItem* Get(std::string_view id);
  /// Its count (an endless item's stored count); 0 when absent.
  int GetItemCount(std::string_view id);
  /// Adds `count` of `id` for the reason `where`; an absent item is first made from the catalogue
  /// (an id the catalogue lacks fails an assertion, and is still added). A finite item stays within
  /// 0 to 2147483646, whatever the amount; an endless one keeps its count. Raises item-changed with
  /// `count`. "iap" reports a purchase, "restore" nothing, any other reason an earning.
  void Gain(std::string_view id, int count, std::string_view where = {});
  /// Grants every reward package of `shopItem` in order: an endless package count makes its item
  /// endless, any other is added as above. One item-changed event per package; "iap" and
  /// "recovery" report purchases, "restore" nothing, any other reason earnings.
  void Gain(const ShopItem& shopItem, std::string_view where = {});
  /// Spends `count` of `id`. False, changing nothing, when the item is missing (with the error
  /// "Wallet Error : Use of non-existing item [id]") or its count is 0; true and no change for an
  /// endless item. Otherwise the count goes down, stopping at 0 (still true: sellers test the price
  /// first), item-changed is raised with minus `count`, and the use is reported; spending for
  /// "iap" fails an assertion.
  bool Use(std::string_view id, int count, std::string_view where = {});

  const Items& inventory() const { return items_; }
  bool loaded() const { return loaded_; }

  /// Moves the older balance ("wallet_balance") into the item `id` when that item is present, at 0
  /// and consumable; fails an assertion when the item is missing or not consumable, and only logs
  /// when it already holds a count. Raises no event and saves nothing.
  void MigrationFromBalanceToInventory(std::string_view id);

 private:
  InventoryItem& Append(std::string_view id);
  void CheckLoaded() const;

  rt::Ref<PursewellContext> cntx_;
  Items items_;
  bool loaded_ = false;
};

}  // namespace Kestrune
