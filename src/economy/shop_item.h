#pragma once
/// `Kestrune::ShopItem`: one thing the shop sells, with its price and the reward packages it
/// grants. The catalogue of the store context (`PursewellContext`) holds them all.
///
/// An item is sold either for real money (`Cash2Item`: its price id is the product's id in the app
/// store) or for an action (`Action2Item`: its price id reads
/// "[ButtonName]@[GameObjectName].[MessageToSend]"). The game has no billing: a cash item is granted when
/// bought (see `StoreService`).
#include <string>
#include <vector>

namespace Kestrune {

struct InventoryItem;

enum class PriceType { Cash = 0, Action = 1 };
enum class ItemType { Cash2Item = 0, Action2Item = 1 };
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// A price as the catalogue names it; nothing reads it.
struct Price {
  std::string name;
  std::string priceID;
};

struct ShopItem {
  /// Declared with the shop item; no field uses it.
  enum class Category { Item = 0, Reward = 1 };

  /// One grant: `count` of the inventory item `itemId`; 2147483647 or a negative count makes the
  /// item endless.
  struct Package {
    std::string itemId;
    int count = 0;

    /// The wallet's item of that id, or null.
    InventoryItem* GetItem() const;
    bool IsInfinite() const;
  };

  std::string id;
  ItemType type = ItemType::Cash2Item;
  /// Sprite name of the picture for lists.
  std::string icon;
  ProductType productType = ProductType::Consumable;
  std::string name;
  std::string description;
  /// A disabled item is not sellable.
  bool enabled = true;
  /// What the item grants, in order.
  std::vector<Package> rewards;
  /// Price text shown while no store price text is set.
  std::string price;
  /// Price text set at run time; empty until set.
  std::string serverPrice;
  std::string productId;

  bool consumable() const { return productType == ProductType::Consumable; }
  bool IsCashPrice() const { return type == ItemType::Cash2Item; }
  bool IsTangibleItem() const { return type == ItemType::Cash2Item; }
  bool IsActionPrice() const { return type == ItemType::Action2Item; }
  PriceType GetPriceType() const { return type == ItemType::Cash2Item ? PriceType::Cash : PriceType::Action; }
  const std::string& GetPrice() const { return price; }
  /// `serverPrice` once a non-empty one is set, else `price`.
  const std::string& GetServerPrice() const { return serverPrice.empty() ? price : serverPrice; }
  void SetServerPrice(std::string text) { serverPrice = std::move(text); }
  const std::string& GetPriceID() const { return productId; }

  /// The parts of an action price id; "buy" for a cash item. A malformed action id logs an error
  /// that shows the valid form, and answers an empty text.
  std::string GetBuyButtonName() const;
  std::string GetActionTarget() const;
  std::string GetActionMethod() const;

  /// The first package makes its item endless. With no package, logs an error and answers false.
  bool IsInfinite() const;
  /// Whether the item may be bought now: it is enabled, and the wallet's item of its first package
  /// is absent, or finite and consumable or at 0 or below (an owned non-consumable item cannot be
  /// bought twice). With no package, logs an error and answers false.
  bool IsSellable() const;
};

}  // namespace Kestrune
