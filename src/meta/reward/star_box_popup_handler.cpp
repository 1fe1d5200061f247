/*
 * Fills the star clam's popup: it words the message for missing stars, shows the prizes and marks
 * the first opening in the game record. `Open` decides whether this is the first clam and keeps
 * the answer in `first_`, which `AfterSave` reads later, so `Open` has to run before it. The click
 * methods then close the popup.
 */
#include "meta/reward/star_box_popup_handler.h"

#include <string>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "meta/reward/chest_slots.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"

RT_DESCRIBE(StarBoxPopupHandler, ChestPopupHandler) {
  d.Field("NeedStarPopup", &StarBoxPopupHandler::NeedStarPopup);
  d.Field("OpenStarPopup", &StarBoxPopupHandler::OpenStarPopup);
  d.Field("TextStarBox_Need", &StarBoxPopupHandler::TextStarBox_Need);
  d.Message("OnClickClaim", &StarBoxPopupHandler::OnClickClaim);
  d.Message("OnClickOK", &StarBoxPopupHandler::OnClickOK);
  d.Message("OnClickClose", &StarBoxPopupHandler::OnClickClose);
  d.Message("LevelLimitGainBox", &StarBoxPopupHandler::LevelLimitGainBox);
}

namespace {
constexpr const char* kClick = "button_click";
RT_CONTENT_NAMES(Sound, "StarBoxPopupHandler", {"button_click"});
}  // namespace

std::string StarBoxPopupHandler::NeedMessage(int need) const {
  return "Earn " + std::to_string(need) + " stars to open the Star clam!";
}

void StarBoxPopupHandler::Open(const Reward::ChestSlots& slots) {
  const Data::GameDataRecord* record = Economy::GameRecord();
  // Without a record the clam counts as a later one, so `AfterSave` marks nothing.
  first_ = record && !record->isFirstLevelChestOpen;
  currentItems = first_ ? Reward::ChestRewards::FirstStarBox()
                        : Reward::ChestRewards::Fill(slots.Count(), DirectorStatics::currentPlayedLevelIndex);
  slots.ShowAndGain(currentItems);
  // The first clam's two prizes stand in the middle of the row, as a full row does.
  if (slotPlaces_.empty()) slotPlaces_ = slots.Places();
  // The places are read only once, before the slots are first moved, so a second opening centres
  // from the authored row and not from an already shifted one.
  slots.CentreShown(currentItems.size(), slotPlaces_);
}

void StarBoxPopupHandler::AfterSave() {
  // The stars were spent and saved by the lobby, the prizes just now; the mark comes last.
  if (!first_) return;
  if (Data::GameDataRecord* record = Economy::GameRecord()) {
    // Ending between the two saves leaves the mark unset, so the next clam counts as the first
    // again.
    record->isFirstLevelChestOpen = true;
    Economy::SaveGameRecord();
  }
}

void StarBoxPopupHandler::OnClickClaim() {
  KXSoundHelper::Play(kClick);
  // The prompt check runs only when `ClosePopup` returns true.
  if (Scene::ClosePopup(kPopupName)) Reward::HavingFunCheck(true);
}

void StarBoxPopupHandler::OnClickOK() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
}

void StarBoxPopupHandler::OnClickClose() { Scene::ClosePopup(kPopupName); }
