#pragma once
/// `PopupScaleAnimation`: grows a popup's body from nothing to full size and shrinks it back, with
/// elastic eases; an optional background is switched on at the start of the show and off at the
/// start of the hide. Each show or hide stops the one still running.
///
/// The show reports its end two frames after the body has reached full size (and writes a line
/// saying so): that is the popups' timing, which their handlers rely on.
#include <functional>

#include "app/popup/popup_direction.h"
#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/tween/ease.h"

namespace rt {
class Object;
}

class PopupScaleAnimation : public rt::Component, public IAnimationHandler {
  RT_COMPONENT(PopupScaleAnimation)
 public:
  using Action = std::function<void()>;
  static constexpr float timeAdjustment = 0.625f;

  rt::Task CoShowAnimation() override;
  rt::Task CoHideAnimation() override;
  void AnimateShow(Action onComplete);
  void AnimateClose(Action onComplete);

  rt::Object* Target() const { return target_.Get(); }
  void SetTarget(rt::Object* target) { target_ = target; }
  rt::Object* BG() const { return bg_.Get(); }
  void SetBG(rt::Object* bg) { bg_ = bg; }
  float ShowDuration() const { return showDuration_; }
  void SetShowDuration(float s) { showDuration_ = s; }
  float CloseDuration() const { return closeDuration_; }
  void SetCloseDuration(float s) { closeDuration_ = s; }
  rt::Ease ShowEase() const { return showEase_; }
  void SetShowEase(rt::Ease e) { showEase_ = e; }
  rt::Ease CloseEase() const { return closeEase_; }
  void SetCloseEase(rt::Ease e) { closeEase_ = e; }
  float AdjustedShowTime() const { return showDuration_ * timeAdjustment; }
  float AdjustedCloseTime() const { return closeDuration_ + closeDuration_ * timeAdjustment; }

 private:
  rt::Ref<rt::Object> target_;
  rt::Ref<rt::Object> bg_;
  float showDuration_ = 0.7f;
  float closeDuration_ = 0.3f;
  rt::Ease showEase_ = rt::Ease::OutElastic;
  rt::Ease closeEase_ = rt::Ease::InElastic;
};
