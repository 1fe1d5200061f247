#pragma once
/// `DailyQuestPopupHandler`: the popup "DailyQuestPopup" that the lobby queues when a daily quest
/// was achieved and not yet announced. Its button takes the player to the quest page; the back key
/// only closes it. Its parameter, when given, is a bool: true after a cleared level.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"

class DailyQuestPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(DailyQuestPopupHandler)
 public:
  static constexpr const char* kPopupName = "DailyQuestPopup";

  bool isClear = false;

  void DoDataExchange() override {}
  /// "popup"; keeps and logs the parameter.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// Closes and shows the quest page.
  void OnClickOK();
  void OnEscape();
};
