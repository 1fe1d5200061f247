/*
 * Converts a positive gain of one wallet item into minutes of unlimited lives, then spends that
 * same count.
 */
#include "economy/infinity_heart.h"

#include "economy/heart_system.h"
#include "economy/inventory_item.h"
#include "economy/wallet.h"

namespace Economy {

void OnChangeItem(const Kestrune::InventoryItem& item, int count) {
  if (item.id != kInfinityHeartItem || count <= 0) return;
  HeartSystem::AddInfinityHeart(count);
  Kestrune::Wallet::Use(kInfinityHeartItem, count);
}

}  // namespace Economy
