/*
 * Drives a popup that sells coin packs and the removal of ads. Entry fills the price labels, the
 * coin count and the ad-removal controls from the current state. A successful purchase refreshes
 * the coins and those controls, then asks the scene to close the popup. The closing_ mark links
 * the two: a purchase sets it from the result of the close, later buy taps are dropped while it is
 * true, and the next entry clears it.
 */
#include "meta/shop/store_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/text/text_mesh_ex.h"
#include "economy/shop_item.h"
#include "economy/wallet.h"
#include "meta/shop/price_labels.h"
#include "meta/shop/shop_purchase.h"
#include "platform/native/native_interface.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/services/formats.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"

RT_DESCRIBE(StorePopupHandler, rt::Component) {
  d.Field("coin", &StorePopupHandler::coin);
  d.Field("scroll", &StorePopupHandler::scroll);
  d.Field("removeAds", &StorePopupHandler::removeAds);
  d.Field("removeAdsDisable", &StorePopupHandler::removeAdsDisable);
  d.Field("CoinPrice", &StorePopupHandler::CoinPrice);
  d.Field("AdFreePrice", &StorePopupHandler::AdFreePrice);
  d.Message("DoDataExchange", &StorePopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &StorePopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &StorePopupHandler::OnLeavePopup);
  d.Message("OnClickStoreItem", &StorePopupHandler::OnClickStoreItem);
  d.Message("OnClickClose", &StorePopupHandler::OnClickClose);
  d.Message("OnEscape", &StorePopupHandler::OnEscape);
  d.Message("SetCurrentCoin", &StorePopupHandler::SetCurrentCoin);
  d.Message("UpdateAdsfree", &StorePopupHandler::UpdateAdsfree);
}

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kPopupSound = "popup";
constexpr const char* kCoin = "coin";
constexpr float kCoinCountSeconds = 0.5f;

RT_CONTENT_NAMES(Sound, "StorePopupHandler", {"button_click", "popup"});

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void StorePopupHandler::OnEnterPopup(const std::any&) {
  // Clears the mark left by an earlier purchase; otherwise a handler that is entered again would
  // ignore every buy tap.
  closing_ = false;
  Shop::FillPrices(CoinPrice, Shop::CoinBuyTitle.data(), Shop::CoinBuyTitle.size(), false);
  const char* adFree = Shop::kAdFreeId;
  Shop::FillPrices({AdFreePrice}, &adFree, 1, false);
  // On entry the count is written directly; the counting animation of SetCurrentCoin is kept for
  // the change after a purchase.
  if (rt::Label* label = coin.Get())
    label->SetText(rt::formats::FormatGrouped(Kestrune::Wallet::GetItemCount(kCoin)));
  UpdateAdsfree();
  KXSoundHelper::Play(kPopupSound);
}

void StorePopupHandler::OnClickStoreItem(const std::any& control) {
  // The popup is on its way out after a purchase: a second tap must not pay again.
  if (closing_) return;
  const auto* item = std::any_cast<rt::UiItem*>(&control);
  if (!Shop::BuyControl(item ? *item : nullptr, "Pursewell is null...")) return;
  SetCurrentCoin();
  Shop::StopAdsAfterPurchase();
  UpdateAdsfree();
  KXSoundHelper::Play(kClick);
  // Keeps the result of ClosePopup, so buy taps are blocked only when it returned true. After
  // false the popup goes on accepting them.
  closing_ = Scene::ClosePopup(kPopupName);
}

void StorePopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
}

void StorePopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

void StorePopupHandler::SetCurrentCoin() {
  if (rt::Label* label = coin.Get())
    Kestrune::TextMeshEx::IncreaseNumberWithAnimation(*label, Kestrune::Wallet::GetItemCount(kCoin),
                                                      kCoinCountSeconds);
}

void StorePopupHandler::UpdateAdsfree() {
  const bool adFree = Kestrune::Wallet::GetItemCount(Shop::kAdFreeId) > 0;
  Show(removeAds, !adFree);
  Show(removeAdsDisable, adFree);
}

// Takes whatever row NationalPricesOf returns, with no branch back to the shop items' prices such
// as StoreHandler has.
void StorePopupHandler::LocalSetNationalPrice() {
  const Shop::NationalPrices& row = Shop::NationalPricesOf(Kestrune::NativeInterface::GetCurrentLocaleID());
  Shop::FillTexts(CoinPrice, row.coins.data(), row.coins.size());
  Shop::FillTexts({AdFreePrice}, &row.adFree, 1);
}
