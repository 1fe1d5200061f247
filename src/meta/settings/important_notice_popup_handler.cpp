/*
 * Notes the day of the month on entering, and closes with a click sound on the button or in
 * silence on the back key.
 */
#include "meta/settings/important_notice_popup_handler.h"

#include <chrono>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/core/describe.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

RT_DESCRIBE(ImportantNoticePopupHandler, rt::Component) {
  d.Message("DoDataExchange", &ImportantNoticePopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &ImportantNoticePopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &ImportantNoticePopupHandler::OnLeavePopup);
  d.Message("OnClickClose", &ImportantNoticePopupHandler::OnClickClose);
  d.Message("OnEscape", &ImportantNoticePopupHandler::OnEscape);
}

void ImportantNoticePopupHandler::OnEnterPopup(const std::any&) {
  const std::chrono::year_month_day today{
      std::chrono::floor<std::chrono::days>(rt::Clocks::LocalNow().Wall())};
  // `std::chrono::day` converts only explicitly, and to `unsigned`, hence the two casts; the value
  // is 1 to 31.
  rt::Prefs::Get().SetInt(kDayKey, static_cast<int>(static_cast<unsigned>(today.day())));
  // Committing here, not on closing, covers the app ending while the notice is still open.
  rt::Prefs::Commit();
}

void ImportantNoticePopupHandler::OnClickClose() {
  KXSoundHelper::Play("button_click");
  Scene::ClosePopup(kPopupName);
}

void ImportantNoticePopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }
