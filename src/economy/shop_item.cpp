/*
 * Answers questions about one catalogue entry: what its action price id names, whether it grants
 * an endless item and whether it may be bought. The id is cut afresh on each call, and sellability
 * reads the live wallet, so that answer can change after a gain or a spend. Faulty catalogue data
 * is logged and answered with an empty text or false.
 */
#include "economy/shop_item.h"

#include <string_view>

#include "economy/inventory_item.h"
#include "economy/wallet.h"
#include "runtime/core/log.h"

namespace Kestrune {
namespace {

constexpr std::string_view kCashAction = "buy";

// The parts of `text` between the separators, as many as there are.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t begin = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
    parts.push_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
  // The rest is kept even when empty, so "a@" gives two parts and an empty text gives one.
  parts.push_back(text.substr(begin));
  return parts;
}

std::string Malformed(const ShopItem& item) {
  rt::log::Error(
      "Action ShopItem \"{}\" PriceID is mal formrmed \n Valid Format : "
      "[ButtonName]@[GameObjectName].[MessageToSend]",
      item.id);
  return {};
}

bool RewardsSet(const ShopItem& item) {
  if (!item.rewards.empty()) return true;
  rt::log::Error("ShopItem \"{}\" rewards is not set", item.id);
  return false;
}

}  // namespace

InventoryItem* ShopItem::Package::GetItem() const { return Wallet::Get(itemId); }

bool ShopItem::Package::IsInfinite() const { return count == InventoryItem::kInfinite || count < 0; }

std::string ShopItem::GetBuyButtonName() const {
  if (IsCashPrice()) return std::string(kCashAction);
  auto parts = Split(productId, '@');
  return parts.size() == 2 ? std::string(parts[0]) : Malformed(*this);
}

std::string ShopItem::GetActionTarget() const {
  if (IsCashPrice()) return std::string(kCashAction);
  auto parts = Split(productId, '@');
  if (parts.size() != 2) return Malformed(*this);
  auto target = Split(parts[1], '.');
  return target.size() == 2 ? std::string(target[0]) : Malformed(*this);
}

std::string ShopItem::GetActionMethod() const {
  if (IsCashPrice()) return std::string(kCashAction);
  auto parts = Split(productId, '.');
  return parts.size() == 2 ? std::string(parts[1]) : Malformed(*this);
}

bool ShopItem::IsInfinite() const { return RewardsSet(*this) && rewards.front().IsInfinite(); }

bool ShopItem::IsSellable() const {
  if (!enabled) return false;
  if (!RewardsSet(*this)) return false;
  // Null also when no wallet is current; the item then counts as not owned and stays sellable.
  const InventoryItem* held = rewards.front().GetItem();
  if (!held) return true;
  if (held->IsInfinite()) return false;
  // A non-consumable held once is refused; at count 0 it is sold again.
  return held->consumable || held->count <= 0;
}

}  // namespace Kestrune
