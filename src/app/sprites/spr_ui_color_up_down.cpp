/*
 * Tweens the colours of a target's sprites and labels between a normal and a pressed state.
 * `SetColor` settles the target and records each part with its normal colour; it runs at the start
 * and again on a theme change. Press and release then share `TweenParts`, which reads those
 * records, so parts added later take no part until the next collection. The event subscriptions
 * last from enabling to disabling.
 */
#include "app/sprites/spr_ui_color_up_down.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

RT_DESCRIBE(SprUIColorUpDown, rt::Component) {
  d.Field("target", &SprUIColorUpDown::target_);
  d.Field("buttonSprite", &SprUIColorUpDown::buttonSprite_);
  d.Field("isChildTween", &SprUIColorUpDown::isChildTween_);
  d.Field("tweenDuration", &SprUIColorUpDown::tweenDuration_);
  d.Field("upColor", &SprUIColorUpDown::upColor_);
  d.Field("downColor", &SprUIColorUpDown::downColor_);
  d.Message("OnChangeTheme", &SprUIColorUpDown::OnChangeTheme);
}

namespace {

/// The parts of `T` on `target`, or on it and all its descendants (inactive ones too).
template <class T>
std::vector<T*> Parts(rt::Object& target, bool withChildren) {
  return withChildren ? target.GetAllInChildren<T>(true) : target.GetAll<T>();
}

}  // namespace

void SprUIColorUpDown::Start() { SetColor(false); }

void SprUIColorUpDown::OnEnable() {
  item_ = Obj().Get<rt::UiItem>();
  rt::UiItem* item = item_.Get();
  if (!item) return;
  downListener_ = item->onDown.Subscribe(this, [this](rt::UiItem& i) { OnDown(i); });
  upListener_ = item->onUp.Subscribe(this, [this](rt::UiItem& i) { OnUp(i); });
}

void SprUIColorUpDown::OnDisable() {
  if (rt::UiItem* item = item_.Get()) {
    item->onDown.Unsubscribe(downListener_);
    item->onUp.Unsubscribe(upListener_);
  }
  item_ = nullptr;
}

void SprUIColorUpDown::OnChangeTheme() { SetColor(true); }

void SprUIColorUpDown::SetColor(bool isChangeTheme) {
  // A set button sprite overrides the target on every collection; this object is only the fallback
  // when both are empty.
  if (rt::SpriteRenderer* s = buttonSprite_.Get()) target_ = &s->Obj();
  if (target_.Empty()) target_ = &Obj();
  rt::Object& target = *target_.Get();
  sprSprites_.clear();
  sprTextMeshs_.clear();
  // A part on the target itself takes the button's colours; one below keeps its own.
  auto upFor = [&](rt::Renderer& part) {
    // A part below the target records the colour it shows at this moment, while one on the target
    // records `upColor_` whatever it shows. Only a theme change also writes that colour at once;
    // at the start the part keeps its look until the first tween.
    if (&part.Obj() != &target) return part.GetColor();
    if (isChangeTheme) part.SetColor(upColor_);
    return upColor_;
  };
  for (rt::SpriteRenderer* s : Parts<rt::SpriteRenderer>(target, isChildTween_))
    sprSprites_.push_back({s, upFor(*s)});
  // White is only a filler for a label without a gradient; its bottom colour is not tweened as
  // long as it has none.
  for (rt::Label* l : Parts<rt::Label>(target, isChildTween_))
    sprTextMeshs_.push_back({l, upFor(*l), l->Gradient() ? l->BottomColor() : rt::Color::White()});
}

void SprUIColorUpDown::OnDown(rt::UiItem&) { TweenParts(true); }

void SprUIColorUpDown::OnUp(rt::UiItem&) { TweenParts(false); }

void SprUIColorUpDown::TweenParts(bool down) {
  rt::Object* target = target_.Get();
  auto tweenPart = [&](rt::Renderer* part, const rt::Color& up) {
    if (!part) return;
    // Stops what still runs on this part, so that a quick release doesn't compete with the press
    // tween over the same colour.
    rt::TweenEngine::KillTarget(part);
    // The target's own parts go to the plain down colour; those below are tinted by it, so they
    // keep their differences while pressed.
    rt::Color end = !down ? up : &part->Obj() == target ? downColor_ : downColor_ * up;
    rt::tween::To([part] { return part->GetColor(); }, [part](const rt::Color& c) { part->SetColor(c); }, end,
                  tweenDuration_, part);
  };
  for (const SprColorSprite& e : sprSprites_) tweenPart(e.sprite.Get(), e.upColor);
  for (const SprColorTextMesh& e : sprTextMeshs_) {
    rt::Label* label = e.textMesh.Get();
    tweenPart(label, e.upColor);
    if (!label || !label->Gradient()) continue;
    rt::Color foot = down ? downColor_ * e.upBottomColor : e.upBottomColor;
    // Started after `tweenPart`, whose kill goes by the same label and would otherwise end this
    // tween too.
    rt::tween::To([label] { return label->BottomColor(); },
                  [label](const rt::Color& c) { label->SetBottomColor(c); }, foot, tweenDuration_, label);
  }
}
