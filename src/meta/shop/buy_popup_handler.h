#pragma once
/// `BuyPopupHandler`: the popup "BuyPopup", which sells three of one booster for coins. The pre-level
/// booster slots and the in-play booster buttons open it with the booster (`BOOST_ITEM_TYPE`); it
/// closes with a `BUY_RESULT`: `BUY` once a booster was bought, else `CANCLE`.
///
/// A player short of coins is sent to "StorePopup" and the booster popup stays open. A purchase
/// shows the coins counting down and closes the popup a second later; further buy presses in that
/// second are ignored, so a double tap pays once.
#include <any>
#include <array>
#include <string_view>

#include "app/scene/handlers.h"
#include "economy/popup_results.h"
#include "match/engine/game_enums.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Label;
class SpriteRenderer;
}  // namespace rt

class BuyPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(BuyPopupHandler)
 public:
  static constexpr const char* kPopupName = "BuyPopup";
  /// Boosters a purchase gives.
  static constexpr int kBoostersPerPurchase = 3;
  /// Seconds between a purchase and the popup closing.
  static constexpr double kCloseDelay = 1.0;

  /// What the popup shows and charges for one booster.
  struct Offer {
    const char* walletId;
    const char* sprite;
    const char* name;
    const char* description;
    int price;
  };
  /// Indexed by the `BOOST_ITEM_TYPE` value.
  static const std::array<Offer, 9> kOffers;

  rt::Ref<rt::Label> itemName;
  rt::Ref<rt::Label> description;
  rt::Ref<rt::Label> coinText;
  rt::Ref<rt::Label> price;
  rt::Ref<rt::SpriteRenderer> image;
  BOOST_ITEM_TYPE type = BOOST_ITEM_TYPE::HAMMER;
  BUY_RESULT buyType = BUY_RESULT::CANCLE;

  void DoDataExchange() override {}
  /// Asserts that the parameter is a `BOOST_ITEM_TYPE` ("BuyPopupHandler.OnEnterPopup : Param is
  /// wrong.", the texts then stay as they were); fills the booster's name, description, picture and
  /// price and the coins.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// Buys, unless this opening already bought: with fewer coins than the price opens "StorePopup"
  /// (its close recounts the coins); otherwise 3 of the booster for the price, the wallet saved, and
  /// the popup closes with `BUY` a second later.
  void OnClickBuy();
  /// Close button and back key: closes with the current `buyType`.
  void OnClickClose();
  void OnEscape() { OnClickClose(); }
  /// Counts the coin label to the wallet's coins over half a second.
  void SetCurrentCoin();

 private:
  rt::Task CoBuy();
  rt::TaskHandle buying_;
};
