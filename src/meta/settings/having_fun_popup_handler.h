#pragma once
/// `HavingFunPopupHandler`: the popup "HavingFunPopup", which asks whether the player is having fun.
/// Yes queues the rate prompt, no the feedback prompt, each with this prompt's parameter (see
/// `PromptChain`); close and the back key run the follow-on step. Showing it pushes
/// "SEEN_HAVINGFUN_TIME" to the next midnight.
///
/// The buttons and the back key act only once the popup has finished entering, and only the first of
/// them counts.
#include <any>

#include "economy/screen_params.h"
#include "meta/settings/prompt_popup_handler.h"

class HavingFunPopupHandler : public PromptPopupHandler {
  RT_COMPONENT(HavingFunPopupHandler)
 public:
  static constexpr const char* kPopupName = Economy::kHavingFunPopup;

  void OnEnterPopup(const std::any& param) override;
  void OnClickYes();
  void OnClickNO();
  void OnClickClose();
  void OnEscape() { OnClickClose(); }
};
