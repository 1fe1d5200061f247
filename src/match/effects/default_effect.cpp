/*
 * Plays one lent effect object: it moves, turns, tints and scales the object's children with
 * tweens and starts its particle system. Reset stamps each lending with a fresh number, and the
 * line pop later uses that number, through EffectLending, to hide and give back only its own
 * lending. The longer operations start a tween and finish in its completion callback, which may
 * run after the object, its children or the board cell's picture are gone. For that reason the
 * callbacks hold weak refs and copied rest positions. Pooled objects keep what the last run left
 * on them, so operations put children back or set them anew.
 */
#include "match/effects/default_effect.h"

#include <optional>

#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/enum_names.h"
#include "match/effects/effect_lending.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_views.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/play_hooks.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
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

// A colour outside 0 to 5 falls back to red, so the sprite and clip names built from it keep a
// colour suffix: 2 gives "green", 9 gives "red".
const char* ColorName(int32_t color) {
  static constexpr const char* kNames[] = {"red", "yellow", "green", "blue", "purple", "orange"};
  return color >= 0 && color < 6 ? kNames[color] : "red";
}

}  // namespace

void DefaultEffect::Reset() {
  // Incremented before use, so the first lending gets 1 and 0 stays the mark of an object that was
  // never lent. The number has to change here, on lending, because a delayed give-back compares it
  // with the one it recorded.
  lendingId_ = ++nextLendingId;
  KXRecycler::Reset();
}

void DefaultEffect::ShowEffect() {
  if (rt::ParticleSystem* ps = _effect.Get()) ps->Play();
}

void DefaultEffect::ChageTextureEffect(const std::string& spriteName) {
  if (rt::SpriteRenderer* icon = iconsprite.Get()) icon->SetSprite(spriteName);
}

void DefaultEffect::ChageSpriteRenderEffect(const std::string& spriteName) {
  if (rt::SpriteRenderer* picture = spriteRenderer.Get()) picture->SetSprite(spriteName);
}

void DefaultEffect::ShowLineEffect(LINE_EFFECT_TYPE size) {
  static constexpr glm::vec3 kBig{3, 1, 1};
  static constexpr glm::vec3 kSmall{1, 0.2f, 1};
  static constexpr glm::vec3 kNormal{1, 1, 1};
  rt::ParticleSystem* ps = _effect.Get();
  if (!ps) return;
  // The scale is set before playing and for every size, NORMAL included, because a pooled sweep
  // still carries the scale of its last use.
  ps->Obj().SetLocalScale(size == LINE_EFFECT_TYPE::BIG     ? kBig
                          : size == LINE_EFFECT_TYPE::SMALL ? kSmall
                                                            : kNormal);
  ps->Play();
}

// Timeline in seconds: from 0 to 0.8 the object rises to 2 above the target and doubles in size,
// hangs until 1.0, then drops, shrinks and tilts the hammer until 1.1. The burst starts only at
// that point, so a timer that gives the object back must run well past 1.1.
void DefaultEffect::ShowHammerEffect(glm::vec3 to) {
  static constexpr float kRaise = 2.0f, kZ = -50.0f, kSwingScale = 2.0f, kSwing = 0.8f, kStrikeAt = 1.0f,
                         kStrike = 0.1f, kHammerTurn = 30.0f;
  KXSoundHelper::Play("twotwo", false, 1);
  // The burst is switched off for the swing and back on when the hammer lands; otherwise particles
  // could show while it is still in the air.
  if (_effect) _effect->Obj().SetActive(false);
  rt::Object* hammer = Obj().Find("Hammer");
  if (hammer) {
    hammer->SetActive(true);
    // The last strike left the hammer turned by 30 degrees, so it is set upright before the new
    // swing.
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
    // The sound and the hiding of the hammer need no effect object, so they come before this
    // check; only the burst depends on it.
    if (!me || !me->_effect) return;
    me->_effect->Obj().SetActive(true);
    me->_effect->Play();
  });
}

namespace {

/// The pop's turn for a line direction, or none for a direction that keeps it.
std::optional<float> PopTurn(QRV_DIRECTION direction) {
  // The pop's stick slides towards its local left, so the turn aims it: 0 leaves it going left,
  // and a counterclockwise 90 carries left round to down.
  switch (direction) {
    case QRV_DIRECTION::UP:
      return 270.0f;
    case QRV_DIRECTION::RIGHT:
      return 180.0f;
    case QRV_DIRECTION::DOWN:
      return 90.0f;
    case QRV_DIRECTION::LEFT:
      return 0.0f;
    default:
      return std::nullopt;
  }
}

void CountPicture(Board& cell) {
  if (MissionCollectManager* goals = MissionCollectManager::ins()) goals->CollectPuzzle(cell);
}

/// The found picture's flight from where its line ended to the overlay's goal icon: mapped into the
/// overlay camera's space, it moves there and shrinks to half, then hides. Without a goal icon (no
/// play screen over the board) there is nowhere to fly, and the counted picture hides at once.
void FlyPictureToGoal(rt::Object& picture) {
  static constexpr float kFlightZ = -67.0f, kFlightSeconds = 0.6f, kEndScale = 0.5f;
  const MatchHooks& hooks = MatchHooks::Instance();
  // Both hooks are optional. An unset goalIconPosition counts as no goal, while an unset
  // boardToOverlay means the picture's own position is used unmapped.
  const std::optional<glm::vec3> goal = hooks.goalIconPosition ? hooks.goalIconPosition() : std::nullopt;
  if (!goal) {
    picture.SetActive(false);
    return;
  }
  const glm::vec3 at = hooks.boardToOverlay ? hooks.boardToOverlay(picture.Position()) : picture.Position();
  picture.SetPosition({at.x, at.y, kFlightZ});
  rt::Tween flight = rt::tween::Sequence();
  flight.Insert(0, picture.MoveTo({goal->x, goal->y, kFlightZ}, kFlightSeconds));
  // The end scale is relative to the present one: a picture at 0.8 shrinks to 0.4.
  flight.Insert(0, picture.ScaleTo(picture.LocalScale() * kEndScale, kFlightSeconds));
  rt::Ref<rt::Object> ref(&picture);
  flight.OnComplete([ref] {
    if (rt::Object* p = ref.Get()) p->SetActive(false);
  });
  flight.SetTarget(&picture).Play();
}

}  // namespace

void DefaultEffect::NewShowIngameLinePopEffect(Board& cell, glm::vec3 destination, float dimension,
                                               QRV_DIRECTION direction, float duration) {
  // Local distance the stick covers per cell: 64 × 0.022 = 1.408, so a dimension of 5 slides it
  // 7.04.
  static constexpr float kStickStep = 64.0f * 0.022f;
  rt::log::Info("DesPos before:({}, {}, {})", destination.x, destination.y, destination.z);
  // Counted before anything is animated, so the goal advances even when the pop has no stick to
  // slide.
  CountPicture(cell);
  // The turn is absolute, so a pop lent again does not add it to the turn left by its last use.
  if (std::optional<float> turn = PopTurn(direction)) Obj().SetEuler({0, 0, *turn});
  rt::SpriteRenderer* stick = spriteRenderer.Get();
  if (!stick) return;
  const glm::vec3 rest = stick->Obj().LocalPosition();
  rt::log::Info("Director ;{}Rot :{}", Name(direction), Obj().Euler().z);
  // The lending, the picture and the stick's rest are recorded now, because the callback runs
  // after the slide, when the cell may hold something else and the pop may belong to another
  // caller. The cell itself is not captured.
  const EffectLending lending = EffectLending::Of(&Obj());
  rt::Ref<rt::Object> stickRef(&stick->Obj());
  rt::Ref<rt::Object> picture = cell.PuzzleView();
  stick->Obj()
      .MoveLocal({rest.x - dimension * kStickStep, rest.y, rest.z}, duration)
      .OnComplete([lending, stickRef, picture, rest, destination] {
        if (rt::Object* pic = picture.Get()) {
          const glm::vec3 at = stickRef ? stickRef->LocalPosition() : rest;
          rt::log::Info("DesPos after:({}, {}, {})stickPos :({}, {}, {})Name :{}", destination.x,
                        destination.y, destination.z, at.x, at.y, at.z, pic->Name());
          pic->SetActive(true);
          pic->SetPosition(destination);
        }
        // The stick goes back where it stood, and the pop is given back once hidden, so that the
        // next lending starts whole and no pop stays lent for the rest of the level.
        if (rt::Object* s = stickRef.Get()) s->SetLocalPosition(rest);
        // StillLent also proves that the object is alive, which is what allows the dereference on
        // the next line. The null home leaves the pop under its present parent.
        if (lending.StillLent()) {
          lending.object->SetActive(false);
          lending.GiveBack(nullptr);
        }
        // A picture destroyed during the slide skips only the found pop and the flight; by this
        // point the stick is back and the pop returned.
        rt::Object* pic = picture.Get();
        if (!pic) return;
        if (auto* found = pic->Get<Puzzle>()) found->MissionTopActionRot();
        FlyPictureToGoal(*pic);
      });
}

void DefaultEffect::ShowIngameLinePopEffect(Board& cell, float dimension, QRV_DIRECTION direction,
                                            float duration) {
  // Here the step has no factor of 64 and runs along local y: a dimension of 5 moves the stick
  // 0.11 down.
  static constexpr float kStickStep = 0.022f;
  if (std::optional<float> turn = PopTurn(direction)) Obj().SetEuler({0, 0, *turn});
  CountPicture(cell);
  rt::SpriteRenderer* stick = spriteRenderer.Get();
  if (!stick) return;
  const glm::vec3 rest = stick->Obj().LocalPosition();
  rt::Ref<rt::Object> stickRef(&stick->Obj());
  rt::Ref<rt::Object> picture = cell.PuzzleView();
  stick->Obj()
      .MoveLocal({rest.x, rest.y - dimension * kStickStep, rest.z}, duration)
      .OnComplete([stickRef, picture, rest] {
        rt::Object* s = stickRef.Get();
        if (!s) return;
        if (rt::Object* pic = picture.Get()) {
          pic->SetActive(true);
          // The picture takes the stick's world position, so this must come before the stick is
          // put back to its rest.
          pic->SetPosition(s->Position());
        }
        s->SetLocalPosition(rest);
      });
}

namespace {

constexpr float kStrokeWidth = 60.0f;

// Null both when the child is missing and when it has no sprite renderer, so callers need one
// check for the two cases.
rt::SpriteRenderer* Part(rt::Object& root, const char* name) {
  rt::Object* o = root.Find(name);
  return o ? o->Get<rt::SpriteRenderer>() : nullptr;
}

// Fades to transparent white, so a tinted sprite would also drift towards white. The renderer is
// left at alpha 0, and the stroke's reset has to restore it before the next use. Getter and setter
// check the ref, since the renderer may be destroyed during the fade.
rt::Tween FadeOut(rt::SpriteRenderer& r, float seconds) {
  rt::Ref<rt::SpriteRenderer> ref(&r);
  return rt::tween::To([ref] { return ref ? ref->GetColor() : rt::Color::White(); },
                       [ref](const rt::Color& c) {
                         if (ref) ref->SetColor(c);
                       },
                       rt::Color{1, 1, 1, 0}, seconds, &r);
}

}  // namespace

void DefaultEffect::ResetIngameLineBreakItem() {
  for (const char* name : {"Left", "Center", "Right", "HoneyStick"})
    if (rt::SpriteRenderer* r = Part(Obj(), name)) r->SetColor(rt::Color::White());
  if (rt::SpriteRenderer* centre = Part(Obj(), "Center")) centre->SetSize({kStrokeWidth, 0});
}

void DefaultEffect::ShowIngameLineBreakItemEffect(float dimension, bool isHorizontal, float duration) {
  static constexpr float kStep = 0.0205f;
  // The previous stroke ended with its parts transparent and the centre at full length, so without
  // this reset a reused one would play unseen.
  ResetIngameLineBreakItem();
  Obj().SetLocalEuler({0, 0, isHorizontal ? 90.0f : 0.0f});
  rt::SpriteRenderer* stick = Part(Obj(), "HoneyStick");
  rt::SpriteRenderer* right = Part(Obj(), "Right");
  rt::SpriteRenderer* centre = Part(Obj(), "Center");
  if (stick) stick->SetSprite(isHorizontal ? "img_spreaderbrush" : "img_spreaderstick");
  rt::Tween seq = rt::tween::Sequence();
  const float half = duration * 0.5f;
  glm::vec3 rightRest{0.0f}, stickRest{0.0f};
  if (right) {
    rightRest = right->Obj().LocalPosition();
    // Stick and right end share this one target, x and z included, so they arrive together. A
    // dimension of 9 gives 9 × 0.0205 = 0.1845 down.
    const glm::vec3 to{rightRest.x, rightRest.y - dimension * kStep, rightRest.z};
    seq.Insert(0, right->Obj().MoveLocal(to, duration));
    if (stick) {
      stickRest = stick->Obj().LocalPosition();
      seq.Insert(0, stick->Obj().MoveLocal(to, duration));
    }
  }
  if (centre) {
    rt::Ref<rt::SpriteRenderer> ref(centre);
    // The centre grows through its sprite size rather than its scale, from the 60 × 0 set by the
    // reset to 60 × dimension.
    seq.Insert(0, rt::tween::To([ref] { return ref ? ref->Size() : glm::vec2(0.0f); },
                                [ref](const glm::vec2& v) {
                                  if (ref) ref->SetSize(v);
                                },
                                glm::vec2{kStrokeWidth, dimension}, duration, centre));
  }
  // The fade takes a whole duration from half way, so the stroke lingers after it is drawn.
  for (rt::SpriteRenderer* r : {Part(Obj(), "Left"), centre, right, stick})
    if (r) seq.Insert(half, FadeOut(*r, duration));
  rt::Ref<rt::Object> stickRef(stick ? &stick->Obj() : nullptr), rightRef(right ? &right->Obj() : nullptr);
  // Runs at one and a half durations, when the last fade ends: with a duration of 0.4 the movement
  // stops at 0.4 and the fade runs from 0.2 to 0.6. The parts are invisible by then, so their jump
  // back does not show.
  seq.OnComplete([stickRef, rightRef, stickRest, rightRest] {
    if (rt::Object* s = stickRef.Get()) s->SetLocalPosition(stickRest);
    if (rt::Object* r = rightRef.Get()) r->SetLocalPosition(rightRest);
  });
}

void DefaultEffect::PlayTwoTwoEffect(glm::vec3 position, int32_t color, const std::string& ComboImgName) {
  ShowEffect();
  const std::string colorName = ColorName(color);
  if (auto* animator = Obj().Get<rt::SpriteAnimator>()) {
    // Stopped first so that the clip for the new colour does not follow on from one still playing
    // from the last lending.
    animator->Stop();
    animator->Play("fly_" + colorName);
  }
  if (auto* sprite = Obj().Get<rt::SpriteRenderer>()) sprite->SetSprite("twotwo_" + colorName);
  if (rt::Object* combo = Obj().Find("TwotwoCombination")) {
    // The name is a prefix completed with the colour. "twotwo_" alone would yield the very sprite
    // the piece already shows, so it counts as no combination.
    const bool none = ComboImgName == "none" || ComboImgName == "twotwo_";
    combo->SetActive(!none);
    if (!none)
      if (auto* sprite = combo->Get<rt::SpriteRenderer>()) sprite->SetSprite(ComboImgName + colorName);
  }
  if (EffectManager::ins) EffectManager::ins->ShowSmokeEffect(position);
}
