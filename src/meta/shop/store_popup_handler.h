#pragma once
/// `StorePopupHandler`: the coin store "StorePopup", opened with no parameter by any screen that finds
/// the player short of coins. It sells the coin packs and the removal of ads; a pack tapped is granted
/// at once (there is no billing) and closes the popup. It closes with no result.
///
/// The back key closes it without a sound; every button plays "button_click".
#include <any>
#include <vector>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class StorePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(StorePopupHandler)
 public:
  static constexpr const char* kPopupName = "StorePopup";

  rt::Ref<rt::Label> coin;
  rt::Ref<rt::Object> scroll;
  rt::Ref<rt::Object> removeAds;
  rt::Ref<rt::Object> removeAdsDisable;
  /// The seven coin packs' price labels, in the order of `Shop::CoinBuyTitle`.
  std::vector<rt::Ref<rt::Label>> CoinPrice;
  rt::Ref<rt::Label> AdFreePrice;

  void DoDataExchange() override {}
  /// Fills the prices, shows the coins ("{0:#,###0}") and the remove-ads offer or its sold-out form.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// A buy control (the tapped `rt::UiItem*`, whose parent carries the `StoreItem`): grants its shop
  /// item, counts the coins, stops ads when the banner shows, and closes the popup. A control without
  /// a known item is asserted and grants nothing.
  void OnClickStoreItem(const std::any& control);
  void OnClickClose();
  void OnEscape();
  void SetCurrentCoin();
  /// Shows `removeAds` while the wallet holds no "adsfree", else `removeAdsDisable`.
  void UpdateAdsfree();
  /// Fills the coin and ad-free labels from the country's row of the price table.
  void LocalSetNationalPrice();

 private:
  bool closing_ = false;
};
