/*
 * Finds shop items in the live store context, words their prices and grants them. BuyControl walks
 * from the tapped control to the StoreItem on its parent, looks up the name found there and passes
 * the item to Grant, which saves the wallet. Granting does not call StopAdsAfterPurchase, so a
 * caller that wants the ads stopped calls it as well.
 */
#include "meta/shop/shop_purchase.h"

#include "app/debugger.h"
#include "economy/pursewell_context.h"
#include "economy/shop_item.h"
#include "economy/wallet.h"
#include "meta/shop/store_item.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/banner_anchor.h"
#include "platform/context.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/ui/ui_item.h"

using Debugger = Kestrune::Diagnostics::Debugger;

namespace Shop {

namespace {
constexpr std::string_view kWon = "\u20a9";
constexpr const char* kDefaultCurrency = "$ ";
}  // namespace

const Kestrune::ShopItem* FindShopItem(std::string_view id) {
  PursewellContext* store = Kestrune::Context::Pursewell.Get();
  return store ? store->GetShopItemByID(id) : nullptr;
}

std::string PriceText(const Kestrune::ShopItem& item) {
  std::string text = item.GetServerPrice();
  // A price of 1.99 without a server text is shown as $ 1.99.
  if (text.empty()) return kDefaultCurrency + item.price;
  // Each pass erases one sign by its full byte length and searches again, so ₩1,200 becomes 1,200.
  for (auto at = text.find(kWon); at != std::string::npos; at = text.find(kWon)) text.erase(at, kWon.size());
  return text;
}

void Grant(const Kestrune::ShopItem& item) {
  Kestrune::Wallet::Gain(item, kPurchase);
  Kestrune::Wallet::Save();
}

bool BuyControl(rt::UiItem* control, std::string_view noContextLog) {
  // Each assertion here is followed by its own null check, so the function does not rely on Assert
  // to stop it.
  Debugger::Assert(control != nullptr, "StorePopupHandler.OnClickStoreItem : item is null");
  if (!control) return false;
  rt::Object* parent = control->Obj().Parent();
  const StoreItem* storeItem = parent ? parent->Get<StoreItem>() : nullptr;
  PursewellContext* store = Kestrune::Context::Pursewell.Get();
  if (!store) {
    rt::log::Info("{}", noContextLog);
    return false;
  }
  const Kestrune::ShopItem* item = storeItem ? store->GetShopItemByID(storeItem->GetStoreName()) : nullptr;
  Debugger::Assert(item != nullptr, "shopitem not found : " + (parent ? parent->Name() : std::string()));
  if (!item) return false;
  Grant(*item);
  return true;
}

void StopAdsAfterPurchase() {
  // A banner space that is already hidden ends the call, so a repeat does not stop the controller
  // again.
  if (!BannerAnchor::BannerActive()) return;
  BannerAnchor::SetBannerActive(false);
  if (AdManager* ads = Kestrune::Context::AdManager.Get()) ads->Stop();
}

}  // namespace Shop
