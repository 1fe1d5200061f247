/*
 * Runs the popup that sells lives for coins, for a watched video or as a timed unlimited offer.
 * Entering it picks one of two button groups and starts the countdown text, which runs until the
 * popup is left. Each purchase button works on the wallet or the store directly and reads the
 * balances at the click, not at the opening. Closing goes by the popup's name, so callbacks need
 * no pointer to the handler.
 */
#include "economy/heart_refill_popup_handler.h"

#include <string>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/heart_system.h"
#include "economy/pursewell_context.h"
#include "economy/screen_params.h"
#include "economy/store_service.h"
#include "economy/wallet.h"
#include "platform/ads/reward_ad.h"
#include "platform/context.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"

RT_DESCRIBE(HeartRefillPopupHandler, rt::Component) {
  d.Field("curtain", &HeartRefillPopupHandler::curtain);
  d.Field("NeedHeartBtnGrp", &HeartRefillPopupHandler::NeedHeartBtnGrp);
  d.Field("NeedHeartOnlyCoinBtn", &HeartRefillPopupHandler::NeedHeartOnlyCoinBtn);
  d.Field("heartTime", &HeartRefillPopupHandler::heartTime);
  d.Message("DoDataExchange", &HeartRefillPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &HeartRefillPopupHandler::OnEnterPopup);
  d.Message("OnWillLeavePopup", &HeartRefillPopupHandler::OnWillLeavePopup);
  d.Message("OnLeavePopup", &HeartRefillPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &HeartRefillPopupHandler::OnEscape);
  d.Message("SetPrice", &HeartRefillPopupHandler::SetPrice);
  d.Message("OnClickItem", &HeartRefillPopupHandler::OnClickItem);
  d.Message("OnClickVideoAds", &HeartRefillPopupHandler::OnClickVideoAds);
  d.Message("OnClickInfinity2h", &HeartRefillPopupHandler::OnClickInfinity2h);
  d.Message("OnClickMoreOffer", &HeartRefillPopupHandler::OnClickMoreOffer);
  d.Message("OnClickClose", &HeartRefillPopupHandler::OnClickClose);
}
RT_CONTENT_NAMES(Popup, "HeartRefillPopupHandler", {"StorePopup"});

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kCoin = "coin";
constexpr const char* kUnlimitedOffer = "heart2h";
constexpr double kCountdownSeconds = 1.0;

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

void Close() { Scene::ClosePopup(HeartRefillPopupHandler::kPopupName); }

// The world overlay is the one overlay that answers these; no other overlay is asked to.
void TellWorldOverlay(std::string_view message, const std::any& param = {}) {
  Scene::SendMessage<IUIOverlay>(message, param, rt::Receiver::Optional);
}

}  // namespace

void HeartRefillPopupHandler::OnEnterPopup(const std::any&) {
  Show(curtain, true);
  // The video is offered only with no lives left and an ad available. With 0 lives and an ad the
  // group with the video shows; with 2 lives, or without an ad, only the coin button does. The ad
  // is not asked about while lives remain.
  bool video = Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem) <= 0 &&
               RewardAd::IsAdInterstitialReward(kPopupName);
  Show(NeedHeartBtnGrp, video);
  Show(NeedHeartOnlyCoinBtn, !video);
  // Entering again without having left must not leave two countdowns running.
  countdown_.Stop();
  countdown_ = StartTask(CoCountdown());
}

void HeartRefillPopupHandler::OnLeavePopup() { countdown_.Stop(); }

void HeartRefillPopupHandler::OnEscape() { Close(); }

// Runs until `countdown_` is stopped; the first text is set before the first wait, so the label
// does not start out stale.
rt::Task HeartRefillPopupHandler::CoCountdown() {
  for (;;) {
    if (rt::Label* label = heartTime.Get()) label->SetText(HeartSystem::GetHeartTime());
    co_await rt::RealSeconds(kCountdownSeconds);
  }
}

void HeartRefillPopupHandler::OnClickItem() {
  KXSoundHelper::Play(kClick);
  if (Kestrune::Wallet::GetItemCount(kCoin) < kCoinFillPrice) {
    // Too few coins: the store popup opens and nothing is spent. This popup is closed by the
    // callback given to the store popup, not here.
    Scene::ShowPopup(Economy::kStorePopup, {}, [](const std::any&) { Close(); });
    return;
  }
  Close();
  // Counted at the click, since lives may have come back while the popup was open. If
  // `kFullHearts` is 5, a player with 2 gains 3, and one who already has 5 pays nothing.
  int missing = HeartSystem::kFullHearts - Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem);
  if (missing > 0) {
    Kestrune::Wallet::Gain(HeartSystem::kHeartItem, missing);
    // The price is the same however many lives were missing, and it was checked against the
    // balance above.
    Kestrune::Wallet::Use(kCoin, kCoinFillPrice);
    // Sent after the coins are spent, so the overlay can pick up the new balance.
    TellWorldOverlay("SetCurrentCoin");
  }
}

void HeartRefillPopupHandler::OnClickVideoAds() {
  KXSoundHelper::Play(kClick);
  RewardAd::ShowVideoAds(kPopupName, [](bool completed) {
    // A video that was not completed earns nothing and leaves the popup open for another try.
    if (!completed) return;
    // One life per video, unlike the coin button, which fills them all. The callback captures
    // nothing, so it does not depend on the handler still being there when the video ends.
    Kestrune::Wallet::Gain(HeartSystem::kHeartItem, 1);
    Close();
  });
}

void HeartRefillPopupHandler::OnClickInfinity2h() {
  KXSoundHelper::Play(kClick);
  PursewellContext* store = Kestrune::Context::Pursewell.Get();
  const Kestrune::ShopItem* item = store ? store->GetShopItemByID(kUnlimitedOffer) : nullptr;
  // Must stay paired with the `Unlock` below: a return added between the two would leave the
  // screen locked.
  Scene::Lock(true, "");
  // The store answers only a granted purchase; the screen is given back whatever it answered.
  StoreService::ProcessBuyItem(item, {});
  Scene::Unlock();
}

void HeartRefillPopupHandler::OnClickMoreOffer() {
  KXSoundHelper::Play(kClick);
  Close();
  // The parameter is wrapped as a `std::string` on purpose: `std::any` keeps the exact type, and a
  // bare literal would arrive as a `const char*`, which a receiver casting to `std::string` could
  // not read.
  TellWorldOverlay("SetSlide", std::string("MoreOffer"));
}

void HeartRefillPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  Close();
}
