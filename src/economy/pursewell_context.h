#pragma once
/// `PursewellContext`: the store context. It holds the shop catalogue (what the game sells) and the
/// item catalogue (every item a wallet can hold, with a new player's starting counts), both set in
/// its scene data and read-only at run time, and it owns the player's wallet.
///
/// At creation it registers itself as `Kestrune::Context::Pursewell`, makes its wallet the current
/// one (saving a wallet that was current and loaded before) and loads it from the preference store.
/// It saves the wallet when the app is paused (not on resume) and when the app quits. The shipped
/// catalogue is the template `kTemplate`; start-up builds it before anything asks for lives.
#include <memory>
#include <string_view>
#include <vector>

#include "economy/inventory_item.h"
#include "economy/shop_item.h"
#include "platform/platform_context.h"
#include "runtime/core/component.h"

namespace Kestrune {
class WalletInstance;
}

class PursewellContext : public rt::Component {
  RT_COMPONENT(PursewellContext)

 public:
  /// The template that holds the game's catalogue.
  static constexpr std::string_view kTemplate = "economy/pursewell";

  PursewellContext();
  ~PursewellContext() override;

  std::vector<Kestrune::ShopItem> shopItems;
  std::vector<Kestrune::InventoryItem> inventoryItems;

  /// The first catalogue entry with that id (or price id), by linear search; null when none.
  const Kestrune::ShopItem* GetShopItemByID(std::string_view id) const;
  const Kestrune::ShopItem* GetShopItemByPriceID(std::string_view priceId) const;
  const Kestrune::InventoryItem* GetInventoryItemByID(std::string_view id) const;

  /// The store kind of the platform context (`Kestrune::Context::KXPlatform`); the default kind
  /// while there is none.
  Kestrune::PlatformContext::StoreType storeType() const;

  /// The wallet this context made; null before its creation step has run.
  Kestrune::WalletInstance* Wallet() const { return wallet_.get(); }

  /// Builds the catalogue template as a root kept across scene loads, unless a live context exists;
  /// answers the live context (null, after the loader's error, when the template cannot be built).
  static PursewellContext* EnsureCreated();

 protected:
  void Awake() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void OnDestroy() override;

 private:
  void SaveWallet();
  std::unique_ptr<Kestrune::WalletInstance> wallet_;
};
