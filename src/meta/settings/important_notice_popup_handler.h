#pragma once
/// `ImportantNoticePopupHandler`: the popup "ImportantNoticePopup", the notice that the world
/// overlay shows once a day. Showing it stores today's day of the month in
/// "IMPORTANTNOTICE_TODAY" (saved at once); the overlay shows it again on a day whose number differs.
/// The notice's words are scene text. Close plays "button_click" and closes; the back key closes.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"

class ImportantNoticePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ImportantNoticePopupHandler)
 public:
  static constexpr const char* kPopupName = "ImportantNoticePopup";
  static constexpr const char* kDayKey = "IMPORTANTNOTICE_TODAY";

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  void OnClickClose();
  void OnEscape();
};
