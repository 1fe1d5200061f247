/*
 * Keeps the settings popup's switches and the stored settings in step. Entering copies the stored
 * values into the switches; from then on each toggle flips its switch first and stores the state
 * the switch reports, so the switch leads and the setting follows. The settings live in TLNAlarm
 * and KXSoundHelper, and the handler keeps no copy of its own.
 */
#include "meta/settings/setting_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/widgets/slide_switch.h"
#include "economy/tln_alarm.h"
#include "meta/services/support_desk_manager.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(SettingPopupHandler, rt::Component) {
  d.Field("notification", &SettingPopupHandler::notification);
  d.Field("sfx", &SettingPopupHandler::sfx);
  d.Field("bgm", &SettingPopupHandler::bgm);
  d.Message("DoDataExchange", &SettingPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &SettingPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &SettingPopupHandler::OnLeavePopup);
  // The switch rows send their presses by these strings, so a name must change in the row and here
  // together.
  d.Message("OnToggleDaily", &SettingPopupHandler::OnToggleDaily);
  d.Message("OnToggleSFX", &SettingPopupHandler::OnToggleSFX);
  d.Message("OnToggleBGM", &SettingPopupHandler::OnToggleBGM);
  d.Message("OnClickHowToPlay", &SettingPopupHandler::OnClickHowToPlay);
  d.Message("OnClickSuppoert", &SettingPopupHandler::OnClickSuppoert);
  d.Message("OnClickClose", &SettingPopupHandler::OnClickClose);
  d.Message("OnEscape", &SettingPopupHandler::OnEscape);
}
RT_CONTENT_NAMES(Popup, "SettingPopupHandler", {"HowToPlayPopup"});

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kPopupSound = "popup";
constexpr const char* kMusic = "intro_bgm";
RT_CONTENT_NAMES(Sound, "SettingPopupHandler", {"button_click", "popup", "intro_bgm"});

/// Flips the switch and answers its new state.
bool Flip(const rt::Ref<SlideSwitch>& toggle) {
  // A switch that is unset or gone reads as off, so the calling toggle then stores false.
  SlideSwitch* s = toggle.Get();
  if (!s) return false;
  s->Switch();
  return s->IsOn();
}
}  // namespace

void SettingPopupHandler::OnEnterPopup(const std::any&) {
  if (SlideSwitch* s = notification.Get()) s->InitWithOnState(TLNAlarm::HasReceiveNotification());
  if (SlideSwitch* s = sfx.Get()) s->InitWithOnState(KXSoundHelper::EnableSFX());
  if (SlideSwitch* s = bgm.Get()) s->InitWithOnState(KXSoundHelper::EnableBGM());
  KXSoundHelper::Play(kPopupSound);
}

void SettingPopupHandler::OnLeavePopup() { KXSoundHelper::Play(kPopupSound); }

void SettingPopupHandler::OnToggleDaily(const std::any&) {
  const bool on = Flip(notification);
  TLNAlarm::SetHasReceiveNotification(on);
  // The reminders follow the new state at once: switching off cancels what is pending as well as
  // storing the choice.
  if (on)
    TLNAlarm::Register();
  else
    TLNAlarm::UnregisterAll();
  KXSoundHelper::Play(kClick);
}

void SettingPopupHandler::OnToggleSFX(const std::any&) {
  KXSoundHelper::SetEnableSFX(Flip(sfx));
  KXSoundHelper::Play(kClick);
}

void SettingPopupHandler::OnToggleBGM(const std::any&) {
  KXSoundHelper::Play(kClick);
  const bool on = Flip(bgm);
  KXSoundHelper::SetEnableBGM(on);
  // Turning music on also starts a track from here; turning it off is left to SetEnableBGM alone.
  if (on) KXSoundHelper::PlayBGM(kMusic, 0, true, true);
}

void SettingPopupHandler::OnClickHowToPlay() {
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup(kHowToPlayPopup);
}

void SettingPopupHandler::OnClickSuppoert() {
  KXSoundHelper::Play(kClick);
  SupportDeskManager::ShowHelpIfPresent();
}

void SettingPopupHandler::OnClickClose() {
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
}

// The back key skips the click, but leaving still plays the popup sound.
void SettingPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }
