/*
 * Animates an object's own position, rotation or scale. TweenAnim plays one configured tween from
 * Start, Candy bounces its object up from nothing at each enable, and PuddingAnimation stretches x
 * and y in separate tweens so that y can lag behind. The wobble relies on Awake saving the resting
 * scale before any tween changes it, since Reset and the closing tween return to that value.
 */
#include "match/effects/decor_tweens.h"

#include "app/popup/popup_direction.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace {

const rt::EnumCodec<TweenAnim::TweenType> kTweenTypeCodec({{TweenAnim::TweenType::Position, "Position"},
                                                           {TweenAnim::TweenType::Rotation, "Rotation"},
                                                           {TweenAnim::TweenType::Scale, "Scale"}});

}  // namespace

RT_DESCRIBE(TweenAnim, rt::Component) {
  d.Field("delay", &TweenAnim::delay);
  d.Field("duration", &TweenAnim::duration);
  d.Field("tweenType", &TweenAnim::tweenType, kTweenTypeCodec);
  d.Field("ease", &TweenAnim::ease, EaseCodec());
  d.Field("targetValue", &TweenAnim::targetValue);
  d.Field("isLoop", &TweenAnim::isLoop);
}

RT_DESCRIBE(Candy, rt::Component) {}

RT_DESCRIBE(PuddingAnimation, rt::Component) {
  d.Field("targetScale", &PuddingAnimation::targetScale);
  d.Field("duration", &PuddingAnimation::duration);
  d.Field("playOnce", &PuddingAnimation::playOnce);
  d.Field("yDelay", &PuddingAnimation::yDelay);
  d.Field("ease", &PuddingAnimation::ease, EaseCodec());
}

void TweenAnim::Start() {
  rt::Tween t;
  switch (tweenType) {
    case TweenType::Position:
      t = Obj().MoveLocal(targetValue, duration);
      break;
    case TweenType::Rotation:
      t = Obj().RotateTo(targetValue, duration);
      break;
    case TweenType::Scale:
      t = Obj().ScaleTo(targetValue, duration);
      break;
  }
  t.SetDelay(delay).SetEase(ease);
  // A count of -1 repeats without end.
  if (isLoop) t.SetLoops(-1);
}

void Candy::OnEnable() {
  static constexpr float kPop = 0.5f;
  // An unfinished pop would go on writing the scale and fight the new one.
  tweener.Kill();
  Obj().SetLocalScale({0, 0, 0});
  tweener = Obj().ScaleTo({1, 1, 1}, kPop).SetEase(rt::Ease::OutBounce);
}

void Candy::OnDisable() {
  tweener.Kill();
  tweener = {};
}

void PuddingAnimation::Do(rt::Object& target) {
  // Adding the component enables it, and its OnEnable calls Do again, which then finds it and
  // starts the task. Starting it after Add as well would run two wobbles.
  auto* wobble = target.Get<PuddingAnimation>();
  if (!wobble)
    wobble = target.Add<PuddingAnimation>();  // its own enabling starts it
  else if (target.ActiveInHierarchy())
    wobble->StartTask(wobble->coAnimate());
}

void PuddingAnimation::Awake() { originalScale = Obj().LocalScale(); }

void PuddingAnimation::OnEnable() { Do(Obj()); }

void PuddingAnimation::OnDisable() { Reset(); }

void PuddingAnimation::Reset() {
  // Tasks stop first, since one still waiting out yDelay would start its y tween after the reset.
  // The scale is set last, when no tween is left to overwrite it.
  StopAllTasks();
  Obj().KillTweens();
  Obj().SetLocalScale(originalScale);
}

rt::Tween PuddingAnimation::TweenScaleToOriginal() { return Obj().ScaleTo(originalScale, duration * 0.5f); }

rt::Task PuddingAnimation::coAnimate() {
  // Half the duration goes out and half comes back.
  const float half = duration * 0.5f;
  // Ends every tween on the object, not only those of an earlier wobble.
  Obj().KillTweens();
  rt::Tween x = Obj().ScaleX(targetScale.x, half).SetEase(ease);
  if (!playOnce) x.SetLoops(-1, rt::LoopType::Yoyo);
  co_await rt::Seconds(yDelay);
  rt::Tween y = Obj().ScaleY(targetScale.y, half).SetEase(ease);
  if (playOnce) {
    rt::Ref<PuddingAnimation> self(this);
    // With no negative yDelay, y finishes last, so its end starts the return of both axes. With a
    // duration of 0.4 and a yDelay of 0.1, x arrives at 0.2 s, y at 0.3 s, and both are back at
    // 0.5 s.
    y.OnComplete([self] {
      if (PuddingAnimation* me = self.Get()) me->TweenScaleToOriginal();
    });
  } else {
    y.SetLoops(-1, rt::LoopType::Yoyo);
  }
}
