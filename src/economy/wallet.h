#pragma once
/// `Kestrune::Wallet`: the static door to the live wallet (`Kestrune::WalletInstance`), through which
/// every part of the game reads and changes what the player owns.
///
/// The store context makes the wallet current and loads it when it is created. With no current
/// wallet, every operation but `IsValid` and the two raise operations logs the error "Wallet.current
/// is null" and answers false, 0 or null.
///
/// `itemChangedCallback` is raised after every change with the item and the amount: the amount
/// gained (per reward package), minus the amount spent, or, while loading, the stored count.
/// A listener may change the wallet again; the app's entry object, for one, spends every gain of
/// "infinity_heart" at once inside the gain (see `infinity_heart.h`).
#include <memory>
#include <string_view>
#include <vector>

#include "economy/inventory_item.h"
#include "runtime/core/event.h"

namespace Kestrune {

class WalletInstance;
struct ShopItem;

class Wallet {
 public:
  using ItemChanged = rt::Event<const InventoryItem&, int>;
  using LoadingDone = rt::Event<>;

  /// The live wallet; null, with the error, when there is none.
  static WalletInstance* current();
  /// Makes `wallet` current, first saving the one that was current when it is loaded.
  static void SetCurrent(WalletInstance* wallet);
  /// A wallet is current and loaded.
  static bool IsValid();

  static InventoryItem* Get(std::string_view id);
  static int GetItemCount(std::string_view id);
  static void Gain(std::string_view id, int count, std::string_view where = {});
  static void Gain(const ShopItem& shopItem, std::string_view where = {});
  static bool Use(std::string_view id, int count, std::string_view where = {});
  /// False when no wallet is current or it is not loaded.
  static bool Save();
  /// The item list, or null.
  static const std::vector<std::unique_ptr<InventoryItem>>* inventory();
  static void MigrationFromBalanceToInventory(std::string_view id);

  static ItemChanged& itemChangedCallback();
  static LoadingDone& loadingDoneCallback();
  /// Raise the events when a wallet is current; nothing otherwise.
  static void FireItemChangedEvent(const InventoryItem& item, int count);
  static void FireLoadingDoneEvent();

  /// Drops `wallet` if it is current, without saving: its store context is going.
  static void Forget(const WalletInstance* wallet);
  /// No current wallet and no listeners (a test's fresh game).
  static void Reset();
};

}  // namespace Kestrune
