/*
 * Runs small looping decorations as tasks started on enable and stopped on disable. The tasks only
 * pace the work: fades and turns are separate tweens, so stopping a glow means ending both. Each
 * wait matches the fade just started, which keeps two fades off the same colour.
 * BackShiningAnimation owns the glow cycle, and TreasureCircleAnimation joins it through the
 * OnGlow and OnDark hooks.
 */
#include "match/effects/decor_glows.h"

#include "app/debugger.h"
#include "match/effects/color_tween.h"
#include "match/effects/decor_tweens.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/services/random.h"
#include "runtime/tween/tween_engine.h"

RT_DESCRIBE(Bling, rt::Component) { d.Field("bling", &Bling::bling); }
RT_DESCRIBE(LoopChangeSprite, rt::Component) {
  d.Field("sprite", &LoopChangeSprite::sprite);
  d.Field("interval", &LoopChangeSprite::interval);
  d.Field("spriteName1", &LoopChangeSprite::spriteName1);
  d.Field("spriteName2", &LoopChangeSprite::spriteName2);
}
RT_DESCRIBE(BackShiningAnimation, rt::Component) { d.Field("circle", &BackShiningAnimation::circle); }
RT_DESCRIBE(TreasureCircleAnimation, BackShiningAnimation) {
  d.Field("image", &TreasureCircleAnimation::image);
}

namespace {

// White with no alpha, so a fade from here to the white glow changes the alpha alone.
constexpr rt::Color kClearWhite{1, 1, 1, 0};

}  // namespace

// Twinkle ------------------------------------------------------------------------------------------

void Bling::OnEnable() { StartTask(CoBling()); }

void Bling::OnDisable() {
  // ColorTo ties its tween to the renderer, so it is found by that target; stopping the task alone
  // would leave a fade running.
  if (rt::SpriteRenderer* s = bling.Get()) rt::TweenEngine::KillTarget(s);
  StopAllTasks();
}

rt::Task Bling::CoBling() {
  static constexpr float kLongestPause = 4.0f, kFade = 1.0f;
  static constexpr rt::Color kYellow{1, 1, 0, 1};
  if (rt::SpriteRenderer* s = bling.Get()) s->SetColor(kClearWhite);
  // Each twinkle draws its own first pause, so several enabled together do not flash in step.
  co_await rt::Seconds(rt::Random::Looks().Range(0.0f, kLongestPause));
  for (;;) {
    // Fetched again after every wait, because the renderer may have gone meanwhile; the loop then
    // keeps time without drawing.
    if (rt::SpriteRenderer* s = bling.Get()) {
      s->Obj().SetActive(true);
      s->Obj().SetLocalEuler({0, 0, 0});
      ColorTo(*s, kYellow, kFade);
    }
    co_await rt::Seconds(kFade);
    if (rt::SpriteRenderer* s = bling.Get()) ColorTo(*s, kClearWhite, kFade);
    co_await rt::Seconds(kFade);
    co_await rt::Seconds(rt::Random::Looks().Range(0.0f, kLongestPause));
  }
}

// Two-picture flip ---------------------------------------------------------------------------------

void LoopChangeSprite::OnEnable() {
  using Kestrune::Diagnostics::Debugger;
  Debugger::Assert(!spriteName1.empty(), "LoopChangeSprite spriteName is null " + Obj().Name());
  Debugger::Assert(!spriteName2.empty(), "LoopChangeSprite spriteName is null " + Obj().Name());
  StartTask(CoChangeSprite());
}

void LoopChangeSprite::OnDisable() { StopAllTasks(); }

rt::Task LoopChangeSprite::CoChangeSprite() {
  for (;;) {
    // The first flip comes without a wait. A sprite showing neither name gets spriteName1, while
    // one already showing spriteName1 changes to spriteName2 at once.
    if (rt::SpriteRenderer* s = sprite.Get())
      s->SetSprite(s->Sprite() == spriteName1 ? spriteName2 : spriteName1);
    co_await rt::Seconds(interval);
  }
}

// Glows --------------------------------------------------------------------------------------------

void BackShiningAnimation::OnEnable() { StartTask(CoDo()); }

void BackShiningAnimation::OnDisable() { StopGlow(); }

void BackShiningAnimation::StopGlow() {
  if (rt::SpriteRenderer* c = circle.Get()) {
    // Two kills are needed: the fade is tied to the renderer, the turn to its object.
    rt::TweenEngine::KillTarget(c);
    c->Obj().KillTweens();
  }
  StopAllTasks();
}

rt::Task BackShiningAnimation::CoDo() {
  static constexpr float kDark = 4.0f, kFade = 1.0f, kTurnTime = 2.0f, kQuarterTurn = 90.0f;
  static constexpr rt::Color kGlow{1, 1, 1, 0.65f};
  if (rt::SpriteRenderer* c = circle.Get()) c->SetColor(kClearWhite);
  // With these times the first glow starts at 4 s, peaks at 5 s and is gone at 6 s, and the next
  // starts at 10 s. The 2 s turn spans both fades.
  co_await rt::Seconds(kDark);
  for (;;) {
    // Called while the circle is still clear, so an override can show it without a visible jump.
    OnGlow();
    if (rt::SpriteRenderer* c = circle.Get()) {
      // Without this reset the second turn would start at 90 degrees, where it is meant to end,
      // and nothing would move.
      c->Obj().SetLocalEuler({0, 0, 0});
      ColorTo(*c, kGlow, kFade);
      c->Obj().RotateTo({0, 0, kQuarterTurn}, kTurnTime).SetEase(rt::Ease::Linear);
    }
    co_await rt::Seconds(kFade);
    if (rt::SpriteRenderer* c = circle.Get()) ColorTo(*c, kClearWhite, kFade);
    co_await rt::Seconds(kFade);
    OnDark();
    co_await rt::Seconds(kDark);
  }
}

void TreasureCircleAnimation::OnEnable() {
  // The circle and the wobble are put to rest before the base class starts the cycle, whose first
  // stretch is dark.
  if (rt::SpriteRenderer* c = circle.Get()) c->Obj().SetActive(false);
  if (PuddingAnimation* wobble = image.Get()) wobble->SetEnabled(false);
  BackShiningAnimation::OnEnable();
}

void TreasureCircleAnimation::OnDisable() {
  StopGlow();
  if (rt::SpriteRenderer* c = circle.Get()) c->Obj().SetActive(false);
}

void TreasureCircleAnimation::OnGlow() {
  // OnDark switched the wobble off, so enabling it here runs its OnEnable again and restarts it
  // for each glow.
  if (PuddingAnimation* wobble = image.Get()) wobble->SetEnabled(true);
  if (rt::SpriteRenderer* c = circle.Get()) c->Obj().SetActive(true);
}

void TreasureCircleAnimation::OnDark() {
  if (PuddingAnimation* wobble = image.Get()) wobble->SetEnabled(false);
}
