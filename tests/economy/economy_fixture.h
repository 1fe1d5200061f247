#pragma once
/// A fresh game with an in-memory preference store and a store context of a small catalogue (or the
/// shipped one), and a recorder of what the wallet reports to analytics.
#include <string>
#include <vector>

#include "economy/inventory_item.h"
#include "economy/pursewell_context.h"
#include "economy/shop_item.h"
#include "support/engine_fixture.h"

namespace test {

/// The catalogue most tests use: coins and lives to start, a few boosters, an endless item and a
/// non-consumable ad-free mark.
struct Catalogue {
  std::vector<Kestrune::InventoryItem> items;
  std::vector<Kestrune::ShopItem> shop;

  static Catalogue Small();
};

Kestrune::ShopItem MakeShopItem(std::string id, std::vector<Kestrune::ShopItem::Package> rewards,
                                Kestrune::ItemType type = Kestrune::ItemType::Cash2Item);

class EconomyTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A store context of `catalogue` on a new object; its wallet is current and loaded.
  PursewellContext* MakeContext(const Catalogue& catalogue = Catalogue::Small());
  /// The store context of the shipped catalogue.
  PursewellContext* MakeShippedContext();
  /// Destroys the store context (at the end of the frame), as a quit and restart would.
  void DropContext();

  /// Holds a level set of `levels` levels in one theme, with its game record under "gameData".
  static void InstallLevelSet(int levels = 3);

  /// The stored wallet text.
  static std::string StoredWallet();
  static void StoreWallet(const std::string& text);

  /// "Buy coin 40 140 iap", one line per report.
  std::vector<std::string> reports;
  PursewellContext* context = nullptr;
};

}  // namespace test
