// The boss's animated forms: which animator plays which clip, and what follows when it ends.
#include <algorithm>

#include "app/debugger.h"
#include "match/elements/boss/boss.h"
#include "runtime/anim/animator.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// The normal form's animators.
constexpr size_t kAttack = 0, kDamage = 1, kDie = 2, kFinish = 3, kIdle = 4, kBlackout = 5;
// The treasure form's animators.
constexpr size_t kTAttack = 0, kTDamage = 1, kTChestDamage = 2, kTDie = 3, kTChestDie = 4, kTOpen = 5,
                 kTIdle = 6, kTChestIdle = 7;

// The comparison is by text, since `clip` is a std::string, so equal names match wherever their
// characters are stored.
template <size_t N>
bool Listed(const std::array<const char*, N>& names, const std::string& clip) {
  return std::ranges::any_of(names, [&](const char* n) { return clip == n; });
}

}  // namespace

RT_DESCRIBE(BossForm, KXRecycler) {
  // The order of this list matters: the index constants above pick slots by position, and the two
  // forms read the same slot differently. Slot 2 is the death animator of the normal form but the
  // chest's damage animator of the treasure form.
  d.Field("animators", &BossForm::animators);
  d.Field("dieEffect", &BossForm::dieEffect);
}

// An index past the end of the list gives null like an unset slot, so a form with fewer animators
// skips those clips.
rt::Object* BossForm::ObjectAt(size_t index) const {
  return index < animators.size() ? animators[index].Get() : nullptr;
}

rt::Animator* BossForm::AnimatorAt(size_t index) const {
  rt::Object* o = ObjectAt(index);
  return o ? o->Get<rt::Animator>() : nullptr;
}

bool BossForm::AnimatorIsPlaying(const rt::Object* animatorObject) {
  const rt::Animator* a = animatorObject ? animatorObject->Get<rt::Animator>() : nullptr;
  // An animator that is missing, stopped or hidden counts as ended, so the waits below go on
  // instead of polling it without end.
  if (!a || !animatorObject->ActiveInHierarchy() || !a->IsPlaying()) return false;
  // The clip's time against its length: the clip has ended once that reaches 1.
  const std::optional<float> length = a->StateLength(a->CurrentState());
  // An unknown or zero length also counts as ended, and testing it first keeps the division valid.
  // At 0.5 s of a 2 s clip the ratio is 0.25 and the clip still plays.
  return length && *length > 0.0f && a->Time() / *length < 1.0f;
}

std::string BossForm::PlayingClip(size_t index) const {
  rt::Animator* a = AnimatorAt(index);
  // This asks for the object's own flag and not the hierarchy's, so a form posed while its parent
  // is hidden still reports its clip.
  if (!a || !ObjectAt(index)->ActiveSelf()) return {};
  return a->CurrentState();
}

void BossForm::StopAll() {
  for (size_t i = 0; i < animators.size(); ++i) {
    if (rt::Animator* a = AnimatorAt(i)) a->Stop();
    if (rt::Object* o = animators[i].Get()) o->SetActive(false);
  }
  // The pending wait must go together with the animators. Otherwise the follow-up of the old clip,
  // such as the return to idle, would later start over the new one.
  if (wait_.IsRunning()) wait_.Stop();
  wait_ = {};
}

void BossForm::Play(size_t index, const std::string& clip) {
  rt::Object* o = ObjectAt(index);
  if (!o) return;
  // StopAll has switched the objects off, so the object is switched on again before its clip
  // starts.
  o->SetActive(true);
  if (rt::Animator* a = o->Get<rt::Animator>()) a->Play(clip);
}

void BossForm::Release() {
  // The wait is stopped before the base class takes over, so no follow-up clip or `Destroy` comes
  // from a form already given back.
  StopAll();
  KXRecycler::Release();
}

void BossForm::ShowAnimation(BOSS_TYPE type, const std::string& clipName) {
  if (type == BOSS_TYPE::TREASURE)
    ShowTreasureBossAnimation(clipName);
  else
    ShowBossAnimation(clipName);
}

void BossForm::ShowBossAnimation(const std::string& clipName) {
  const bool known = Listed(animatorNames, clipName);
  Debugger::Assert(known, "Boss ShowBossAnimation clipName is null - " + clipName);
  StopAll();
  if (rt::Object* e = dieEffect.Get()) e->SetActive(false);
  // An unknown name returns only after StopAll, so it leaves the form with no animator showing.
  if (!known) return;
  if (!Obj().ActiveInHierarchy()) {
    // A form not on show (before its entrance) waits for nothing: it takes the pose the clip
    // would end in, so that it stands there when it is shown. A death is shown at once, since
    // the boss leaves the board only when its clips have ended.
    if (clipName == "die") {
      Obj().SetActive(true);
      // Switching on this object does not switch on its parents. If one of them is off, the death
      // neither plays nor waits.
      if (!Obj().ActiveInHierarchy()) return;
    } else {
      Play(clipName == "blackout" ? kBlackout : kIdle, clipName == "blackout" ? clipName : "idle");
      return;
    }
  }
  if (clipName == "attack") {
    Play(kAttack, clipName);
    // Keeping the task in `wait_` is what lets the next StopAll cancel it.
    wait_ = StartTask(CoWaitBossAnimation(kAttack, "idle"));
  } else if (clipName == "damage") {
    Play(kDamage, clipName);
    wait_ = StartTask(CoWaitBossAnimation(kDamage, "idle"));
  } else if (clipName == "blackout") {
    if (rt::Object* e = dieEffect.Get()) e->SetActive(true);
    Play(kBlackout, clipName);
  } else if (clipName == "die") {
    if (rt::Object* e = dieEffect.Get()) e->SetActive(true);
    Play(kDie, clipName);
    wait_ = StartTask(CoWaitBossAnimation(kDie, "finish"));
  } else if (clipName == "idle") {
    Play(kIdle, clipName);
  }
}

// The next clip's name is taken by value because the coroutine outlives the call that started it.
// For a death the chain is "die", then dust and "finish", then the boss's `Destroy`.
rt::Task BossForm::CoWaitBossAnimation(size_t animator, std::string nextClipName) {
  co_await rt::NextFrame{};
  while (AnimatorIsPlaying(ObjectAt(animator))) co_await rt::NextFrame{};
  if (rt::Object* o = ObjectAt(animator)) o->SetActive(false);
  if (rt::Object* e = dieEffect.Get()) e->SetActive(false);
  if (nextClipName == "idle") {
    Play(kIdle, "idle");
    co_return;
  }
  if (nextClipName != "finish") co_return;
  if (Boss* boss = Boss::Current()) boss->ShowDust();
  Play(kFinish, "finish");
  co_await rt::NextFrame{};
  while (AnimatorIsPlaying(ObjectAt(kFinish))) co_await rt::NextFrame{};
  // The boss is looked up afresh after the wait, since frames have passed since the dust was
  // shown.
  if (Boss* boss = Boss::Current()) boss->Destroy();
}

void BossForm::ShowTreasureBossAnimation(const std::string& clipName) {
  const bool known = Listed(treasureBossAnimatorNames, clipName);
  Debugger::Assert(known, "Boss ShowTreasureBossAnimation clipName is null - " + clipName);
  StopAll();
  if (!known) return;
  if (!Obj().ActiveInHierarchy()) {
    if (clipName == "die") {
      Obj().SetActive(true);
      if (!Obj().ActiveInHierarchy()) return;
    } else {
      Play(kTIdle, "idle");
      Play(kTChestIdle, "chest");
      return;
    }
  }
  if (clipName == "attack") {
    Play(kTAttack, "attack");
    wait_ = StartTask(CoWaitTreasureBossAnimation(kTAttack, "idle"));
  } else if (clipName == "damage") {
    Play(kTDamage, "damage");
    // The chest's two names are built differently: damage gives "chest_damage", while death gives
    // "die_chest" below.
    Play(kTChestDamage, "chest_" + clipName);
    // Only the boss's own animator is timed. The chest's clip runs beside it and is switched off
    // when the boss's clip ends.
    wait_ = StartTask(CoWaitTreasureBossAnimation(kTDamage, "idle"));
  } else if (clipName == "die") {
    Play(kTDie, "die");
    Play(kTChestDie, clipName + "_chest");
    wait_ = StartTask(CoWaitTreasureBossAnimation(kTDie, "open"));
  } else if (clipName == "idle") {
    Play(kTIdle, "idle");
    Play(kTChestIdle, "chest");
  }
}

rt::Task BossForm::CoWaitTreasureBossAnimation(size_t animator, std::string nextClipName) {
  co_await rt::NextFrame{};
  while (AnimatorIsPlaying(ObjectAt(animator))) co_await rt::NextFrame{};
  // The loop repeats the animator part of StopAll without calling it, because StopAll would also
  // stop `wait_`, the task this code runs in.
  for (size_t i = 0; i < animators.size(); ++i) {
    if (rt::Animator* a = AnimatorAt(i)) a->Stop();
    if (rt::Object* o = animators[i].Get()) o->SetActive(false);
  }
  if (nextClipName == "idle") {
    Play(kTIdle, "idle");
    Play(kTChestIdle, "chest");
    co_return;
  }
  if (nextClipName != "open") co_return;
  Play(kTOpen, "open");
  co_await rt::NextFrame{};
  while (AnimatorIsPlaying(ObjectAt(kTOpen))) co_await rt::NextFrame{};
  if (Boss* boss = Boss::Current()) boss->Destroy();
}
