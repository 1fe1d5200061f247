/*
 * Slides a popup's body between its resting place and a point off to one side, using one tween
 * sequence per show or hide. Awake measures the resting place and the screen size, Offset turns a
 * direction into a position from them, and AnimateShow and AnimateClose build the sequence, whose
 * last step reports completion. The two task methods wrap these calls and wait on a shared flag
 * that the completion sets.
 */
#include "app/popup/popup_animation.h"

#include <glm/geometric.hpp>

#include "app/popup/popup_completion.h"
#include "app/task_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/services/random.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

RT_DESCRIBE(PopupAnimation, PopupAnimationBase) {
  d.Field("cam", &PopupAnimation::cam_);
  d.Field("showDirection", &PopupAnimation::showDirection_, DirectionCodec());
  d.Field("closeDirection", &PopupAnimation::closeDirection_, DirectionCodec());
  d.Field("directions", &PopupAnimation::directions_);
}

void PopupAnimation::Awake() {
  screenSize_ = GetScreenSize();
  if (target_) originalPos_ = target_->LocalPosition();
}

glm::vec2 PopupAnimation::GetScreenSize() const {
  if (!cam_) return glm::vec2(0);
  const rt::Bounds view = cam_->WorldRect();
  return {view.size.x, view.size.y};
}

// The index, not the vector, decides the distance: entries 0 and 1 are scaled by the height and
// later ones by the width. A scene's own list therefore has to keep its vertical sides first.
glm::vec3 PopupAnimation::GetRandomDestination() const {
  if (directions_.empty()) return glm::vec3(0);
  const int last = static_cast<int>(directions_.size()) - 1;
  const int i = rt::Random::Looks().Range(0, last + 1);
  // Up and down go a screen height, left and right a screen width.
  return directions_[i] * (i <= 1 ? screenSize_.y : screenSize_.x);
}

glm::vec3 PopupAnimation::Offset(DIRECTION d, bool entering) const {
  // Entering, the body comes from the side opposite its direction: UP rises from below. Every
  // named side is one screen height away.
  const float h = screenSize_.y;
  // With a screen 10 units high, UP gives (0, -10, 0) when entering and (0, 10, 0) when leaving.
  const float sign = entering ? -1.0f : 1.0f;
  switch (d) {
    case DIRECTION::UP:
      return glm::vec3(0, 1, 0) * h * sign;
    case DIRECTION::DOWN:
      return glm::vec3(0, -1, 0) * h * sign;
    case DIRECTION::LEFT:
      return glm::vec3(-1, 0, 0) * h * sign;
    case DIRECTION::RIGHT:
      return glm::vec3(1, 0, 0) * h * sign;
    case DIRECTION::RANDOM:
      return GetRandomDestination();
    default:
      return glm::vec3(0);
  }
}

void PopupAnimation::AnimateShow(Action onComplete) {
  if (bg_) bg_->SetActive(true);
  // Shows and hides share this id, so either one stops the other before the body is moved again.
  rt::TweenEngine::Kill(InstanceId());
  // A stopped hide may have left the body anywhere on its way out; with NONE this line alone
  // brings it back.
  if (target_) target_->SetLocalPosition(originalPos_);
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(InstanceId());
  // Relies on the enum's order, UP = 1 to RANDOM = 5; NONE and values outside that range do not
  // move the body.
  const bool moves = showDirection_ >= DIRECTION::UP && showDirection_ <= DIRECTION::RANDOM;
  if (moves && target_) {
    target_->SetLocalPosition(Offset(showDirection_, true));
    seq.Append(
        target_->MoveLocal(originalPos_, showDuration_).SetEase(showEase_, kAmplitude, AdjustedShowTime()));
  }
  rt::Ref<PopupAnimation> self = this;
  // The sequence belongs to no object, so it outlives a popup destroyed on the way in (its screen
  // unloaded): then it only reports the end.
  seq.AppendCallback([self, onComplete = std::move(onComplete)] {
    if (!onComplete) return;
    const PopupAnimation* anim = self.Get();
    rt::Object* target = anim ? anim->target_.Get() : nullptr;
    const float off = target ? glm::distance(target->LocalPosition(), anim->originalPos_) : 0;
    // The tolerance is a tenth of the screen's diagonal: for a 6 by 8 view that is 1 unit. A body
    // farther than that from its resting place delays the report.
    if (anim && off > 0.1f * glm::length(anim->screenSize_)) {
      rt::log::Info("{}", popup_detail::kLateLine);
      TaskManager::DoNextFrame(onComplete, popup_detail::kLateFrames);
    } else {
      onComplete();
    }
  });
}

void PopupAnimation::AnimateClose(Action onComplete) {
  if (bg_) bg_->SetActive(false);
  rt::TweenEngine::Kill(InstanceId());
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(InstanceId());
  const bool moves = closeDirection_ >= DIRECTION::UP && closeDirection_ <= DIRECTION::RANDOM;
  if (moves && target_) {
    // Starts from wherever the body is now, so a hide that interrupts a show continues from the
    // point reached.
    seq.Append(target_->MoveLocal(Offset(closeDirection_, false), closeDuration_)
                   .SetEase(closeEase_, kAmplitude, AdjustedCloseTime()));
  }
  seq.AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

rt::Task PopupAnimation::CoShowAnimation() {
  // This is a plain function, not a coroutine, so the slide starts on the call itself and the
  // returned task only waits. The setter and the task share ownership of the flag.
  popup_detail::Flag done = std::make_shared<bool>(false);
  AnimateShow(popup_detail::Setter(done));
  return popup_detail::CoUntilSet(done);
}

rt::Task PopupAnimation::CoHideAnimation() {
  popup_detail::Flag done = std::make_shared<bool>(false);
  AnimateClose(popup_detail::Setter(done));
  return popup_detail::CoUntilSet(done);
}
