/*
 * Carries out one purchase within a single call: assertions first, then the wallet gain, the save
 * and last the caller's callback.
 */
#include "economy/store_service.h"

#include "app/debugger.h"
#include "economy/shop_item.h"
#include "economy/wallet.h"

using Kestrune::Diagnostics::Debugger;

void StoreService::ProcessBuyItem(const Kestrune::ShopItem* item, BuyCallback buyCallback) {
  Debugger::Assert(item != nullptr, "item is null");
  if (!item) return;
  Debugger::Assert(item->IsSellable(), "item is not sellable :" + item->id);
  Debugger::Log("StoreService.ProcessBuyItem >>> " + item->id);
  switch (item->type) {
    case Kestrune::ItemType::Cash2Item:
      Kestrune::Wallet::Gain(*item, "iap");
      // Saved before the callback, so whatever the callback does comes after the save attempt.
      Kestrune::Wallet::Save();
      Debugger::Log("StoreService.ProcessBuyItem <<< : S :" + item->id);
      if (buyCallback) buyCallback("success");
      return;
    case Kestrune::ItemType::Action2Item:
      Debugger::Assert(false, "Action Price item buy : " + item->id);
      return;
  }
  // Reached only by a type value outside the two enumerators, since both cases return.
  Debugger::Assert(false, "StoreService::ProcessBuyItem - Plz Don't use CoinPrice at ProcessBuyItem!!");
}
