/*
 * Asks the runtime to quit on the quit button and closes the popup on the close button or the back
 * key; only the back key makes no click.
 */
#include "meta/settings/quit_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/core/describe.h"
#include "runtime/runtime.h"

namespace {
constexpr const char* kClick = "button_click";
}

RT_DESCRIBE(QuitPopupHandler, rt::Component) {
  d.Message("DoDataExchange", &QuitPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &QuitPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &QuitPopupHandler::OnLeavePopup);
  d.Message("OnClickQuit", &QuitPopupHandler::OnClickQuit);
  d.Message("OnClickClose", &QuitPopupHandler::OnClickClose);
  d.Message("OnEscape", &QuitPopupHandler::OnEscape);
}

void QuitPopupHandler::OnClickQuit() {
  KXSoundHelper::Play(kClick);
  // The popup stays open here, since only the two closing methods call `ClosePopup`.
  rt::Runtime::RequestQuit();
}

void QuitPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
}

void QuitPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }
