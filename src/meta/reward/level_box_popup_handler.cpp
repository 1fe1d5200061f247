#include "meta/reward/level_box_popup_handler.h"

#include <string>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/wallet.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/chest_slots.h"
#include "meta/reward/view_bits.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(LevelBoxPopupHandler, rt::Component) {
  d.Field("items", &LevelBoxPopupHandler::items);
  d.Field("itemCounts", &LevelBoxPopupHandler::itemCounts);
  d.Field("infinityHeartTime", &LevelBoxPopupHandler::infinityHeartTime);
  d.Field("NeedLevelPopup", &LevelBoxPopupHandler::NeedLevelPopup);
  d.Field("OpenLevelPopup", &LevelBoxPopupHandler::OpenLevelPopup);
  d.Field("TextLevelBox_Need", &LevelBoxPopupHandler::TextLevelBox_Need);
  d.Message("DoDataExchange", &LevelBoxPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &LevelBoxPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &LevelBoxPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &LevelBoxPopupHandler::OnEscape);
  d.Message("OnClickClose", &LevelBoxPopupHandler::OnClickClose);
  d.Message("OnClickOpen", &LevelBoxPopupHandler::OnClickOpen);
}

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kOpenSound = "giftbox_reward";
RT_CONTENT_NAMES(Sound, "LevelBoxPopupHandler", {"button_click", "giftbox_reward"});
}  // namespace

void LevelBoxPopupHandler::OnEnterPopup(const std::any& param) {
  const int* need = std::any_cast<int>(&param);
  Debugger::Assert(need != nullptr, "LevelBoxPopupHandler.OnEnterPopup : Param is wrong.");
  if (!need) {
    Reward::Show(NeedLevelPopup, false);
    Reward::Show(OpenLevelPopup, false);
    return;
  }
  Reward::Show(NeedLevelPopup, *need > 0);
  Reward::Show(OpenLevelPopup, *need <= 0);
  if (*need > 0) {
    Reward::SetText(TextLevelBox_Need, "Reach Level " + std::to_string(*need) + " to open!");
    return;
  }
  KXSoundHelper::Play(kOpenSound);
  const Reward::ChestSlots slots{items, itemCounts, infinityHeartTime};
  currentItems = Reward::ChestRewards::Fill(slots.Count(), DirectorStatics::currentPlayedLevelIndex);
  slots.ShowAndGain(currentItems);
  Kestrune::Wallet::Save();
}

void LevelBoxPopupHandler::OnLeavePopup() {
  Scene::SendMessage<WorldOverlayHandler>("SetCurrentCoin", {}, rt::Receiver::Optional);
}

void LevelBoxPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

void LevelBoxPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  if (Scene::ClosePopup(kPopupName)) Reward::HavingFunCheck(false);
}
