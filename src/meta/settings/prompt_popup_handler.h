#pragma once
/// `PromptPopupHandler`: what the prompts that follow a clear share (having fun, rating, feedback).
/// Each is opened with the chain's parameter (see `PromptChain`), plays "popup", and takes presses
/// only once it has finished entering; `Take` lets the first of them act and no later one.
#include <any>

#include "app/scene/handlers.h"
#include "meta/settings/prompt_chain.h"
#include "runtime/core/component.h"

class PromptPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(PromptPopupHandler)
 public:
  void DoDataExchange() override {}
  /// Reads the chain from `param`; presses wait for the entry to finish.
  void OnEnterPopup(const std::any& param) override;
  void OnDidEnterPopup() { canClose_ = true; }
  void OnLeavePopup() override {}

 protected:
  /// Whether a press may act now; the first that may takes the popup.
  bool Take();

  Settings::PromptChain chain_;
  bool canClose_ = false;
  bool taken_ = false;
};
