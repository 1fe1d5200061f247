#pragma once
/// `OddsPopupHandler`: the popup "OddsPopup" that the spin wheel's odds button opens. Its content
/// (the chance of each prize) is scene text; OK plays "button_click" and closes it, the back key
/// closes it.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"

class OddsPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(OddsPopupHandler)
 public:
  static constexpr const char* kPopupName = "OddsPopup";

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any&) override {}
  void OnLeavePopup() override {}
  void OnClickOK();
  void OnEscape();
};
