/*
 * Builds the tweens that fade, spin, shake, scale and slide a scene object. The fades find one
 * renderer that owns the colour, tween that colour, and hook showing and hiding the object to the
 * tween's start and end. The recursive fades gather such single fades into a sequence identified
 * by the object's name. Callbacks that outlive the call hold rt::Ref handles and check them before
 * use, since the object may be gone by then.
 */
#include "app/tools/scene_object_ext2.h"

#include <cmath>
#include <string>

#include "app/debugger.h"
#include "runtime/core/ref.h"
#include "runtime/draw/renderer.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween_engine.h"

namespace KXCommon::SceneObjectExt2 {

namespace {

constexpr float kFullTurn = 360;
constexpr float kShakeAmplitude = 0.1f;
constexpr float kShakePeriod = 0.15f;
constexpr float kPopupStartScale = 2;

// The renderer whose colour a fade moves, or null when the object cannot be faded.
rt::Renderer* ColorOwner(rt::Object& go) {
  // The specific types are tried first because the general lookup at the end takes whichever
  // renderer it finds.
  if (auto* sprite = go.Get<rt::SpriteRenderer>()) return sprite;
  if (auto* label = go.Get<rt::Label>()) return label;
  return go.Get<rt::Renderer>();
}

// Shows the object when its fade starts.
rt::TweenCallback Activate(rt::Object& go) {
  rt::Ref<rt::Object> ref(&go);
  return [ref] {
    rt::Object* o = ref.Get();
    if (!o) return;
    // Undoes both ways in which Deactivate can hide an object: a disabled renderer and an inactive
    // object.
    if (auto* r = o->Get<rt::Renderer>()) r->SetEnabled(true);
    if (!o->ActiveSelf()) o->SetActive(true);
  };
}

// The end of a fade out: hide the object, or only its renderer.
void Deactivate(rt::Object& go, bool deActivate) {
  if (deActivate) {
    go.SetActive(false);
  } else if (auto* r = go.Get<rt::Renderer>()) {
    r->SetEnabled(false);
  } else {
    Kestrune::Diagnostics::Debugger::LogWarning("SceneObjectExt2.FadeOut - " + go.Name() +
                                                " has no renderer");
  }
}

rt::Tween ColorTween(rt::Renderer* owner, const rt::Color& end, float duration) {
  rt::Ref<rt::Renderer> ref(owner);
  // The full colour is tweened, not just its alpha, so a red, green or blue value set elsewhere
  // during the fade is overwritten. Once the renderer is gone, the getter answers a clear colour
  // and the setter does nothing.
  return rt::tween::To([ref] { return ref.Get() ? ref.Get()->GetColor() : rt::Color::Clear(); },
                       [ref](const rt::Color& c) {
                         if (auto* r = ref.Get()) r->SetColor(c);
                       },
                       end, duration, owner);
}

}  // namespace

rt::Tween Round(rt::Object& go, int count, float dur, bool clockwise) {
  go.CompleteTweens(false);
  // Two clockwise turns give -720 degrees.
  float angle = static_cast<float>(count) * kFullTurn * (clockwise ? -1.0f : 1.0f);
  rt::Tween t = go.RotateTo({0, 0, angle}, std::fabs(dur), true);
  t.SetEase(rt::Ease::Linear);
  // A dur of -2 makes each loop last 2 and passes -2 as the loop count; the cast drops any
  // fraction.
  if (dur < 0) t.SetLoops(static_cast<int>(dur));
  return t;
}

rt::Tween ShakeRot(rt::Object& go, float dur, float angle) {
  // The rotation at this moment becomes the resting pose of the shake, so an earlier shake has to
  // be finished first, or its tilted state would be kept.
  go.CompleteTweens(false);
  rt::Tween t = go.RotateTo({0, 0, angle}, dur, false);
  // From swaps the ends of the tween: the given angle becomes the start and the current rotation
  // the target.
  t.From().SetEase(rt::Ease::OutElastic, kShakeAmplitude, kShakePeriod);
  return t;
}

std::optional<rt::Tween> FadeIn(rt::Object& go, float duration, float targetAlpha, Callback onComplete) {
  rt::Renderer* owner = ColorOwner(go);
  if (!owner) return std::nullopt;
  // Only red, green and blue of this colour matter, as the alpha is replaced at both ends. A
  // second FadeIn on the same owner, as FadeInRecursively makes, therefore heads for the same
  // final colour.
  rt::Color c = owner->GetColor();
  owner->SetColor(c.WithAlpha(0));
  rt::Tween t = ColorTween(owner, c.WithAlpha(targetAlpha), duration);
  t.OnStart(Activate(go));
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}

std::optional<rt::Tween> FadeOut(rt::Object& go, float duration, bool deActivate, Callback onComplete) {
  go.CompleteTweens(false);
  rt::Renderer* owner = ColorOwner(go);
  if (!owner) return std::nullopt;
  rt::Tween t = ColorTween(owner, owner->GetColor().WithAlpha(0), duration);
  t.OnStart(Activate(go));
  rt::Ref<rt::Object> ref(&go);
  t.OnComplete([ref, deActivate, cb = std::move(onComplete)] {
    rt::Object* o = ref.Get();
    if (!o || o->IsDestroying()) return;
    // Hides first and calls back second, so the callback finds the object already hidden and may
    // show or destroy it; the object is not touched afterwards.
    Deactivate(*o, deActivate);
    if (cb) cb();
  });
  return t;
}

rt::Tween FadeInRecursively(rt::Object& go, float duration, float targetAlpha, Callback onComplete) {
  // Running sequences are matched by name, not by object, so two objects with the same name end
  // each other's recursive fades.
  rt::TweenEngine::Complete(go.Name(), false);
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(go.Name());
  if (onComplete) seq.OnComplete(std::move(onComplete));
  // Inserting at time 0 makes the fades run side by side, so the sequence lasts one duration
  // rather than their sum. An object without a renderer adds nothing here, but its children still
  // fade.
  if (auto t = FadeIn(go, duration, targetAlpha)) seq.Insert(0, *t);
  for (rt::Renderer* r : go.GetAllInChildren<rt::Renderer>(false))
    if (auto t = FadeIn(r->Obj(), duration, targetAlpha)) seq.Insert(0, *t);
  seq.Play();
  return seq;
}

rt::Tween FadeOutRecursively(rt::Object& go, float duration, bool deActivate, Callback onComplete) {
  rt::TweenEngine::Complete(go.Name(), false);
  rt::Tween seq = rt::tween::Sequence();
  seq.SetId(go.Name());
  rt::Ref<rt::Object> ref(&go);
  // The callback belongs to the sequence alone and is not passed to the single fades below, so it
  // runs once however many renderers there are.
  seq.OnComplete([ref, deActivate, cb = std::move(onComplete)] {
    rt::Object* o = ref.Get();
    if (!o || o->IsDestroying()) return;
    Deactivate(*o, deActivate);
    if (cb) cb();
  });
  if (auto t = FadeOut(go, duration, deActivate)) seq.Insert(0, *t);
  for (rt::Renderer* r : go.GetAllInChildren<rt::Renderer>(false))
    if (auto t = FadeOut(r->Obj(), duration, deActivate)) seq.Insert(0, *t);
  seq.Play();
  return seq;
}

rt::Tween PopupFadeIn(rt::Object& go, float dur) {
  FadeIn(go, dur, 1);
  go.CompleteTweens(false);
  rt::Tween t = go.ScaleTo(glm::vec3(kPopupStartScale), dur);
  // From makes the scale of 2 the starting value and the object's present scale the end.
  t.From();
  return t;
}

rt::Tween SlideLocal(rt::Object& go, const glm::vec3& offset, float dur, rt::Ease ease, float easeParam) {
  // Ending earlier slides first lets offsets add up from a settled position: two quick slides by 3
  // from x = 0 finish at 6.
  go.CompleteTweens(false);
  rt::Tween t = go.MoveLocal(offset, dur);
  // SetRelative makes the vector an offset; without it the object would move to that position, as
  // SlideLocalAbs does.
  t.SetRelative().SetEase(ease, easeParam);
  return t;
}

rt::Tween SlideLocalAbs(rt::Object& go, const glm::vec3& position, float dur, rt::Ease ease,
                        float easeParam) {
  go.CompleteTweens(false);
  rt::Tween t = go.MoveLocal(position, dur);
  t.SetEase(ease, easeParam);
  return t;
}

rt::Tween SlideX(rt::Object& go, float xPos, float dur, rt::Ease ease, float easeParam) {
  // The zeros leave y and z alone only because SlideLocal treats the vector as an offset.
  return SlideLocal(go, {xPos, 0, 0}, dur, ease, easeParam);
}

rt::Tween SlideY(rt::Object& go, float yPos, float dur, rt::Ease ease, float easeParam) {
  return SlideLocal(go, {0, yPos, 0}, dur, ease, easeParam);
}

}  // namespace KXCommon::SceneObjectExt2
