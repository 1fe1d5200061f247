/*
 * Turns the answer to the feedback offer into the next popup. Yes relies on the result of
 * ClosePopup to go on just once, while no and the back key share Close, which relies on the
 * inherited canClose_ flag. Each path closes this popup before it shows or queues another.
 */
#include "meta/settings/send_feedback_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "meta/services/support_desk_manager.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(SendFeedbackPopupHandler, PromptPopupHandler) {
  d.Message("OnClickYes", &SendFeedbackPopupHandler::OnClickYes);
  d.Message("OnClickNO", &SendFeedbackPopupHandler::OnClickNO);
  d.Message("OnEscape", &SendFeedbackPopupHandler::OnEscape);
}
RT_CONTENT_NAMES(Popup, "SendFeedbackPopupHandler", {"ThankyouPopup"});

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kThankyouPopup = "ThankyouPopup";
}  // namespace

void SendFeedbackPopupHandler::OnClickYes() {
  SupportDeskManager::ShowHelpIfPresent();
  KXSoundHelper::Play(kClick);
  // Only the press that closes the popup goes on: a second one finds a close running.
  if (!Scene::ClosePopup(kPopupName)) return;
  const Data::GameDataRecord* record = Economy::GameRecord();
  if (record && record->Rated)
    chain_.ShowNextPopups();
  else
    Scene::QueuePopup(kThankyouPopup, chain_.Forward());
}

void SendFeedbackPopupHandler::Close(bool withClick) {
  if (!canClose_) return;
  // Cleared before the close, so a second press returns at the check above and the follow-on step
  // is not run twice.
  canClose_ = false;
  if (withClick) KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
  chain_.ShowNextPopups();
}

void SendFeedbackPopupHandler::OnClickNO() { Close(true); }
void SendFeedbackPopupHandler::OnEscape() { Close(false); }
