/*
 * Asks the current wallet on each call; a missing wallet, a missing item or a zero count gives
 * false.
 */
#include "economy/ad_free.h"

#include "economy/wallet.h"

namespace Economy {

namespace {
constexpr const char* kAdsFreeItem = "adsfree";
}  // namespace

bool IsAdFree() {
  if (!Kestrune::Wallet::IsValid()) return false;
  Kestrune::InventoryItem* item = Kestrune::Wallet::Get(kAdsFreeItem);
  return item && item->count != 0;
}

}  // namespace Economy
