/*
 * Grows a popup's body from zero to full size and shrinks it back, with one tween sequence per
 * show or hide. Both use the component's instance id, so a new one stops the other, and the
 * sequence's last callback reports the end. The task methods start the animation at once and wait
 * for that report through a shared flag.
 */
#include "app/popup/popup_scale_animation.h"

#include <glm/geometric.hpp>

#include "app/popup/popup_completion.h"
#include "app/task_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

namespace {
// Squared so that no root is needed: 1e-10 allows a distance of 0.00001 from full size.
constexpr float kSameScale = 1e-10f;  // squared distance
}

RT_DESCRIBE(PopupScaleAnimation, PopupAnimationBase) {}

void PopupScaleAnimation::AnimateShow(Action onComplete) {
  if (bg_) bg_->SetActive(true);
  rt::TweenEngine::Kill(InstanceId());
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(InstanceId());
  if (target_) {
    target_->SetLocalScale(glm::vec3(0));
    seq.Append(target_->ScaleTo(glm::vec3(1), showDuration_).SetEase(showEase_, AdjustedShowTime()));
  }
  rt::Ref<PopupScaleAnimation> self = this;
  // The sequence belongs to no object, so it outlives a popup destroyed on the way in (its screen
  // unloaded): then it only reports the end.
  seq.AppendCallback([self, onComplete = std::move(onComplete)] {
    if (!onComplete) return;
    const PopupScaleAnimation* anim = self.Get();
    rt::Object* target = anim ? anim->target_.Get() : nullptr;
    // A missing body gives a zero difference and so counts as full size: the report is late then
    // too, unless the component itself is gone.
    glm::vec3 d = target ? target->LocalScale() - glm::vec3(1) : glm::vec3(0);
    // At full size the completion comes two frames late: the popups' handlers are timed on it.
    if (anim && glm::dot(d, d) < kSameScale) {
      rt::log::Info("{}", popup_detail::kLateLine);
      TaskManager::DoNextFrame(onComplete, popup_detail::kLateFrames);
    } else {
      onComplete();
    }
  });
}

void PopupScaleAnimation::AnimateClose(Action onComplete) {
  if (bg_) bg_->SetActive(false);
  rt::TweenEngine::Kill(InstanceId());
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(InstanceId());
  if (target_) {
    // The hide begins at full size even when it interrupts a show, so a half-grown body jumps to 1
    // before it shrinks.
    target_->SetLocalScale(glm::vec3(1));
    seq.Append(target_->ScaleTo(glm::vec3(0), closeDuration_).SetEase(closeEase_, AdjustedCloseTime()));
  }
  // Needs no reference to the component, because the end of a hide is reported without a delay or
  // a check of the scale.
  seq.AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

rt::Task PopupScaleAnimation::CoShowAnimation() {
  popup_detail::Flag done = std::make_shared<bool>(false);
  AnimateShow(popup_detail::Setter(done));
  return popup_detail::CoUntilSet(done);
}

rt::Task PopupScaleAnimation::CoHideAnimation() {
  popup_detail::Flag done = std::make_shared<bool>(false);
  AnimateClose(popup_detail::Setter(done));
  return popup_detail::CoUntilSet(done);
}
