/*
 * Answers the three ways out of the rating prompt. Each handler first claims the press with the
 * inherited Take, then closes the popup, and only after that lets chain_ decide what comes next.
 * The rate button alone may pass that step on to another popup.
 */
#include "meta/settings/rate_popup_handler.h"

#include <optional>
#include <string>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "platform/store/pursewell.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(RatePopupHandler, PromptPopupHandler) {
  d.Message("OnClickRate", &RatePopupHandler::OnClickRate);
  d.Message("OnClickNO", &RatePopupHandler::OnClickNO);
  d.Message("OnEscape", &RatePopupHandler::OnEscape);
}
RT_CONTENT_NAMES(Popup, "RatePopupHandler", {"ThankyouPopup"});

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kThankyouPopup = "ThankyouPopup";

bool Rated() {
  const Data::GameDataRecord* record = Economy::GameRecord();
  return record && record->Rated;
}
}  // namespace

void RatePopupHandler::OnClickRate() {
  if (!Take()) return;
  Kestrune::Store::Pursewell::OpenStore(std::nullopt, true);
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
  // The follow-on step is either run here or carried along by Forward, not both, because the
  // thank-you popup runs its own chain when it leaves.
  if (Rated())
    chain_.ShowNextPopups();
  else
    Scene::QueuePopup(kThankyouPopup, chain_.Forward());
}

void RatePopupHandler::OnClickNO() {
  if (!Take()) return;
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
  if (chain_.canShowNextLevelPopup) chain_.ShowNextPopups();
}

void RatePopupHandler::OnEscape() {
  if (!Take()) return;
  Scene::ClosePopup(kPopupName);
  chain_.ShowNextPopups();
}
