/*
 * Turns the pause popup's buttons into results and its two toggles into sound settings. Resume,
 * restart and quit end in Close, which passes the result to Scene::ClosePopup, while help opens
 * another popup and leaves this one open. Quit settles the life first, so the wallet is saved
 * before the popup is told to close. The toggles are filled from KXSoundHelper on entry and write
 * back to it when switched.
 */
#include "play/pause_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "economy/popup_results.h"
#include "economy/wallet.h"
#include "play/play_scene_handler.h"
#include "play/popup_support.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/ui/ui_item.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

RT_DESCRIBE(PausePopupHandler, rt::Component) {
  d.Field("sfx", &PausePopupHandler::sfx);
  d.Field("bgm", &PausePopupHandler::bgm);
  d.Message("DoDataExchange", &PausePopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &PausePopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &PausePopupHandler::OnLeavePopup);
  d.Message("OnEscape", &PausePopupHandler::OnEscape);
  d.Message("OnClickResume", &PausePopupHandler::OnClickResume);
  d.Message("OnClickRestart", &PausePopupHandler::OnClickRestart);
  d.Message("OnClickHelp", &PausePopupHandler::OnClickHelp);
  d.Message("OnClickQuit", &PausePopupHandler::OnClickQuit);
  d.Message("OnToggleSFX", &PausePopupHandler::OnToggleSFX);
  d.Message("OnToggleBGM", &PausePopupHandler::OnToggleBGM);
}
RT_CONTENT_NAMES(Popup, "PausePopupHandler", {"HowToPlayPopup"});

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kPlayMusic = "play_bgm";
constexpr int kMusicChannel = 0;

// The toggle that sent the message, or the popup's own when the message came without one.
bool ToggleState(const std::any& toggle, const rt::Ref<rt::UiToggle>& own) {
  // Given a pointer, any_cast returns null on a type mismatch instead of throwing, so the possible
  // senders can be tried in turn. The second half of each test catches a null pointer stored
  // inside the any.
  if (const auto* item = std::any_cast<rt::UiItem*>(&toggle); item && *item)
    if (auto* t = (*item)->Obj().Get<rt::UiToggle>()) return t->IsOn();
  if (const auto* t = std::any_cast<rt::UiToggle*>(&toggle); t && *t) return (*t)->IsOn();
  if (rt::UiToggle* t = own.Get()) return t->IsOn();
  return false;
}

void Close(PAUSE_RESULT result) { Scene::ClosePopup(PausePopupHandler::kPopupName, result); }

}  // namespace

void PausePopupHandler::OnEnterPopup(const std::any&) {
  if (rt::UiToggle* t = sfx.Get()) t->SetIsOn(KXSoundHelper::EnableSFX());
  if (rt::UiToggle* t = bgm.Get()) t->SetIsOn(KXSoundHelper::EnableBGM());
  KXSoundHelper::Play("popup");
}

void PausePopupHandler::OnEscape() { Close(PAUSE_RESULT::RESUME); }

void PausePopupHandler::OnClickResume(const std::any&) {
  KXSoundHelper::Play(kClick);
  Close(PAUSE_RESULT::RESUME);
}

void PausePopupHandler::OnClickRestart(const std::any&) {
  KXSoundHelper::Play(kClick);
  Close(PAUSE_RESULT::RESTART);
}

void PausePopupHandler::OnClickHelp(const std::any&) {
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup(kHowToPlayPopup);
}

void PausePopupHandler::OnClickQuit(const std::any&) {
  KXSoundHelper::Play(kClick);
  // All three conditions must hold for a life to be taken. With 3 hearts and a level in progress,
  // quitting leaves 2; with unlimited hearts, or before the level counts as playing, the 3 stay.
  if (Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem) >= 1 && !HeartSystem::IsInfinityHeart() &&
      Economy::IsPlaying()) {
    Kestrune::Wallet::Use(HeartSystem::kHeartItem, 1);
    Kestrune::Wallet::Save();
    // Clearing the flag ties the charge to this one attempt: a second quit would find no level in
    // progress and take nothing.
    Economy::SetPlaying(false);
  }
  // Set before Close, so code that runs in answer to QUIT already finds the flag raised.
  PlaySceneHandler::isCallQuitUI = true;
  Close(PAUSE_RESULT::QUIT);
}

void PausePopupHandler::OnToggleSFX(const std::any& toggle) {
  KXSoundHelper::SetEnableSFX(ToggleState(toggle, sfx));
  KXSoundHelper::Play(kClick);
}

void PausePopupHandler::OnToggleBGM(const std::any& toggle) {
  KXSoundHelper::Play(kClick);
  bool on = ToggleState(toggle, bgm);
  KXSoundHelper::SetEnableBGM(on);
  // Only switching on needs a further step, to start the track; switching off is left to
  // SetEnableBGM.
  if (on) KXSoundHelper::PlayBGM(kPlayMusic, kMusicChannel, true, true);
}
