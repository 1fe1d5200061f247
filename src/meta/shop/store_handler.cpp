/*
 * Runs a shop page whose one vertical list is divided into bundles, lives and coins. The section
 * positions are measured once from the list's content and then used in both directions: a pressed
 * button turns a section into a scroll value, and Update turns the current scroll value back into
 * the button to light. Entering the page refreshes the ad-removal controls and the prices, then
 * jumps to the bundles. A purchase goes through Shop::BuyControl, and the coin label and
 * ad-removal controls are refreshed from the wallet only if that call succeeds.
 */
#include "meta/shop/store_handler.h"

#include <cmath>

#include "app/sound/kx_sound_helper.h"
#include "app/text/text_mesh_ex.h"
#include "economy/wallet.h"
#include "meta/shop/price_labels.h"
#include "meta/shop/shop_purchase.h"
#include "platform/native/native_interface.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"
#include "runtime/ui/ui_scroll_area.h"

RT_DESCRIBE(StoreHandler, rt::Component) {
  d.Field("cam", &StoreHandler::cam);
  d.Field("coin", &StoreHandler::coin);
  d.Field("scroll", &StoreHandler::scroll);
  d.Field("bundlesPos", &StoreHandler::bundlesPos);
  d.Field("livesPos", &StoreHandler::livesPos);
  d.Field("coinPos", &StoreHandler::coinPos);
  d.Field("removeAds", &StoreHandler::removeAds);
  d.Field("removeAdsDisable", &StoreHandler::removeAdsDisable);
  d.Field("topButtons", &StoreHandler::topButtons);
  d.Field("BundlePrice", &StoreHandler::BundlePrice);
  d.Field("LivesPrice", &StoreHandler::LivesPrice);
  d.Field("CoinPrice", &StoreHandler::CoinPrice);
  d.Field("AdFreePrice", &StoreHandler::AdFreePrice);
  d.Message("OnEnterPage", &StoreHandler::OnEnterPage);
  d.Message("OnClickBundlesBtn", &StoreHandler::OnClickBundlesBtn);
  d.Message("OnClickLivesBtn", &StoreHandler::OnClickLivesBtn);
  d.Message("OnClickCoinBtn", &StoreHandler::OnClickCoinBtn);
  d.Message("OnClickStoreItem", &StoreHandler::OnClickStoreItem);
  d.Message("SetCurrentCoin", &StoreHandler::SetCurrentCoin);
  d.Message("UpdateAdsfree", &StoreHandler::UpdateAdsfree);
}

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kCoin = "coin";
constexpr float kCoinCountSeconds = 0.5f;
/// How far into the view a section's anchor stands once the list is at its value.
constexpr float kLivesViewShare = 0.45f;
constexpr float kCoinsViewShare = 0.55f;
constexpr const char* kPricesFromItems = "FI";

// Repeats the text of kClick, so a changed sound name has to be changed in both places.
RT_CONTENT_NAMES(Sound, "StoreHandler", {"button_click"});

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void StoreHandler::Start() { ComputeSections(); }

// Without a scroll area or a content length this returns early and computed_ stays false, so
// SectionValue tries again on its next call.
void StoreHandler::ComputeSections() {
  rt::UiScrollArea* area = scroll.Get();
  if (!area) return;
  const float contentLength = area->ContentSize().y;
  const float visible = area->ViewSize().y;
  // The content length is the divisor below, so an empty list must not get past this point.
  if (contentLength <= 0) return;
  // With a content length of 3000 and a view of 1000, a lives anchor at y = -900 gives (900 + 0.45
  // * 1000) / 3000 = 0.45, and a coins anchor at -1800 gives (1800 + 550) / 3000, about 0.78. An
  // unset anchor gives 0.
  auto at = [&](const rt::Ref<rt::Object>& anchor, float share) {
    const rt::Object* o = anchor.Get();
    return o ? (std::abs(o->LocalPosition().y) + share * visible) / contentLength : 0.0f;
  };
  // Bundles are fixed at the value 0 and not measured from an anchor.
  bundlesPer_ = 0;
  livesPer_ = at(livesPos, kLivesViewShare);
  coinPer_ = at(coinPos, kCoinsViewShare);
  computed_ = true;
}

float StoreHandler::SectionValue(Section section) {
  if (!computed_) ComputeSections();
  switch (section) {
    case Section::Lives:
      return livesPer_;
    case Section::Coins:
      return coinPer_;
    // Leaves the switch for the shared return below, which also serves a value outside the enum.
    case Section::Bundles:
      break;
  }
  return bundlesPer_;
}

StoreHandler::Section StoreHandler::SectionAt(float value) const {
  if (value < livesPer_) return Section::Bundles;
  if (value < coinPer_) return Section::Lives;
  return Section::Coins;
}

void StoreHandler::Update() {
  // Until the sections are measured both limits are 0, and SectionAt(0) would answer Coins and
  // light the wrong button.
  if (!computed_) return;
  if (rt::UiScrollArea* area = scroll.Get()) LightButton(SectionAt(area->Position().y));
}

void StoreHandler::LightButton(Section section) {
  // The enum's number is the index into topButtons, so the order of Section and the order of the
  // buttons must change together.
  const size_t lit = static_cast<size_t>(section);
  for (size_t i = 0; i < topButtons.size(); ++i) {
    rt::Object* button = topButtons[i].Get();
    if (!button) continue;
    rt::Object* on = button->Find("on");
    rt::Object* off = button->Find("off");
    if (on) on->SetActive(i == lit);
    if (off) off->SetActive(i != lit);
  }
}

// Lights the button at once instead of waiting for the next Update, and does so even when no
// scroll area is set. The horizontal position is kept.
void StoreHandler::GoToSection(Section section) {
  LightButton(section);
  const float value = SectionValue(section);
  if (rt::UiScrollArea* area = scroll.Get()) area->SetPosition({area->Position().x, value});
}

void StoreHandler::OnClickBundlesBtn() { GoToSection(Section::Bundles); }
void StoreHandler::OnClickLivesBtn() { GoToSection(Section::Lives); }
void StoreHandler::OnClickCoinBtn() { GoToSection(Section::Coins); }

void StoreHandler::OnEnterPage() {
  UpdateAdsfree();
  FillPrices();
  OnClickBundlesBtn();
}

void StoreHandler::FillPrices() {
  Shop::FillPrices(BundlePrice, Shop::BundlesBuyTitle.data(), Shop::BundlesBuyTitle.size(), true);
  Shop::FillPrices(LivesPrice, Shop::LiveBuyTitle.data(), Shop::LiveBuyTitle.size(), true);
  Shop::FillPrices(CoinPrice, Shop::CoinBuyTitle.data(), Shop::CoinBuyTitle.size(), true);
  const char* adFree = Shop::kAdFreeId;
  Shop::FillPrices({AdFreePrice}, &adFree, 1, true);
}

void StoreHandler::OnClickStoreItem(const std::any& control) {
  // The pointer form of any_cast gives null instead of throwing when the message holds another
  // type, and BuyControl then receives null.
  const auto* item = std::any_cast<rt::UiItem*>(&control);
  if (!Shop::BuyControl(item ? *item : nullptr, "Pursewell is null")) return;
  SetCurrentCoin();
  Shop::StopAdsAfterPurchase();
  UpdateAdsfree();
  KXSoundHelper::Play(kClick);
}

void StoreHandler::SetCurrentCoin() {
  if (rt::Label* label = coin.Get())
    Kestrune::TextMeshEx::IncreaseNumberWithAnimation(*label, Kestrune::Wallet::GetItemCount(kCoin),
                                                      kCoinCountSeconds);
}

void StoreHandler::UpdateAdsfree() {
  const bool adFree = Kestrune::Wallet::GetItemCount(Shop::kAdFreeId) > 0;
  Show(removeAds, !adFree);
  Show(removeAdsDisable, adFree);
}

// Writes the same labels as FillPrices, so whichever runs last decides what is shown, and
// OnEnterPage runs FillPrices on every entry.
void StoreHandler::LocalSetNationalPrice() {
  const std::string country = Kestrune::NativeInterface::GetCurrentLocaleID();
  if (country == kPricesFromItems) {
    FillPrices();
    return;
  }
  const Shop::NationalPrices& row = Shop::NationalPricesOf(country);
  Shop::FillTexts(BundlePrice, row.bundles.data(), row.bundles.size());
  Shop::FillTexts(LivesPrice, row.lives.data(), row.lives.size());
  Shop::FillTexts(CoinPrice, row.coins.data(), row.coins.size());
  Shop::FillTexts({AdFreePrice}, &row.adFree, 1);
}
