/*
 * Marks the game rated when the thank-you popup opens and resumes the prompt chain when it leaves.
 * The chain is read from the parameter on entering and kept in chain_, since leaving gets no
 * parameter. OK and the back key just close, so the follow-on step lives in one place.
 */
#include "meta/settings/thankyou_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(ThankyouPopupHandler, rt::Component) {
  d.Message("DoDataExchange", &ThankyouPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &ThankyouPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &ThankyouPopupHandler::OnLeavePopup);
  d.Message("OnClickOK", &ThankyouPopupHandler::OnClickOK);
  d.Message("OnEscape", &ThankyouPopupHandler::OnEscape);
}

void ThankyouPopupHandler::OnEnterPopup(const std::any& param) {
  chain_ = Settings::PromptChain::Parse(param);
  KXSoundHelper::Play("popup");
  // Without a game record nothing is marked or saved, and the popup still opens.
  if (Data::GameDataRecord* record = Economy::GameRecord()) {
    record->Rated = true;
    Economy::SaveGameRecord();
  }
}

void ThankyouPopupHandler::OnLeavePopup() { chain_.ShowNextPopups(); }

void ThankyouPopupHandler::OnClickOK() {
  KXSoundHelper::Play("button_click");
  Scene::ClosePopup(kPopupName);
}

void ThankyouPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }
