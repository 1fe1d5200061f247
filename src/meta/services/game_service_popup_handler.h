#pragma once
/// `GameServicePopupHandler`: the popup "GameServicePopup" of the world overlay's game-services
/// button. The game reports to no leaderboard or achievement service, so its buttons only click;
/// close and the back key close it. "SetButtonSignOut", which the app sends when it comes back from
/// the background with this popup on top, changes nothing either.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class GameServicePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(GameServicePopupHandler)
 public:
  static constexpr const char* kPopupName = "GameServicePopup";
  static constexpr float kSignOutDelay = 0.8f;

  rt::Ref<rt::Label> title;
  rt::Ref<rt::Object> androidBtnGroup;
  rt::Ref<rt::Object> phoneBtnGroup;
  rt::Ref<rt::Object> signInBtn;
  rt::Ref<rt::Object> signOutBtn;
  bool isAndroid = false;

  void DoDataExchange() override {}
  /// The title "Game Store" and the button group of this platform.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  void OnClickLeaderboard();
  void OnClickAchievement();
  void OnClickSignIn();
  void OnClickSignOut();
  void OnClickClose();
  void OnEscape() { OnClickClose(); }
  /// True shows the sign-out button, false the sign-in button.
  void SetButton(bool isSignin);
  /// `SignOutButton` after 0.8 s.
  void SetButtonSignOut();
  void SignOutButton() {}
};
