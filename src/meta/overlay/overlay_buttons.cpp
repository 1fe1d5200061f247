// The world overlay's other buttons: lives, coins, settings, game services, the last level, the daily
// reward video and the paid revive.
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/screen_params.h"
#include "economy/wallet.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/overlay/world_overlay_handler.h"
#include "platform/ads/reward_ad.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kCoin = "coin";
constexpr int kRevivePrice = 15;
constexpr const char* kReviveDateKey = "dailyBonusDate";

}  // namespace

void WorldOverlayHandler::OnClickHeartStore() {
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup("HeartRefillPopup");
}

void WorldOverlayHandler::OnClickCoinStore() { KXSoundHelper::Play(kClick); }

void WorldOverlayHandler::OnClickSetting() {
  KXSoundHelper::Play(kClick);
  if (WorldMapSceneHandler::isMove) return;
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup("SettingPopup");
}

void WorldOverlayHandler::OnClickGameService() {
  // While the map moves the press is dropped before the sound, so it gives no feedback.
  if (WorldMapSceneHandler::isMove) return;
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup("GameServicePopup");
}

void WorldOverlayHandler::OnClickGoToLastLevel() {
  if (WorldMapSceneHandler::isMove) return;
  KXSoundHelper::Play(kClick);
  Scene::SendMessage<WorldMapSceneHandler>("GoToLastLevel");
}

void WorldOverlayHandler::OnClickAdButton() {
  // The callback captures nothing and writes a static, so it does not depend on the overlay still
  // existing when the video ends.
  RewardAd::ShowVideoAds("DailyRewardPopup", [](bool watched) { isDoubleReward = watched; });
}

void WorldOverlayHandler::OnClickRevive() {
  KXSoundHelper::Play(kClick);
  // Exactly 15 coins are enough and leave 0; with 14 the store opens, and neither the date nor the
  // wallet is touched.
  if (Kestrune::Wallet::GetItemCount(kCoin) < kRevivePrice) {
    Scene::ShowPopup(Economy::kStorePopup);
    return;
  }
  // Stores the local calendar day without a time, replacing any earlier day under the key.
  rt::Prefs::Get().SetString(kReviveDateKey, rt::formats::FormatDate(rt::Clocks::LocalNow().Wall(),
                                                                     rt::formats::DateFormat::SlashedDate));
  rt::Prefs::Commit();
  Kestrune::Wallet::Use(kCoin, kRevivePrice);
  Kestrune::Wallet::Save();
  // Counts the label down to the new balance. `OnChangedItem` leaves the label alone while no
  // popup is open, so without this call it would keep the old number.
  SetCurrentCoin();
}
