// `shot shop-page`, `lobby-offers`, `buy-popup`, `store-popup` and the offer popups: the shop's screens
// and the timed offers, each from its template over the lobby's background, with the shipped catalogue's
// prices.
#include <string>

#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "economy/pursewell_context.h"
#include "match/engine/game_enums.h"
#include "meta/shop/buy_popup_handler.h"
#include "meta/shop/store_handler.h"
#include "meta/shop/store_popup_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr float kHalfHeight = 11.75f;
constexpr const char* kLanguage = "localization_en";
constexpr int kSettle = 30;

void Lobby() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  PursewellContext::EnsureCreated();
  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kHalfHeight);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(0x2a9fd6));
  c->SetDepth(-1);
  rt::Object* bg = rt::Object::Create("Background");
  bg->SetLocalPosition({0, 0, 10});
  bg->Add<rt::SpriteRenderer>()->SetSprite("bg_lobby");
}

void Show(rt::Object* root, const std::string& path, bool on) {
  if (rt::Object* o = root->Find(path)) o->SetActive(on);
}
void SetText(rt::Object* root, const std::string& path, const std::string& text) {
  if (rt::Object* o = root->Find(path))
    if (auto* l = o->Get<rt::Label>()) l->SetText(text);
}

rt::Object* Overlay() {
  Lobby();
  rt::Object* overlay = rt::SceneLoader::Instantiate("overlays/WorldOverlay");
  overlay->SetLocalPosition({0, 0, 0});
  overlay->SetActive(true);
  SetText(overlay, "TopBar/Coins/Count", "1,250");
  SetText(overlay, "MainPage/Content/PlayButton/Label", "LEVEL 24");
  Show(overlay, "MainPage/Content/Friend0", true);
  return overlay;
}

void Tab(rt::Object* overlay, const char* lit) {
  for (const char* tab : {"BtnShop", "BtnMain", "BtnDailyQuest"}) {
    Show(overlay, std::string("BottomSlideButton/") + tab + "/On", std::string(tab) == lit);
    Show(overlay, std::string("BottomSlideButton/") + tab + "/Off", std::string(tab) != lit);
  }
}

void BuildShopPage() {
  rt::Object* overlay = Overlay();
  Show(overlay, "MainPage", false);
  Show(overlay, "ShopPage", true);
  Tab(overlay, "BtnShop");
  if (auto* shop = overlay->Find("ShopPage")->Get<StoreHandler>()) shop->OnEnterPage();
}

void BuildShopLives() {
  rt::Object* overlay = Overlay();
  Show(overlay, "MainPage", false);
  Show(overlay, "ShopPage", true);
  Tab(overlay, "BtnShop");
  if (auto* shop = overlay->Find("ShopPage")->Get<StoreHandler>()) {
    shop->OnEnterPage();
    shop->OnClickLivesBtn();
  }
}

void BuildLobbyOffers() {
  rt::Object* overlay = Overlay();
  Tab(overlay, "BtnMain");
  Show(overlay, "MainPage/Offers/StarterPack", true);
  SetText(overlay, "MainPage/Offers/StarterPack/Time", "71:59:58");
  Show(overlay, "MainPage/Offers/SpecialBundle", true);
  SetText(overlay, "MainPage/Offers/SpecialBundle/Time", "26:03:04");
  Show(overlay, "BottomSlideButton/BtnDailyQuest/Badge", true);
}

void BuildBuyPopup() {
  Lobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/BuyPopup");
  p->Get<BuyPopupHandler>()->OnEnterPopup(BOOST_ITEM_TYPE::MAGIC_WAND);
  SetText(p, "Body/Wallet/Count", "1,250");
}

void BuildStorePopup() {
  Lobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/StorePopup");
  p->Get<StorePopupHandler>()->OnEnterPopup({});
  SetText(p, "Body/Wallet/Count", "25");
}

void Offer(const char* name, const char* time) {
  Lobby();
  rt::Object* p = rt::SceneLoader::Instantiate(std::string("popups/") + name);
  // The countdown runs every frame from the stored end; the shot shows a typical moment of it.
  p->SetActive(true);
  if (rt::Object* t = p->Find("Body/Timer/Time"))
    if (auto* l = t->Get<rt::Label>()) l->SetText(time);
}

const ShotRegistrar kShopPage{
    {"shop-page", "the lobby's shop page at its bundles", BuildShopPage, {}, kSettle}};
const ShotRegistrar kShopLives{
    {"shop-page-lives", "the shop page at its lives offers", BuildShopLives, {}, kSettle}};
const ShotRegistrar kLobbyOffers{
    {"lobby-offers", "the lobby with the starter pack and bundle buttons", BuildLobbyOffers, {}, kSettle}};
const ShotRegistrar kBuyPopup{{"buy-popup", "the booster popup for the magic wand", BuildBuyPopup, {}, 2}};
const ShotRegistrar kStorePopup{{"store-popup", "the coin store", BuildStorePopup, {}, 2}};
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
const ShotRegistrar kCoinsSale{
    {"coins-sale-popup", "the coin sale", [] { Offer("CoinsSalePackPopup", "47:59:59"); }, {}, 2}};

}  // namespace
}  // namespace tool
