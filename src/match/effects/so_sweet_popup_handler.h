#pragma once
/// `SoSweetPopupHandler`: the short celebration popup "SoSweetPopup", which closes itself 3.4 s
/// after it has come in, or at once on a tap. No step of the game opens it; it is there by name
/// like every popup.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/tween/tween.h"

class SoSweetPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(SoSweetPopupHandler)
 public:
  static constexpr const char* kPopupName = "SoSweetPopup";

  void DoDataExchange() override {}
  /// Plays "clear", darkens the background and starts the celebration; a tap may skip it.
  void OnEnterPopup(const std::any& param) override;
  /// Arranges the close 3.4 s later.
  void OnDidEnterPopup();
  void OnLeavePopup() override {}
  /// The background black at 78 %.
  void InitUI();
  /// Closes the popup with no result.
  void ClosePopup();
  /// The celebration: 1.75 s.
  rt::Task CoCompleteEffect();
  /// A tap: once, stops the celebration and the timed close and closes the popup now.
  void OnClickSkip();

  rt::Ref<rt::SpriteRenderer> background;
  bool isAvailableSkip = false;

 private:
  rt::TaskHandle effect_;
  rt::Tween close_;
};
