/*
 * Closes the odds popup through either of its two exits and keeps no state of its own; both exits
 * make the same ClosePopup call, and only the OK button adds the click sound.
 */
#include "meta/reward/odds_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(OddsPopupHandler, rt::Component) {
  d.Message("DoDataExchange", &OddsPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &OddsPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &OddsPopupHandler::OnLeavePopup);
  d.Message("OnClickOK", &OddsPopupHandler::OnClickOK);
  d.Message("OnEscape", &OddsPopupHandler::OnEscape);
}

void OddsPopupHandler::OnClickOK() {
  KXSoundHelper::Play("button_click");
  Scene::ClosePopup(kPopupName);
}

void OddsPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }
