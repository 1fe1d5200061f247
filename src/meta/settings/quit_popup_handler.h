#pragma once
/// `QuitPopupHandler`: the quit confirmation, "QuitPopup". Its quit button ends the game, its
/// close button and the back key close the popup. Entering and leaving do nothing.
///
/// The popup is opened by name: the title's back key shows it, the world map's back key queues it.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"

class QuitPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(QuitPopupHandler)
 public:
  static constexpr const char* kPopupName = "QuitPopup";

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any&) override {}
  void OnLeavePopup() override {}
  /// Plays "button_click" and ends the game.
  void OnClickQuit();
  /// Plays "button_click" and closes the popup.
  void OnClickClose();
  /// The back key closes the popup, without a sound.
  void OnEscape();
};
