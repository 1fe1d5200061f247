/*
 * Turns button events into scale springs or tints. PressTweenBase subscribes to the UI item's
 * events on enable and hands them to ButtonDown and ButtonUp, where SquashTween and
 * JellyButtonTween complete a running tween before starting the next. UButton instead derives
 * hover calls from pointer events for UButtonScale, and ColorButton sets colours with no tween.
 * Resting scales and the original colour are read at start-up, so the objects must have their
 * normal look by then.
 */
#include "app/widgets/button_tweens.h"

#include <glm/geometric.hpp>

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/services/random.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween_engine.h"
#include "runtime/ui/ui_item.h"

namespace {

// Both SquashTween and JellyButtonTween pass these to OutElastic, so a change here alters both
// springs.
constexpr float kSpringAmplitude = 1.2f;
constexpr float kSpringPeriod = 0.15f;

const rt::EnumCodec<JellyButtonTween::TWEEN_MODE>& ModeCodec() {
  static const rt::EnumCodec<JellyButtonTween::TWEEN_MODE> codec(
      {{JellyButtonTween::TWEEN_MODE::FENCY, "FENCY"}, {JellyButtonTween::TWEEN_MODE::CHILD, "CHILD"}});
  return codec;
}

}  // namespace

// ---- The shared base -----------------------------------------------------------------------------

RT_DESCRIBE(PressTweenBase, rt::Component) {
  d.Field("uiItem", &PressTweenBase::uiItem_);
  d.Field("tweenDuration", &PressTweenBase::tweenDuration_);
  d.Field("useOnReleaseInsteadOfOnUp", &PressTweenBase::useOnReleaseInsteadOfOnUp_);
}

rt::UiItem* PressTweenBase::Item() const { return uiItem_.Get(); }

void PressTweenBase::OnEnable() {
  rt::UiItem* item = Item();
  if (!item) return;
  rt::Ref<PressTweenBase> self(this);
  down_ = item->onDown.Subscribe([self](rt::UiItem&) {
    if (auto* s = self.Get()) s->ButtonDown();
  });
  // The flag is read here only, so a change to it takes effect at the next OnEnable.
  auto& end = useOnReleaseInsteadOfOnUp_ ? item->onRelease : item->onUp;
  up_ = end.Subscribe([self](rt::UiItem&) {
    if (auto* s = self.Get()) s->ButtonUp();
  });
}

void PressTweenBase::OnDisable() {
  down_.Reset();
  up_.Reset();
}

// ---- ButtonTween and HNButtonTween -------------------------------------------------------------

RT_DESCRIBE(SquashTween, PressTweenBase) { d.Field("onDownScale", &SquashTween::onDownScale_); }
RT_DESCRIBE(ButtonTween, SquashTween) {}
RT_DESCRIBE(HNButtonTween, SquashTween) { d.Field("target", &HNButtonTween::target_); }

// Immediate() is virtual: HNButtonTween remembers the scale of its target, ButtonTween that of its
// own object.
void SquashTween::Awake() { onUpScale_ = Immediate()->LocalScale(); }

void HNButtonTween::Awake() {
  if (!target_) target_ = &Obj();
  SquashTween::Awake();
}

rt::Object* ButtonTween::Tweened() {
  rt::UiItem* item = Item();
  return item ? &item->Obj() : nullptr;
}

void SquashTween::OnEnable() {
  PressTweenBase::OnEnable();
  // The last disable may have come in the middle of a press, so enabling starts again from the
  // resting scale with no tween counted as running.
  internalTweenInProgress_ = false;
  Immediate()->SetLocalScale(onUpScale_);
}

void SquashTween::ButtonDown() {
  // Starts the squash from the resting scale. With no duration Press sets the pressed scale at
  // once, so this step is skipped.
  if (tweenDuration_ > 0) Immediate()->SetLocalScale(onUpScale_);
  // onDownScale_ is an absolute scale here: an object resting at 2 goes to 0.9, not 1.8. In
  // JellyButtonTween it is a factor.
  Press(onDownScale_);
}

void SquashTween::ButtonUp() { Press(onUpScale_); }

void SquashTween::Press(const glm::vec3& to) {
  if (tweenDuration_ <= 0) {
    Immediate()->SetLocalScale(to);
    return;
  }
  // TweenButton takes its goal from this field, so it is set first.
  tweenTargetScale_ = to;
  if (internalTweenInProgress_) rt::TweenEngine::Complete(Obj().Name());
  TweenButton();
  // Completing the old tween can run OnCompleteTween, which clears the flag, so the flag is raised
  // after that.
  internalTweenInProgress_ = true;
}

void SquashTween::TweenButton() {
  rt::Object* scaled = Tweened();
  if (!scaled) return;
  rt::Ref<SquashTween> self(this);
  scaled->ScaleTo(tweenTargetScale_, tweenDuration_)
      .SetId(Obj().Name())
      .SetEase(rt::Ease::OutElastic, kSpringAmplitude, kSpringPeriod)
      .OnComplete([self] {
        if (auto* s = self.Get()) s->OnCompleteTween();
      });
}

// ---- JellyButtonTween ----------------------------------------------------------------------------

RT_DESCRIBE(JellyButtonTween, PressTweenBase) {
  d.Field("target", &JellyButtonTween::target_);
  d.Field("onDownScale", &JellyButtonTween::onDownScale_);
  d.Field("mode", &JellyButtonTween::mode_, ModeCodec());
}

void JellyButtonTween::Awake() { InitData(); }

// CHILD scales the target object, FENCY the sprite on this object. If that one is missing, the up
// scale keeps its value, at first 1. A call during a press would record the squashed scale as the
// resting one.
void JellyButtonTween::InitData() {
  if (mode_ == TWEEN_MODE::CHILD) {
    if (rt::Object* t = target_.Get()) targetUpScale_ = t->LocalScale();
  } else if (mode_ == TWEEN_MODE::FENCY) {
    targetSprite_ = Obj().Get<rt::SpriteRenderer>();
    if (auto* s = targetSprite_.Get()) targetUpScale_ = s->SpriteScale();
  }
}

glm::vec3 JellyButtonTween::Current() const {
  if (mode_ == TWEEN_MODE::CHILD && target_) return target_->LocalScale();
  if (mode_ == TWEEN_MODE::FENCY && targetSprite_) return targetSprite_->SpriteScale();
  return targetUpScale_;
}

void JellyButtonTween::Apply(const glm::vec3& scale) {
  if (mode_ == TWEEN_MODE::CHILD) {
    if (rt::Object* t = target_.Get()) t->SetLocalScale(scale);
  } else if (mode_ == TWEEN_MODE::FENCY) {
    if (auto* s = targetSprite_.Get()) s->SetSpriteScale(scale);
  }
}

void JellyButtonTween::SetUpScale() { Apply(targetUpScale_); }
// A resting scale of 2 with the factor 0.9 gives 1.8.
void JellyButtonTween::SetDownScale() { Apply(targetUpScale_ * onDownScale_); }

void JellyButtonTween::OnEnable() {
  PressTweenBase::OnEnable();
  isInternalTweenInProgress_ = false;
  SetUpScale();  // isTweeningUp is left as it was
}

void JellyButtonTween::ButtonDown() {
  if (tweenDuration_ <= 0) {
    SetDownScale();
    return;
  }
  TweenButton(false);
  isInternalTweenInProgress_ = true;
}

void JellyButtonTween::ButtonUp() {
  if (tweenDuration_ <= 0) {
    SetUpScale();
    return;
  }
  TweenButton(true);
  isInternalTweenInProgress_ = true;
}

void JellyButtonTween::TweenButton(bool isForUp) {
  // isTweeningUp_ starts true, so an up event before any press starts no tween, and a repeat in
  // the same direction leaves the running tween alone.
  if (isTweeningUp_ == isForUp) return;
  std::string id = std::string(TWEEN_KEY) + Obj().Name();
  // Otherwise the old and the new tween would both write the scale through Apply.
  if (isInternalTweenInProgress_) rt::TweenEngine::Complete(id);
  isTweeningUp_ = isForUp;
  glm::vec3 to = isForUp ? targetUpScale_ : targetUpScale_ * onDownScale_;
  rt::Ref<JellyButtonTween> self(this);
  // Reading through Current and writing through Apply lets one tween serve both modes, since FENCY
  // scales a sprite and not an object.
  rt::tween::To([self] { return self ? self->Current() : glm::vec3(1.0f); },
                [self](const glm::vec3& v) {
                  if (auto* s = self.Get()) s->Apply(v);
                },
                to, tweenDuration_, this)
      .SetId(id)
      .SetEase(rt::Ease::OutElastic, kSpringAmplitude, kSpringPeriod)
      .OnComplete([self] {
        if (auto* s = self.Get()) s->OnCompleteTween();
      });
}

// ---- UButton and UButtonScale --------------------------------------------------------------------

RT_DESCRIBE(UButton, rt::Component) {}

void UButton::OnPointerEnter(const rt::PointerEventData&) {
  isIn_ = true;
  // Holds when a pressed pointer comes back. Down, exit, enter, up thus gives over, out, over,
  // out, and hovering without a press shows nothing.
  if (isDown_) OnHoverOver();
}

void UButton::OnPointerDown(const rt::PointerEventData&) {
  isIn_ = true;  // a press lands on the button, so the pointer is over it
  isDown_ = true;
  OnHoverOver();
}

void UButton::OnPointerUp(const rt::PointerEventData&) {
  isDown_ = false;
  // If the pointer has already left, OnPointerExit has made this call.
  if (isIn_) OnHoverOut();
}

void UButton::OnPointerExit(const rt::PointerEventData&) {
  isIn_ = false;
  if (isDown_) OnHoverOut();
}

RT_DESCRIBE(UButtonScale, UButton) {
  d.Field("hoverScale", &UButtonScale::hoverScale_);
  d.Field("tweenDuration", &UButtonScale::tweenDuration_);
}

void UButtonScale::Initialize() { orgScale_ = Obj().LocalScale(); }

void UButtonScale::TweenTo(const glm::vec3& scale) {
  if (tweener_.IsPlaying()) tweener_.Kill();
  // Cleared before the distance test, so an early return leaves no tween recorded.
  tweener_ = {};
  glm::vec3 d = Obj().LocalScale() - scale;
  // The distance is squared, so the limit is about 0.00001 in scale. From 1 to 1.1 on three axes
  // it is 0.03, which does tween.
  if (glm::dot(d, d) < 1e-10f) return;
  rt::Ref<UButtonScale> self(this);
  tweener_ = Obj().ScaleTo(scale, tweenDuration_).OnComplete([self] {
    if (auto* s = self.Get()) s->tweener_ = {};
  });
}

void UButtonScale::OnDisable() {
  if (tweener_.IsPlaying()) tweener_.Kill();
  tweener_ = {};
  // Set in one step, so a button disabled while grown does not come back at that size.
  Obj().SetLocalScale(orgScale_);
}

// ---- ColorButton ---------------------------------------------------------------------------------

const rt::Color ColorButton::colors[6] = {
    {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 235.0f / 255, 4.0f / 255, 1},
};

RT_DESCRIBE(ColorButton, rt::Component) {
  d.Field("button", &ColorButton::button_);
  d.Field("targetObject", &ColorButton::targetObject_);
  d.Field("upColorOriginal", &ColorButton::upColorOriginal_);
  d.Field("downColor", &ColorButton::downColor_);
  d.Field("upColor", &ColorButton::upColor_);
  d.Field("randomColor", &ColorButton::randomColor_);
}

void ColorButton::Awake() {
  if (rt::UiItem* b = button_.Get()) {
    rt::Ref<ColorButton> self(this);
    down_ = b->onDown.Subscribe([self](rt::UiItem&) {
      if (auto* s = self.Get()) s->OnMsgButtonDown();
    });
    up_ = b->onUp.Subscribe([self](rt::UiItem&) {
      if (auto* s = self.Get()) s->OnMsgButtonUp();
    });
  }
  if (rt::Object* t = targetObject_.Get()) {
    sprite_ = t->Get<rt::SpriteRenderer>();
    textMesh_ = t->Get<rt::Label>();
  }
  // Gives DownColor() a palette colour before the first press. The range is tied to the six
  // entries of colors.
  if (randomColor_) downColor_ = colors[rt::Random::Looks().Range(0, 6)];
}

// Must run before the first tint, or the tint is taken for the original; Start calls it once Awake
// has found the visuals. With neither visual present the colour stays white.
void ColorButton::SetOriginalColor() {
  // The last present visual, in this order, gives the colour.
  if (auto* s = sprite_.Get()) originalColor_ = s->GetColor();
  if (auto* l = textMesh_.Get()) originalColor_ = l->GetColor();
}

void ColorButton::OnMsgButtonDown() {
  if (randomColor_) downColor_ = colors[rt::Random::Looks().Range(0, 6)];
  ChangeColor(downColor_);
}

void ColorButton::OnMsgButtonUp() { ChangeColor(upColorOriginal_ ? originalColor_ : upColor_); }

void ColorButton::ChangeColor(const rt::Color& c) {
  if (auto* s = sprite_.Get()) s->SetColor(c);
  if (auto* l = textMesh_.Get()) l->SetColor(c);
}
