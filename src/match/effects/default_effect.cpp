#include "match/effects/default_effect.h"

#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/enum_names.h"
#include "match/effects/effect_manager.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween.h"

RT_DESCRIBE(DefaultEffect, KXRecycler) {
  d.Field("_effect", &DefaultEffect::_effect);
  d.Field("iconsprite", &DefaultEffect::iconsprite);
  d.Field("spriteRenderer", &DefaultEffect::spriteRenderer);
}

namespace {

/// Lending ids are shared by every effect so that one never repeats, whichever object it is on.
uint64_t nextLendingId = 0;

const char* ColorName(int32_t color) {
  static constexpr const char* kNames[] = {"red", "yellow", "green", "blue", "purple", "orange"};
  return color >= 0 && color < 6 ? kNames[color] : "red";
}

}  // namespace

void DefaultEffect::Reset() {
  lendingId_ = ++nextLendingId;
  KXRecycler::Reset();
}

void DefaultEffect::ShowEffect() {
  if (rt::ParticleSystem* ps = _effect.Get()) ps->Play();
}

void DefaultEffect::ChageTextureEffect(const std::string& spriteName) {
  if (rt::SpriteRenderer* icon = iconsprite.Get()) icon->SetSprite(spriteName);
}

void DefaultEffect::ShowLineEffect(LINE_EFFECT_TYPE size) {
  static constexpr glm::vec3 kBig{3, 1, 1};
  static constexpr glm::vec3 kSmall{1, 0.2f, 1};
  static constexpr glm::vec3 kNormal{1, 1, 1};
  rt::ParticleSystem* ps = _effect.Get();
  if (!ps) return;
  ps->Obj().SetLocalScale(size == LINE_EFFECT_TYPE::BIG     ? kBig
                          : size == LINE_EFFECT_TYPE::SMALL ? kSmall
                                                            : kNormal);
  ps->Play();
}

void DefaultEffect::ShowHammerEffect(glm::vec3 to) {
  static constexpr float kRaise = 2.0f, kZ = -50.0f, kSwingScale = 2.0f, kSwing = 0.8f, kStrikeAt = 1.0f,
                         kStrike = 0.1f, kHammerTurn = 30.0f;
  KXSoundHelper::Play("twotwo", false, 1);
  if (_effect) _effect->Obj().SetActive(false);
  rt::Object* hammer = Obj().Find("Hammer");
  if (hammer) {
    hammer->SetActive(true);
    hammer->SetLocalEuler({0, 0, 0});
  }
  rt::Tween seq = rt::tween::Sequence();
  seq.Insert(0, Obj().MoveTo({to.x, to.y + kRaise, kZ}, kSwing));
  seq.Insert(0, Obj().ScaleTo(kSwingScale, kSwing));
  seq.Insert(kStrikeAt, Obj().MoveTo({to.x, to.y, kZ}, kStrike));
  seq.Insert(kStrikeAt, Obj().ScaleTo(1.0f, kStrike));
  if (hammer) seq.Insert(kStrikeAt, hammer->RotateTo({0, 0, kHammerTurn}, kStrike));
  rt::Ref<rt::Object> hammerRef(hammer);
  rt::Ref<DefaultEffect> self(this);
  seq.OnComplete([hammerRef, self] {
    KXSoundHelper::Play("bounce", false, 1);
    if (rt::Object* h = hammerRef.Get()) h->SetActive(false);
    DefaultEffect* me = self.Get();
    if (!me || !me->_effect) return;
    me->_effect->Obj().SetActive(true);
    me->_effect->Play();
  });
}

void DefaultEffect::NewShowIngameLinePopEffect(Board& cell, glm::vec3 destination, float dimension,
                                               QRV_DIRECTION direction, float duration) {
  // The stick slides along the line; counting the picture and flying it to its goal icon are the
  // puzzle element's part, which it adds around this flight.
  static constexpr float kStickStep = 64.0f * 0.022f;
  (void)cell;
  (void)destination;
  float turn = -1;
  switch (direction) {
    case QRV_DIRECTION::UP:
      turn = 270;
      break;
    case QRV_DIRECTION::RIGHT:
      turn = 180;
      break;
    case QRV_DIRECTION::DOWN:
      turn = 90;
      break;
    case QRV_DIRECTION::LEFT:
      turn = 0;
      break;
    default:
      break;
  }
  if (turn >= 0) Obj().SetEuler({0, 0, turn});
  rt::SpriteRenderer* stick = spriteRenderer.Get();
  if (!stick) return;
  const glm::vec3 from = stick->Obj().LocalPosition();
  rt::Ref<rt::Object> self(&Obj());
  stick->Obj().MoveLocal({from.x - dimension * kStickStep, from.y, from.z}, duration).OnComplete([self] {
    if (rt::Object* o = self.Get()) o->SetActive(false);
  });
}

void DefaultEffect::PlayTwoTwoEffect(glm::vec3 position, int32_t color, const std::string& combinationName) {
  ShowEffect();
  const std::string colorName = ColorName(color);
  if (auto* animator = Obj().Get<rt::SpriteAnimator>()) {
    animator->Stop();
    animator->Play("fly_" + colorName);
  }
  if (auto* sprite = Obj().Get<rt::SpriteRenderer>()) sprite->SetSprite("twotwo_" + colorName);
  if (rt::Object* combo = Obj().Find("TwotwoCombination")) {
    const bool none = combinationName == "none" || combinationName == "twotwo_";
    combo->SetActive(!none);
    if (!none)
      if (auto* sprite = combo->Get<rt::SpriteRenderer>()) sprite->SetSprite(combinationName + colorName);
  }
  if (EffectManager::ins) EffectManager::ins->ShowSmokeEffect(position);
}
