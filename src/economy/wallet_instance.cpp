/*
 * Holds the inventory as a vector of separately allocated items, so a pointer from Get stays valid
 * while the vector grows. Construction fills it from the catalogue, Load replaces counts from the
 * preference store, and Gain and Use change them in memory until Save writes the list back. Gain
 * and Use keep one order: find the item, set its count, raise the event, report to analytics.
 * Listeners run before the report, which therefore reads the count as they left it.
 */
#include "economy/wallet_instance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "economy/pursewell_context.h"
#include "economy/shop_item.h"
#include "economy/wallet.h"
#include "platform/analytics/zepta_helper.h"
#include "runtime/core/log.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using Json = nlohmann::ordered_json;
using Diagnostics::Debugger;

constexpr std::string_view kPurchase = "iap";
constexpr std::string_view kRestore = "restore";
constexpr std::string_view kRecovery = "recovery";

// A finite item's count after adding `amount`: within 0 to the largest finite count, so that no
// amount from outside (a gift, a push) can make it endless or negative.
int AddFinite(int count, int64_t amount) {
  // The sum is made in 64 bits, so two 32-bit operands cannot overflow before the clamp. With the
  // limit 2147483646, 2147483640 plus 10 gives 2147483646, and 3 minus 5 gives 0.
  return static_cast<int>(std::clamp<int64_t>(count + amount, 0, InventoryItem::kMaxFinite));
}

int Negated(int amount) {
  // Negating the smallest int, -2147483648, would overflow, which is undefined behaviour, so it
  // becomes 2147483647, one short of the true value.
  return amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount;
}

// The count of a stored pair, when it is a whole number that fits in 32 bits.
std::optional<int> StoredCount(const Json& v) {
  // Tested first because is_number_integer is also true for unsigned values: 18446744073709551615
  // read as int64_t would turn into -1 and pass as a count. A value such as 5.0 is a float and
  // matches neither test.
  if (v.is_number_unsigned()) {
    auto n = v.get<uint64_t>();
    if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
      return static_cast<int>(n);
  }
  return std::nullopt;
}

}  // namespace

WalletInstance::WalletInstance(const PursewellContext& cntx) : cntx_(const_cast<PursewellContext*>(&cntx)) {
  for (const InventoryItem& entry : cntx.inventoryItems)
    if (entry.consumable)
      items_.push_back(std::make_unique<InventoryItem>(InventoryItem::FromCatalogue(&cntx, entry.id)));
}

WalletInstance::~WalletInstance() = default;

void WalletInstance::CheckLoaded() const {
  if (!loaded_) rt::log::Error("Accessing Unloaded Wallet");
}

// Adds without looking for an existing item, so callers try Get first. A second item with the same
// id would never be found, as Get stops at the first match.
InventoryItem& WalletInstance::Append(std::string_view id) {
  items_.push_back(std::make_unique<InventoryItem>(InventoryItem::FromCatalogue(cntx_.Get(), id)));
  return *items_.back();
}

bool WalletInstance::Load() {
  // Set before the pairs are read, because Get runs CheckLoaded and would log an error for each of
  // them.
  loaded_ = true;
  std::string text = rt::Prefs::Get().GetString(kStoreKey, "");
  Json stored = Json::parse(text, nullptr, false);
  if (!stored.is_array()) {
    rt::log::Warning("Error loading wallet_inventory");
    Wallet::FireLoadingDoneEvent();
    return true;
  }
  for (size_t at = 0; at < stored.size(); at += 2) {
    // Must come before stored[at + 1] is touched: on a non-const array, operator[] past the end
    // appends a null instead of failing.
    if (at + 1 >= stored.size()) {
      rt::log::Warning("Wallet.Load drops the last entry of wallet_inventory: an id without a count");
      break;
    }
    const Json& idValue = stored[at];
    if (!idValue.is_string()) {
      rt::log::Warning("Wallet.Load drops the pair at {} of wallet_inventory: its id is not a text", at);
      continue;
    }
    const auto& id = idValue.get_ref<const std::string&>();
    std::optional<int> count = StoredCount(stored[at + 1]);
    if (!count) {
      rt::log::Warning("Wallet.Load drops the pair of '{}': its count is not a 32-bit whole number", id);
      continue;
    }
    InventoryItem* item = Get(id);
    if (!item) {
      const PursewellContext* catalogue = cntx_.Get();
      if (!catalogue || !catalogue->GetInventoryItemByID(id)) {
        rt::log::Warning("Wallet.Load ItemID Not Found : {}", id);
        continue;
      }
      item = &Append(id);
    }
    // Assigned without AddFinite, whose clamp would turn an endless count into a finite one. If an
    // id is stored twice, the later count wins.
    item->count = *count;
    Wallet::FireItemChangedEvent(*item, *count);
  }
  Wallet::FireLoadingDoneEvent();
  return true;
}

bool WalletInstance::Save() {
  // Before Load the items hold their starting counts, and writing those would overwrite the
  // player's stored inventory.
  if (!loaded_) {
    rt::log::Error("Can't Save non initialized Wallet");
    return false;
  }
  Json stored = Json::array();
  // Items at 0 are written too: a consumable left out would come back at its starting count on the
  // next Load.
  for (const auto& item : items_) {
    stored.push_back(item->id);
    stored.push_back(item->count);
  }
  rt::Prefs::Get().SetString(kStoreKey, stored.dump());
  return true;
}

InventoryItem* WalletInstance::Get(std::string_view id) {
  CheckLoaded();
  for (const auto& item : items_)
    if (item->id == id) return item.get();
  return nullptr;
}

int WalletInstance::GetItemCount(std::string_view id) {
  const InventoryItem* item = Get(id);
  return item ? item->count : 0;
}

void WalletInstance::Gain(std::string_view id, int count, std::string_view where) {
  CheckLoaded();
  rt::log::Info("wallet.Gain : {}  count:{}", id, count);
  InventoryItem* item = Get(id);
  if (!item) item = &Append(id);
  if (!item->IsInfinite()) item->count = AddFinite(item->count, count);
  // The event and the report carry the requested amount, not the actual change: 10 added to
  // 2147483640 raises the count by 6 but is announced as 10.
  Wallet::FireItemChangedEvent(*item, count);
  if (where == kPurchase) {
    ZEPTAHelper::logItemBuy(item->id, count, item->count, where);
  } else if (where != kRestore) {
    ZEPTAHelper::logItemEarn(item->id, count, item->count, where);
  }
}

void WalletInstance::Gain(const ShopItem& shopItem, std::string_view where) {
  CheckLoaded();
  rt::log::Info("wallet.Gain : {}", shopItem.id);
  for (const ShopItem::Package& package : shopItem.rewards) {
    InventoryItem* item = Get(package.itemId);
    if (!item) item = &Append(package.itemId);
    if (package.IsInfinite()) {
      // Assigned, not added. Whether a finite package for the same item comes before or after this
      // one, the item ends up endless.
      item->count = package.count;
    } else if (!item->IsInfinite()) {
      item->count = AddFinite(item->count, package.count);
    }
    Wallet::FireItemChangedEvent(*item, package.count);
    if (where == kPurchase || where == kRecovery) {
      ZEPTAHelper::logItemBuy(item->id, package.count, item->count, where);
    } else if (where != kRestore) {
      ZEPTAHelper::logItemEarn(item->id, package.count, item->count, where);
    }
  }
}

bool WalletInstance::Use(std::string_view id, int count, std::string_view where) {
  CheckLoaded();
  InventoryItem* item = Get(id);
  if (!item) {
    rt::log::Error("Wallet Error : Use of non-existing item [{}]", id);
    return false;
  }
  if (item->count == 0) return false;
  if (item->IsInfinite()) return true;
  // Widened before the minus sign, since negating the smallest int would overflow. Using 5 of 3
  // leaves 0 but announces -5.
  item->count = AddFinite(item->count, -static_cast<int64_t>(count));
  Wallet::FireItemChangedEvent(*item, Negated(count));
  Debugger::Assert(where != kPurchase, "WalletInstance.Use where is iap!!");
  ZEPTAHelper::logItemUse(item->id, count, item->count, where);
  return true;
}

void WalletInstance::MigrationFromBalanceToInventory(std::string_view id) {
  InventoryItem* item = Get(id);
  if (!item) {
    Debugger::Assert(false,
                     "MigrationFromBalanceToInventory : you must prepare Inventory Item at Context _ Id : " +
                         std::string(id));
    return;
  }
  if (item->count != 0) {
    Debugger::Log("MigrationFromBalanceToInventory : inventoryItemId Already exist _ now count is : " +
                  std::to_string(item->count));
    return;
  }
  Debugger::Assert(item->consumable,
                   "MigrationFromBalaceToInventory : plz set GameMoney's consumable to true ");
  // The count is 0 at this point, so AddFinite just bounds the old balance: 500 stays 500, -20
  // becomes 0.
  item->count = AddFinite(item->count, rt::Prefs::Get().GetInt(kBalanceKey, 0));
}

}  // namespace Kestrune
