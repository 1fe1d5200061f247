#pragma once
/// `RatePopupHandler`: the popup "RatePopup", which asks for a store rating. The rate button opens
/// the game's review page in the app store and then thanks the player ("ThankyouPopup", with this
/// prompt's parameter), or, once the game is marked rated, goes straight to the follow-on step (see
/// `PromptChain`). No runs the follow-on step only when the next level is to start; the back key
/// always runs it.
///
/// The buttons and the back key act only once the popup has finished entering, and only the first of
/// them counts.
#include <any>

#include "meta/settings/prompt_popup_handler.h"

class RatePopupHandler : public PromptPopupHandler {
  RT_COMPONENT(RatePopupHandler)
 public:
  static constexpr const char* kPopupName = "RatePopup";

  void OnClickRate();
  void OnClickNO();
  void OnEscape();
};
