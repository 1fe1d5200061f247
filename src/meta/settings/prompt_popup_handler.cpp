/*
 * Sets up each opening of a prompt and guards its buttons: entering clears both flags,
 * `OnDidEnterPopup` raises `canClose_`, and only the first `Take` after that returns true.
 */
#include "meta/settings/prompt_popup_handler.h"

#include "app/sound/kx_sound_helper.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(PromptPopupHandler, rt::Component) {
  d.Message("DoDataExchange", &PromptPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &PromptPopupHandler::OnEnterPopup);
  d.Message("OnDidEnterPopup", &PromptPopupHandler::OnDidEnterPopup);
  d.Message("OnLeavePopup", &PromptPopupHandler::OnLeavePopup);
}

void PromptPopupHandler::OnEnterPopup(const std::any& param) {
  chain_ = Settings::PromptChain::Parse(param);
  // Without these resets a second opening would keep the flags of the last one.
  taken_ = false;
  canClose_ = false;
  KXSoundHelper::Play("popup");
}

bool PromptPopupHandler::Take() {
  if (!canClose_ || taken_) return false;
  taken_ = true;
  return true;
}
