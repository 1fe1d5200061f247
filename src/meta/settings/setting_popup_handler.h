#pragma once
/// `SettingPopupHandler`: the popup "SettingPopup" of the world overlay's settings button: three
/// switches (notifications, sound effects, music), how to play and customer support.
///
/// Each switch is a `SlideSwitch` whose row sends its press here ("OnToggleDaily", "OnToggleSFX" or
/// "OnToggleBGM", with the pressed `rt::UiItem*`); the handler flips the switch and stores its new
/// state. Turning notifications on schedules the six reminders,
/// off cancels every pending notification. The effects switch plays its click after it is set, so
/// only turning effects on is heard; turning music on starts "intro_bgm".
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class SlideSwitch;

class SettingPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(SettingPopupHandler)
 public:
  static constexpr const char* kPopupName = "SettingPopup";
  static constexpr const char* kHowToPlayPopup = "HowToPlayPopup";

  rt::Ref<SlideSwitch> notification;
  rt::Ref<SlideSwitch> sfx;
  rt::Ref<SlideSwitch> bgm;

  void DoDataExchange() override {}
  /// The switches from the stored settings, then "popup".
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override;
  void OnToggleDaily(const std::any& pressed);
  void OnToggleSFX(const std::any& pressed);
  void OnToggleBGM(const std::any& pressed);
  void OnClickHowToPlay();
  /// Opens the customer-support help pages (`SupportDeskManager::ShowHelp`).
  void OnClickSuppoert();
  void OnClickClose();
  void OnEscape();
};
