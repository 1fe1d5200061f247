#pragma once
/// `Boss`: the boss of a boss level, reached through `Boss::Current()` (null when no boss object is
/// enabled). It turns every change of the boss's health into a mood (entry, angry, death), an
/// animation and score, and tells the boss step of the turn loop when an entry or angry action is
/// due. It shows one of seven animated forms (`BossForm`) above the boss's cells. `BossProgress` is
/// its health bar in the goal display. All three follow `QRVRelay::OnChangeBossHealth`.
///
/// The pool owns the boss and form views; `Current()` is a plain pointer that the boss sets when it
/// is enabled and clears when it is disabled or given back. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/pool/kx_recycler.h"
#include "match/board/board_fwd.h"
#include "match/board/enum_names.h"
#include "match/elements/boss/boss_type.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Animator;
class Object;
}  // namespace rt

/// One animated form of a boss: a normal form has six animators in the order of `animatorNames`,
/// the treasure form eight (attack, damage, chest damage, die, chest of the death, open, idle,
/// chest idle). A new request stops the wait of the last one, so at most one wait runs.
class BossForm : public KXRecycler {
  RT_COMPONENT(BossForm)
 public:
  static constexpr std::array<const char*, 6> animatorNames{"attack", "damage", "die",
                                                            "finish", "idle",   "blackout"};
  static constexpr std::array<const char*, 5> treasureBossAnimatorNames{"attack", "damage", "die", "open",
                                                                        "idle"};
  /// The objects that carry the animators, in the order above.
  std::vector<rt::Ref<rt::Object>> animators;
  rt::Ref<rt::Object> dieEffect;

  /// The treasure form's clips for TREASURE, the normal form's for every other type.
  void ShowAnimation(BOSS_TYPE type, const std::string& clipName);
  /// Plays a clip of `animatorNames`: "attack" and "damage" return to "idle", "die" goes on to
  /// "finish" and then destroys the boss, "blackout" stays until the next request. A name outside
  /// the list asserts "Boss ShowBossAnimation clipName is null - " + the name and plays nothing.
  void ShowBossAnimation(const std::string& clipName);
  /// The treasure form's clips: "die" goes on to "open" and then destroys the boss. A name outside
  /// `treasureBossAnimatorNames` asserts "Boss ShowTreasureBossAnimation clipName is null - ".
  void ShowTreasureBossAnimation(const std::string& clipName);
  /// The animator's object is shown and its clip has not yet reached its end (normalised time 1).
  static bool AnimatorIsPlaying(const rt::Object* animatorObject);
  /// The clip that the animator at `index` plays now, or empty.
  std::string PlayingClip(size_t index) const;

  void Release() override;

 private:
  rt::Object* ObjectAt(size_t index) const;
  rt::Animator* AnimatorAt(size_t index) const;
  void StopAll();
  void Play(size_t index, const std::string& clip);
  rt::Task CoWaitBossAnimation(size_t animator, std::string nextClipName);
  rt::Task CoWaitTreasureBossAnimation(size_t animator, std::string nextClipName);
  rt::TaskHandle wait_;
};

class Boss : public KXRecycler {
  RT_COMPONENT(Boss)
 public:
#define PEBBLO_BOSS_STATES(M) \
  M(WAIT, 0)                  \
  M(START, 1)                 \
  M(START_IDLE, 2)            \
  M(ANGRY, 3)                 \
  M(ANGRY_IDLE, 4)            \
  M(DEAD, 5)
  PEBBLO_NESTED_ENUM(STATE, PEBBLO_BOSS_STATES)
#undef PEBBLO_BOSS_STATES

  /// The boss of the running level, or null.
  static Boss* Current();
  /// The form on show (a pooled child), and a dust effect restarted on every counted health change.
  rt::Ref<rt::Object> bossForm;
  rt::Ref<rt::Object> dust;
  /// Its `BOSS_TYPE` as a number (1, the treasure boss, shortens the wait before bonus time).
  int32_t type = 0;
  /// `GameManager::Moves()` when the boss last threw; 0 after a reset and at game ready.
  int32_t PrevAttackMove = 0;

  STATE State() const { return state_; }
  /// A new state is stored and handled on the current boss: START queues the entry action and
  /// becomes START_IDLE, ANGRY queues the angry action and becomes ANGRY_IDLE, DEAD plays "die".
  void SetState(STATE state);
  /// Each tests the state of `Current()`, not of the object asked; false without a boss.
  static bool IsStartMode();
  static bool IsStartIdleMode();
  static bool IsAngryMode();
  static bool IsAngryIdleMode();
  /// The current boss is dead (true without one, so that nothing acts on an absent boss).
  bool Dead() const;

  /// For BOSS_TYPE 1 to 7 replaces the form by its pooled form at (0, -0.2, 0), unit scale; any other
  /// type asserts "Boss.SetForm Type is error. type : " + the type's name, is stored, and the old
  /// form stays.
  void SetForm(BOSS_TYPE type);
  /// The form template of a type 1 to 7 ("TreasureBoss", "GreenBoss", ...), else empty.
  static std::string FormTemplate(BOSS_TYPE type);
  void ShowAnimation(const std::string& clipName);
  void SetActiveBossForm(bool isActive);
  /// Hides and re-shows the dust, which restarts its effect.
  void ShowDust();
  /// The entrance: the form drops in from above, then a shock wave about the boss's root cell.
  rt::Task CoAnimateAppearBoss(Callback callback);
  /// The death animation has ended: the boss step takes the boss off the board.
  void Destroy();
  /// Clears `Current()` and gives the boss back to the pool.
  void Recycle();
  /// The pool's reset: state WAIT, `PrevAttackMove` 0.
  void Reset() override;
  /// Given back: its form goes back to the pool with it.
  void Release() override;

  void OnGameReady();
  void OnChangeBossHealth(int32_t health, int32_t matchColor);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  STATE state_ = STATE::WAIT;
  rt::Event<>::Subscription gameReady_;
  rt::Event<int32_t, int32_t>::Subscription healthChange_;
};

/// The boss's health bar on the "Progress" child of the goal display's boss slot: the full bar is
/// `maxX` wide, one health point `blockSize`; a mark covers the angry part and a shade the lost part.
class BossProgress : public rt::Component {
  RT_COMPONENT(BossProgress)
 public:
  rt::Ref<rt::Object> progressFgMask, progressMask, particle;
  std::vector<rt::Ref<rt::Object>> bars;
  float maxX = 4.09f;
  float blockSize = 0.0f;
  int32_t bossHealth = 0;
  /// The particles' colour by colour index; the last for a hit without colour.
  static constexpr std::array<std::array<int, 3>, 7> colors{{{245, 63, 86},
                                                             {204, 201, 51},
                                                             {121, 245, 131},
                                                             {55, 186, 255},
                                                             {215, 0, 219},
                                                             {240, 127, 16},
                                                             {251, 255, 0}}};

  /// Lays the bar out for the current level. Fewer dividers than full health - 1 asserts
  /// "BossHealth > progressBar : " + the level's global index and lays out those there are.
  void SetProgress();
  void OnChangeBossHealth(int32_t health, int32_t matchColor);
  void DisableParticle();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Sizes a mask of width `width` whose left edge stays at `left` of the bar.
  void SizeMask(rt::Object* mask, float left, float width) const;
  rt::Event<int32_t, int32_t>::Subscription healthChange_;
  rt::TaskHandle hide_;
};
