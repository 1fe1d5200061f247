#pragma once
/// What the popups' show and hide animations share: the body they move, an optional background that
/// is switched on at the start of the show and off at the start of the hide, and the two durations
/// and eases (elastic by default). The adjusted times are the popups' timing, which their handlers
/// rely on.
#include <functional>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/tween/ease.h"

namespace rt {
class Object;
}

class PopupAnimationBase : public rt::Component, public IAnimationHandler {
  RT_COMPONENT(PopupAnimationBase)
 public:
  using Action = std::function<void()>;
  static constexpr float timeAdjustment = 0.625f;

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

 protected:
  rt::Ref<rt::Object> target_;
  rt::Ref<rt::Object> bg_;
  float showDuration_ = 0.7f;
  float closeDuration_ = 0.3f;
  rt::Ease showEase_ = rt::Ease::OutElastic;
  rt::Ease closeEase_ = rt::Ease::InElastic;
};
