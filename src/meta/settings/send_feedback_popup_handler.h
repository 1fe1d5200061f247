#pragma once
/// `SendFeedbackPopupHandler`: the popup "SendFeedbackPopup", which offers to tell us what could be
/// better. Yes opens the customer-support help pages and then thanks the player ("ThankyouPopup",
/// with this prompt's parameter) or, once the game is marked rated, runs the follow-on step (see
/// `PromptChain`); yes works at any time. No and the back key, once the popup has finished
/// entering, close it and run the follow-on step.
#include <any>

#include "app/scene/handlers.h"
#include "meta/settings/prompt_chain.h"
#include "runtime/core/component.h"

class SendFeedbackPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(SendFeedbackPopupHandler)
 public:
  static constexpr const char* kPopupName = "SendFeedbackPopup";

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnDidEnterPopup() { canClose_ = true; }
  void OnLeavePopup() override {}
  void OnClickYes();
  void OnClickNO();
  void OnEscape();

 private:
  void Close(bool withClick);

  Settings::PromptChain chain_;
  bool canClose_ = false;
};
