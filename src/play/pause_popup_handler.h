#pragma once
/// `PausePopupHandler`: "PausePopup", opened when the player pauses a level. It offers resume,
/// restart, help ("HowToPlayPopup" on top) and quit, which costs a life when the level is in
/// progress (the game record's `isPlaying`, set by the first move), and holds the switches of sound
/// effects and music, stored at once. Results: `PAUSE_RESULT`; the back key resumes.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class UiToggle;
}

class PausePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(PausePopupHandler)
 public:
  static constexpr const char* kPopupName = "PausePopup";
  static constexpr const char* kHowToPlayPopup = "HowToPlayPopup";

  rt::Ref<rt::UiToggle> sfx;
  rt::Ref<rt::UiToggle> bgm;

  void DoDataExchange() override {}
  /// Sets both switches from the sound settings and plays "popup"; the parameter is not read.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// RESUME, without a sound.
  void OnEscape();

  /// RESUME, RESTART, with "button_click".
  void OnClickResume(const std::any& item);
  void OnClickRestart(const std::any& item);
  /// "HowToPlayPopup" on top (skipped with a warning while the scene has none); the pause popup
  /// stays.
  void OnClickHelp(const std::any& item);
  /// Takes the life of a level in progress (unless lives are unlimited or none is held), then QUIT.
  void OnClickQuit(const std::any& item);
  /// Sound effects on or off (the toggle as `rt::UiItem*`), then "button_click".
  void OnToggleSFX(const std::any& toggle);
  /// "button_click", music on or off; turned on, "play_bgm" starts on channel 0.
  void OnToggleBGM(const std::any& toggle);
};
