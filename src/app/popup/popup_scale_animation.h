#pragma once
/// `PopupScaleAnimation`: grows a popup's body from nothing to full size and shrinks it back, with
/// elastic eases; an optional background is switched on at the start of the show and off at the
/// start of the hide. Each show or hide stops the one still running.
///
/// The show reports its end two frames after the body has reached full size (and writes a line
/// saying so): that is the popups' timing, which their handlers rely on.
#include "app/popup/popup_animation_base.h"

class PopupScaleAnimation : public PopupAnimationBase {
  RT_COMPONENT(PopupScaleAnimation)
 public:
  rt::Task CoShowAnimation() override;
  rt::Task CoHideAnimation() override;
  void AnimateShow(Action onComplete);
  void AnimateClose(Action onComplete);
};
