/*
 * Describes the fields that both popup animations inherit, so that a scene file can set the body,
 * background, durations and eases; the eases are read by name through EaseCodec.
 */
#include "app/popup/popup_animation_base.h"

#include "app/popup/popup_direction.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(PopupAnimationBase, rt::Component) {
  d.Field("target", &PopupAnimationBase::target_);
  d.Field("bg", &PopupAnimationBase::bg_);
  d.Field("showDuration", &PopupAnimationBase::showDuration_);
  d.Field("closeDuration", &PopupAnimationBase::closeDuration_);
  d.Field("showEase", &PopupAnimationBase::showEase_, EaseCodec());
  d.Field("closeEase", &PopupAnimationBase::closeEase_, EaseCodec());
}
