/*
 * Sells a pack of one booster, chosen by the popup's parameter, and reports through buyType how
 * the popup ended. Entering picks the offer and resets the state; a buy press starts CoBuy, which
 * either opens the coin store or changes the wallet, waits and closes. These steps share type,
 * buyType and the task handle buying_. Closing by hand passes on the same buyType, so a close
 * during the wait still answers BUY.
 */
#include "meta/shop/buy_popup_handler.h"

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/text/text_mesh_ex.h"
#include "economy/screen_params.h"
#include "economy/wallet.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/services/formats.h"
#include "runtime/text/label.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(BuyPopupHandler, rt::Component) {
  d.Field("itemName", &BuyPopupHandler::itemName);
  d.Field("description", &BuyPopupHandler::description);
  d.Field("coinText", &BuyPopupHandler::coinText);
  d.Field("price", &BuyPopupHandler::price);
  d.Field("image", &BuyPopupHandler::image);
  d.Message("DoDataExchange", &BuyPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &BuyPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &BuyPopupHandler::OnLeavePopup);
  d.Message("OnClickBuy", &BuyPopupHandler::OnClickBuy);
  d.Message("OnClickClose", &BuyPopupHandler::OnClickClose);
  d.Message("OnEscape", &BuyPopupHandler::OnEscape);
  d.Message("SetCurrentCoin", &BuyPopupHandler::SetCurrentCoin);
}
RT_CONTENT_NAMES(Popup, "BuyPopupHandler", {"StorePopup"});

// The enum value is used directly as the index, so the rows must stay in the order of
// BOOST_ITEM_TYPE. The sprites named here are listed again in the content names below, so the two
// change together.
const std::array<BuyPopupHandler::Offer, 9> BuyPopupHandler::kOffers = {{
    {"hammer", "itemstore_hammer", "Hammer", "Crunch a single piece", 60},
    {"honey_brush", "itemstore_cross", "Honey Brush", "Removes a cross of pieces!", 90},
    {"honey_stick", "itemstore_spreader_h", "Honey Stick", "Removes a column of candies!", 90},
    {"magic_wand", "itemstore_magic", "Magic Wand", "Removes all candies\nof one color!", 150},
    {"change_lollipop", "itemstore_transform", "Lollipop", "Swaps two pieces!", 200},
    {"mystic_powder", "itemstore_shovel", "Mystic Powder", "Removes any 5 candies\nnext to each other", 120},
    {"rainbow", "itemstore_rb", "Rainbow", "Start the game\nwith a Rainbow Stone!", 60},
    {"extra_move", "itemstore_move", "Extra Move", "Start the game\nwith extra moves!", 30},
    {"bomb_lollipop", "itemstore_dia", "Bomb Breaker", "Start the game\nwith a Bomb Breaker", 50},
}};

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kPopupSound = "popup";
constexpr const char* kCoin = "coin";
constexpr float kCoinCountSeconds = 0.5f;

RT_CONTENT_NAMES(Sound, "BuyPopupHandler", {"button_click", "popup"});
RT_CONTENT_NAMES(Sprite, "BuyPopupHandler",
                 {"itemstore_hammer", "itemstore_cross", "itemstore_spreader_h", "itemstore_magic",
                  "itemstore_transform", "itemstore_shovel", "itemstore_rb", "itemstore_move",
                  "itemstore_dia"});

int Coins() { return Kestrune::Wallet::GetItemCount(kCoin); }

void SetText(const rt::Ref<rt::Label>& label, const std::string& text) {
  if (rt::Label* l = label.Get()) l->SetText(text);
}

}  // namespace

void BuyPopupHandler::OnEnterPopup(const std::any& param) {
  // Stops a wait left from an earlier opening, which could otherwise close this one.
  buying_.Stop();
  // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
  // and null becomes index -1. With nine offers, 0 to 8 are accepted and 9 is refused.
  const auto* boost = std::any_cast<BOOST_ITEM_TYPE>(&param);
  const int index = boost ? static_cast<int>(*boost) : -1;
  const bool known = index >= 0 && index < static_cast<int>(kOffers.size());
  Debugger::Assert(known, "BuyPopupHandler.OnEnterPopup : Param is wrong.");
  buyType = BUY_RESULT::CANCLE;
  if (known) {
    type = *boost;
    const Offer& offer = kOffers[static_cast<size_t>(index)];
    SetText(itemName, offer.name);
    SetText(description, offer.description);
    SetText(price, rt::formats::FormatInteger(offer.price));
    if (rt::SpriteRenderer* sprite = image.Get()) sprite->SetSprite(offer.sprite);
  }
  SetText(coinText, rt::formats::FormatGrouped(Coins()));
  KXSoundHelper::Play(kPopupSound);
}

void BuyPopupHandler::OnClickBuy() {
  // Once bought, the popup only waits to close: a second press must neither pay again nor open the
  // coin store, which the closing would then take down in place of this popup.
  if (buyType == BUY_RESULT::BUY || buying_.IsRunning()) return;
  buying_ = StartTask(CoBuy());
}

rt::Task BuyPopupHandler::CoBuy() {
  KXSoundHelper::Play(kClick);
  const Offer& offer = kOffers[static_cast<size_t>(type)];
  // Coins equal to the price are enough: 60 buy the hammer pack, 59 open the store.
  if (Coins() < offer.price) {
    // The store may close after this popup is gone, so the callback holds a Ref and checks it
    // before use.
    rt::Ref<BuyPopupHandler> self(this);
    Scene::ShowPopup(Economy::kStorePopup, {}, [self](const std::any&) {
      if (BuyPopupHandler* popup = self.Get()) popup->SetCurrentCoin();
    });
    // The task ends with buyType still CANCLE, so the player can press buy again after the store.
    co_return;
  }
  // Both wallet changes are made before the one Save, so they are stored together. A hammer pack
  // bought with 100 coins adds 3 hammers and leaves 40 coins.
  Kestrune::Wallet::Gain(offer.walletId, kBoostersPerPurchase, "buy");
  Kestrune::Wallet::Use(kCoin, offer.price);
  Kestrune::Wallet::Save();
  SetCurrentCoin();
  // Set before the wait, because a close during that second reads it and a further buy press is
  // refused by it.
  buyType = BUY_RESULT::BUY;
  co_await rt::RealSeconds(kCloseDelay);
  Scene::ClosePopup(kPopupName, buyType);
}

void BuyPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName, buyType);
}

void BuyPopupHandler::SetCurrentCoin() {
  if (rt::Label* label = coinText.Get())
    Kestrune::TextMeshEx::IncreaseNumberWithAnimation(*label, Coins(), kCoinCountSeconds);
}
