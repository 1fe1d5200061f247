#include "meta/reward/star_box_popup_handler.h"

#include <string>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/chest_slots.h"
#include "meta/reward/view_bits.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(StarBoxPopupHandler, rt::Component) {
  d.Field("items", &StarBoxPopupHandler::items);
  d.Field("itemCounts", &StarBoxPopupHandler::itemCounts);
  d.Field("infinityHeartTime", &StarBoxPopupHandler::infinityHeartTime);
  d.Field("NeedStarPopup", &StarBoxPopupHandler::NeedStarPopup);
  d.Field("OpenStarPopup", &StarBoxPopupHandler::OpenStarPopup);
  d.Field("TextStarBox_Need", &StarBoxPopupHandler::TextStarBox_Need);
  d.Message("DoDataExchange", &StarBoxPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &StarBoxPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &StarBoxPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &StarBoxPopupHandler::OnEscape);
  d.Message("OnClickClaim", &StarBoxPopupHandler::OnClickClaim);
  d.Message("OnClickOK", &StarBoxPopupHandler::OnClickOK);
  d.Message("OnClickClose", &StarBoxPopupHandler::OnClickClose);
  d.Message("OnClickOpen", &StarBoxPopupHandler::OnClickOpen);
  d.Message("LevelLimitGainBox", &StarBoxPopupHandler::LevelLimitGainBox);
}

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kOpenSound = "giftbox_reward";
RT_CONTENT_NAMES(Sound, "StarBoxPopupHandler", {"button_click", "giftbox_reward"});
}  // namespace

void StarBoxPopupHandler::OnEnterPopup(const std::any& param) {
  const int* need = std::any_cast<int>(&param);
  Debugger::Assert(need != nullptr, "StarBoxPopupHandler.OnEnterPopup : Param is wrong.");
  if (!need) {
    Reward::Show(NeedStarPopup, false);
    Reward::Show(OpenStarPopup, false);
    return;
  }
  Reward::Show(NeedStarPopup, *need > 0);
  Reward::Show(OpenStarPopup, *need <= 0);
  if (*need > 0) {
    Reward::SetText(TextStarBox_Need, "Earn " + std::to_string(*need) + " stars to open the Star clam!");
    return;
  }
  KXSoundHelper::Play(kOpenSound);
  const Reward::ChestSlots slots{items, itemCounts, infinityHeartTime};
  Data::GameDataRecord* record = Economy::GameRecord();
  const bool first = record && !record->isFirstLevelChestOpen;
  currentItems = first ? Reward::ChestRewards::FirstStarBox()
                       : Reward::ChestRewards::Fill(slots.Count(), DirectorStatics::currentPlayedLevelIndex);
  slots.ShowAndGain(currentItems);
  // The stars were spent and saved by the lobby; the prizes are saved in the same frame, so a kill
  // never loses them.
  Kestrune::Wallet::Save();
  if (first) {
    record->isFirstLevelChestOpen = true;
    Economy::SaveGameRecord();
  }
}

void StarBoxPopupHandler::OnLeavePopup() {
  Scene::SendMessage<WorldOverlayHandler>("SetCurrentCoin", {}, rt::Receiver::Optional);
}

void StarBoxPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

void StarBoxPopupHandler::OnClickClaim() {
  KXSoundHelper::Play(kClick);
  if (Scene::ClosePopup(kPopupName)) Reward::HavingFunCheck(true);
}

void StarBoxPopupHandler::OnClickOK() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
}

void StarBoxPopupHandler::OnClickClose() { Scene::ClosePopup(kPopupName); }
