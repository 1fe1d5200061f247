#pragma once
/// `RewardAll3StarPopupHandler`: the popup "RewardAll3StarPopup", the full-theme reward for every
/// star of a theme: a crystal ball of the theme, and on OK 55 coins and a rainbow, put into the
/// wallet with the reason "All3StarFull" and saved at once, and the theme record marked
/// (`GainedRewardFullStarCount`). OK pays once however fast it is pressed.
///
/// Opened with a dictionary of "starBoxIndex" and "themeIndex" (ints); a missing parameter fails
/// an assertion and OK then grants nothing. No screen of the lobby opens it: it is there to be opened
/// by name.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Object;
class SpriteRenderer;
}  // namespace rt

class RewardAll3StarPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(RewardAll3StarPopupHandler)
 public:
  static constexpr const char* kPopupName = "RewardAll3StarPopup";

  rt::Ref<rt::Object> claim;
  rt::Ref<rt::SpriteRenderer> crystalBall;

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  void OnClickOK();
  void OnClickClose();
  void OnEscape();

 private:
  int themeIndex_ = -1;
  bool paid_ = false;
  bool closing_ = false;
};
