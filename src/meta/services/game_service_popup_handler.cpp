/*
 * Runs the game-services popup: entering sets the title and the button group, the four service
 * buttons only play the click, and the close button and the back key both go through
 * `OnClickClose`. Scene parts are reached through the null-safe helpers of `Reward`, so an unbound
 * one is skipped.
 */
#include "meta/services/game_service_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "meta/reward/view_bits.h"
#include "runtime/core/describe.h"
#include "runtime/tween/tween.h"

RT_DESCRIBE(GameServicePopupHandler, rt::Component) {
  d.Field("title", &GameServicePopupHandler::title);
  d.Field("androidBtnGroup", &GameServicePopupHandler::androidBtnGroup);
  d.Field("phoneBtnGroup", &GameServicePopupHandler::phoneBtnGroup);
  d.Field("signInBtn", &GameServicePopupHandler::signInBtn);
  d.Field("signOutBtn", &GameServicePopupHandler::signOutBtn);
  d.Message("DoDataExchange", &GameServicePopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &GameServicePopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &GameServicePopupHandler::OnLeavePopup);
  d.Message("OnClickLeaderboard", &GameServicePopupHandler::OnClickLeaderboard);
  d.Message("OnClickAchievement", &GameServicePopupHandler::OnClickAchievement);
  d.Message("OnClickSignIn", &GameServicePopupHandler::OnClickSignIn);
  d.Message("OnClickSignOut", &GameServicePopupHandler::OnClickSignOut);
  d.Message("OnClickClose", &GameServicePopupHandler::OnClickClose);
  d.Message("OnEscape", &GameServicePopupHandler::OnEscape);
  d.Message("SetButtonSignOut", &GameServicePopupHandler::SetButtonSignOut);
}

namespace {
constexpr const char* kClick = "button_click";
}

void GameServicePopupHandler::OnEnterPopup(const std::any&) {
  Reward::SetText(title, "Game Store");
  isAndroid = true;
  // Both groups are set, not just the one to show, so the result does not depend on the state the
  // scene or an earlier opening left.
  Reward::Show(androidBtnGroup, true);
  Reward::Show(phoneBtnGroup, false);
}

void GameServicePopupHandler::OnClickLeaderboard() { KXSoundHelper::Play(kClick); }
void GameServicePopupHandler::OnClickAchievement() { KXSoundHelper::Play(kClick); }
void GameServicePopupHandler::OnClickSignIn() { KXSoundHelper::Play(kClick); }
void GameServicePopupHandler::OnClickSignOut() { KXSoundHelper::Play(kClick); }

void GameServicePopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
}

// One flag drives both objects in opposite directions, so after this call the two buttons are
// never active together.
void GameServicePopupHandler::SetButton(bool isSignin) {
  Reward::Show(signOutBtn, isSignin);
  Reward::Show(signInBtn, !isSignin);
}

void GameServicePopupHandler::SetButtonSignOut() {
  // The lambda holds the bare `this`, which is valid only while the component lives; the component
  // is also named as the call's target. `SignOutButton` has an empty body, so nothing visible
  // changes after the delay.
  rt::tween::DelayedCall(kSignOutDelay, [this] { SignOutButton(); }).SetTarget(this);
}
