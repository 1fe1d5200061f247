/*
 * Fades a button's text sprite, label and image in from transparent white to opaque white. Each
 * fade starts with a reset, which finishes tweens still running, so a repeated call starts over
 * instead of running two fades on one element. The touch area is switched off by the reset and is
 * not switched on again here.
 */
#include "play/clear_popup_button.h"

#include "runtime/core/color.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

#include <functional>

RT_DESCRIBE(ClearPopupButton, rt::Component) {
  d.Field("buttonCollider", &ClearPopupButton::buttonCollider);
  d.Field("buttonSprite", &ClearPopupButton::buttonSprite);
  d.Field("textSprite", &ClearPopupButton::textSprite);
  d.Field("label", &ClearPopupButton::label);
  d.Field("imageSprite", &ClearPopupButton::imageSprite);
  d.Message("ResetButton", &ClearPopupButton::ResetButton);
}

namespace {

// Each element's colour tween carries the element object's id, so that a reset can finish it.
void ForEachElement(const ClearPopupButton& b, const std::function<void(rt::Renderer&)>& fn) {
  // References that are not set are skipped; `buttonSprite` is not among the elements, so its
  // colour is left alone.
  if (rt::SpriteRenderer* s = b.textSprite.Get()) fn(*s);
  if (rt::Label* l = b.label.Get()) fn(*l);
  if (rt::SpriteRenderer* s = b.imageSprite.Get()) fn(*s);
}

}  // namespace

void ClearPopupButton::ResetButton() {
  // Completed before the colours are cleared, since a finishing tween would otherwise leave its
  // element opaque.
  ForEachElement(*this, [](rt::Renderer& r) { rt::TweenEngine::Complete(r.Obj().InstanceId()); });
  if (rt::BoxCollider* c = buttonCollider.Get()) c->SetEnabled(false);
  ForEachElement(*this, [](rt::Renderer& r) { r.SetColor(rt::Color::White().WithAlpha(0.0f)); });
}

void ClearPopupButton::FadeIn(float duration) {
  ResetButton();
  ForEachElement(*this, [duration](rt::Renderer& r) {
    // The tween may outlive its element, so both callbacks look the target up on each call.
    rt::Ref<rt::Renderer> target(&r);
    rt::tween::To([target] { return target.Get() ? target->GetColor() : rt::Color::White(); },
                  [target](const rt::Color& c) {
                    if (rt::Renderer* t = target.Get()) t->SetColor(c);
                  },
                  rt::Color::White(), duration, &r)
        .SetEase(rt::Ease::InQuad)
        .SetId(r.Obj().InstanceId());
  });
}
