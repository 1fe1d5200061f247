#pragma once
/// `ThankyouPopupHandler`: the popup "ThankyouPopup" that thanks the player for a rating or for
/// feedback. Showing it marks the game rated (the game record's `Rated`, saved at once), so the
/// chests stop asking whether the player has fun. OK and the back key close it; leaving runs the
/// follow-on step of its parameter (see `PromptChain`).
#include <any>

#include "app/scene/handlers.h"
#include "meta/settings/prompt_chain.h"
#include "runtime/core/component.h"

class ThankyouPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ThankyouPopupHandler)
 public:
  static constexpr const char* kPopupName = "ThankyouPopup";

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override;
  void OnClickOK();
  void OnEscape();

 private:
  Settings::PromptChain chain_;
};
