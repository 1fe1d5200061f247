// `shot shop-page`, `lobby-offers`, `buy-popup`, `store-popup`, `ad-free-popup` and the offer popups: the
// shop's screens and the timed offers, each from its template over the lobby's background, with the shipped
// catalogue's prices.
#include <string>

#include "match/engine/game_enums.h"
#include "meta/shop/buy_popup_handler.h"
#include "meta/shop/store_handler.h"
#include "meta/shop/store_popup_handler.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "shot_lobby_stage.h"
#include "shot_registry.h"

namespace tool {
namespace {

// Used for the shots of the whole lobby; the popup shots below make do with two steps.
constexpr int kSettle = 30;

// The lobby base of the page shots, with a fixed balance, level and friend. The caller still has
// to choose the visible page and light the matching tab.
rt::Object* Overlay() {
  rt::Object* overlay = StageOverlay();
  SetPartText(overlay, "TopBar/Coins/Count", "1,250");
  SetPartText(overlay, "MainPage/Content/PlayButton/Label", "LEVEL 24");
  ShowPart(overlay, "MainPage/Content/Friend0", true);
  return overlay;
}

// No tab is clicked here, so the page swap, the lit tab and the page's enter call are each made by
// hand.
void BuildShopPage() {
  rt::Object* overlay = Overlay();
  ShowPart(overlay, "MainPage", false);
  ShowPart(overlay, "ShopPage", true);
  LightTab(overlay, "BtnShop");
  if (auto* shop = overlay->Find("ShopPage")->Get<StoreHandler>()) shop->OnEnterPage();
}

void BuildShopLives() {
  rt::Object* overlay = Overlay();
  ShowPart(overlay, "MainPage", false);
  ShowPart(overlay, "ShopPage", true);
  LightTab(overlay, "BtnShop");
  if (auto* shop = overlay->Find("ShopPage")->Get<StoreHandler>()) {
    shop->OnEnterPage();
    // The lives button is pressed only after the page has been entered, in the order a player
    // would do it.
    shop->OnClickLivesBtn();
  }
}

// The main page stays visible, because the offer buttons are its children. Their times are plain
// texts, so no offer has to be running.
void BuildLobbyOffers() {
  rt::Object* overlay = Overlay();
  LightTab(overlay, "BtnMain");
  ShowPart(overlay, "MainPage/Offers/StarterPack", true);
  SetPartText(overlay, "MainPage/Offers/StarterPack/Time", "71:59:58");
  ShowPart(overlay, "MainPage/Offers/SpecialBundle", true);
  SetPartText(overlay, "MainPage/Offers/SpecialBundle/Time", "26:03:04");
  ShowPart(overlay, "BottomSlideButton/BtnDailyQuest/Badge", true);
}

void BuildBuyPopup() {
  StageLobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/BuyPopup");
  p->Get<BuyPopupHandler>()->OnEnterPopup(BOOST_ITEM_TYPE::MAGIC_WAND);
  // Written after OnEnterPopup, so that a balance the popup fills in on entry does not replace the
  // fixed one. The store popup below keeps the same order.
  SetPartText(p, "Body/Wallet/Count", "1,250");
}

void BuildStorePopup() {
  StageLobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/StorePopup");
  p->Get<StorePopupHandler>()->OnEnterPopup({});
  SetPartText(p, "Body/Wallet/Count", "25");
}

// name is the bare template name, completed to popups/NAME. time is shown just as given, so it
// must already be in the form the label uses.
void Offer(const char* name, const char* time) {
  StageLobby();
  rt::Object* p = rt::SceneLoader::Instantiate(std::string("popups/") + name);
  // The countdown runs every frame from the stored end; the shot shows a typical moment of it.
  p->SetActive(true);
  if (rt::Object* t = p->Find("Body/Timer/Time"))
    if (auto* l = t->Get<rt::Label>()) l->SetText(time);
}

// One flag drives both parts, so exactly one shows: with bought false, Buy is on and Bought is
// off.
void BuildAdFreePopup(bool bought) {
  StageLobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/ADFreePopup");
  ShowPart(p, "Body/Buy", !bought);
  ShowPart(p, "Body/Bought", bought);
}

const ShotRegistrar kShopPage{
    {"shop-page", "the lobby's shop page at its bundles", BuildShopPage, {}, kSettle}};
const ShotRegistrar kShopLives{
    {"shop-page-lives", "the shop page at its lives offers", BuildShopLives, {}, kSettle}};
const ShotRegistrar kLobbyOffers{
    {"lobby-offers", "the lobby with the starter pack and bundle buttons", BuildLobbyOffers, {}, kSettle}};
const ShotRegistrar kBuyPopup{{"buy-popup", "the booster popup for the magic wand", BuildBuyPopup, {}, 2}};
const ShotRegistrar kStorePopup{{"store-popup", "the coin store", BuildStorePopup, {}, 2}};
// A spec's build function takes no arguments, so a small lambda fixes the flag. The offers below
// fix their name and time in the same way.
const ShotRegistrar kAdFree{
    {"ad-free-popup", "the offer to remove ads", [] { BuildAdFreePopup(false); }, {}, 2}};
const ShotRegistrar kAdFreeBought{
    {"ad-free-popup-bought", "the ad-free offer once bought", [] { BuildAdFreePopup(true); }, {}, 2}};
// Hours are not split into days: 71:59:58 is two seconds under three days.
const ShotRegistrar kStarterPack{
    {"starter-pack-popup", "the starter pack", [] { Offer("StarterPackPopup", "71:59:58"); }, {}, 2}};
const ShotRegistrar kStarterPackB{{"starter-pack-b-popup",
                                   "the starter pack, second background",
                                   [] { Offer("StarterPackBPopup", "12:30:00"); },
                                   {},
                                   2}};
const ShotRegistrar kSpecialBundle{
    {"special-bundle-popup", "the special bundle", [] { Offer("SpecialBundlePopup", "48:05:00"); }, {}, 2}};
const ShotRegistrar kSpecialOffer{
    {"special-offer-popup", "the special offer", [] { Offer("SpecialOfferPopup", "26:03:04"); }, {}, 2}};
// One second under 48 hours, so all the places of the timer are filled.
const ShotRegistrar kCoinsSale{
    {"coins-sale-popup", "the coin sale", [] { Offer("CoinsSalePackPopup", "47:59:59"); }, {}, 2}};

}  // namespace
}  // namespace tool
