#pragma once
/// `SendFeedbackPopupHandler`: the popup "SendFeedbackPopup", which offers to tell us what could be
/// better. Yes opens the customer-support help pages and then thanks the player ("ThankyouPopup",
/// with this prompt's parameter) or, once the game is marked rated, runs the follow-on step (see
/// `PromptChain`); yes works at any time. No and the back key, once the popup has finished
/// entering, close it and run the follow-on step.
#include <any>

#include "meta/settings/prompt_popup_handler.h"

class SendFeedbackPopupHandler : public PromptPopupHandler {
  RT_COMPONENT(SendFeedbackPopupHandler)
 public:
  static constexpr const char* kPopupName = "SendFeedbackPopup";

  void OnClickYes();
  void OnClickNO();
  void OnEscape();

 private:
  void Close(bool withClick);
};
