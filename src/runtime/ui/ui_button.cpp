/*
 * Keeps a button's graphic, sound and scale in step with whether it is interactable and pressed.
 * The setters here store a value and then call Apply, as do enabling and look changes, so the
 * state is worked out in one place. Awake prepares for this by settling which renderer is the
 * graphic and, for the sprite transition, which sprite is the normal one.
 */
#include "runtime/ui/ui_button.h"

#include "runtime/audio/audio_source.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/renderer.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"

namespace rt {
namespace {

const EnumCodec<ButtonTransition>& TransitionCodec() {
  static const EnumCodec<ButtonTransition> codec({{ButtonTransition::None, "None"},
                                                  {ButtonTransition::Color, "Color"},
                                                  {ButtonTransition::Sprite, "Sprite"}});
  return codec;
}

}  // namespace

RT_DESCRIBE(UiButton, UiItem) {
  d.Field("transition", &UiButton::transition_, TransitionCodec());
  d.Field("graphic", &UiButton::graphic_);
  d.Field("pressSound", &UiButton::pressSound_);
  d.Field("normalColor", &UiButton::normalColor_);
  d.Field("pressedColor", &UiButton::pressedColor_);
  d.Field("disabledColor", &UiButton::disabledColor_);
  d.Field("normalSprite", &UiButton::normalSprite_);
  d.Field("pressedSprite", &UiButton::pressedSprite_);
  d.Field("disabledSprite", &UiButton::disabledSprite_);
  d.Field("pressedScale", &UiButton::pressedScale_);
}

void UiButton::SetTransition(ButtonTransition t) {
  transition_ = t;
  Apply();
}

void UiButton::SetGraphic(Renderer* graphic) {
  graphic_ = graphic;
  Apply();
}

const Color& UiButton::StateColor(ButtonState s) const {
  switch (s) {
    case ButtonState::Pressed:
      return pressedColor_;
    case ButtonState::Disabled:
      return disabledColor_;
    case ButtonState::Normal:
      break;
  }
  return normalColor_;
}

void UiButton::SetStateColor(ButtonState s, const Color& c) {
  (s == ButtonState::Pressed    ? pressedColor_
   : s == ButtonState::Disabled ? disabledColor_
                                : normalColor_) = c;
  Apply();
}

const std::string& UiButton::StateSprite(ButtonState s) const {
  const std::string& own = s == ButtonState::Pressed    ? pressedSprite_
                           : s == ButtonState::Disabled ? disabledSprite_
                                                        : normalSprite_;
  // With "a" as the normal sprite and no pressed one, Pressed gives "a". The result is empty only
  // when the normal name is empty too, and Apply then leaves the graphic's sprite alone.
  return own.empty() ? normalSprite_ : own;
}

void UiButton::SetStateSprite(ButtonState s, std::string name) {
  (s == ButtonState::Pressed    ? pressedSprite_
   : s == ButtonState::Disabled ? disabledSprite_
                                : normalSprite_) = std::move(name);
  Apply();
}

void UiButton::Awake() {
  // A graphic that was already set wins over the lookup.
  if (graphic_.Empty()) graphic_ = Obj().Get<Renderer>();
  if (transition_ != ButtonTransition::Sprite) return;
  auto* sprite = dynamic_cast<SpriteRenderer*>(graphic_.Get());
  if (!sprite) {
    log::Error("{}: the sprite transition needs a sprite renderer as its graphic", Describe());
    return;
  }
  // Read before Apply can show another state's sprite, so the graphic's own sprite becomes the
  // normal look.
  if (normalSprite_.empty()) normalSprite_ = sprite->Sprite();
  // Empty names are skipped because they mean the fallback. An unknown name is logged but stays
  // set.
  for (const std::string* name : {&normalSprite_, &pressedSprite_, &disabledSprite_})
    if (!name->empty() && !Sprites::Find(*name))
      log::Error("sprite {} is unknown, set on {}", *name, Describe());
}

void UiButton::OnEnable() { Apply(); }

void UiButton::OnLookChanged() { Apply(); }

void UiButton::Apply() {
  ButtonState old = state_;
  // Disabled outranks Pressed, so a held button that stops being interactable leaves Pressed and
  // gets its scale back below.
  state_ = !Interactable() ? ButtonState::Disabled : IsPressed() ? ButtonState::Pressed : ButtonState::Normal;
  // The look is applied even when the state is unchanged; the setters rely on this to show a new
  // colour or sprite at once.
  if (transition_ == ButtonTransition::Color)
    if (Renderer* g = graphic_.Get()) g->SetColor(StateColor(state_));
  if (transition_ == ButtonTransition::Sprite)
    if (auto* g = dynamic_cast<SpriteRenderer*>(graphic_.Get());
        g && !StateSprite(state_).empty() && g->Sprite() != StateSprite(state_))
      g->SetSprite(StateSprite(state_));
  // What follows runs once per change, so repeated calls during one press neither replay the sound
  // nor multiply the scale again.
  if (state_ == old) return;
  if (state_ == ButtonState::Pressed && !pressSound_.empty())
    if (auto* source = Obj().Get<AudioSource>(); source && source->SetClip(pressSound_)) source->Play();
  if (pressedScale_ != 1) {
    if (state_ == ButtonState::Pressed) {
      // The scale is saved at the press and written back on leaving Pressed, not divided out: 2
      // with a factor of 0.9 becomes 1.8, then exactly 2 again.
      restScale_ = Obj().LocalScale();
      Obj().SetLocalScale(restScale_ * pressedScale_);
    } else if (old == ButtonState::Pressed) {
      Obj().SetLocalScale(restScale_);
    }
  }
  // The new state is already stored, so a handler that calls a setter re-enters Apply and, if the
  // state still holds, stops at the early return.
  onStateChanged.Raise(*this, state_);
}

}  // namespace rt
