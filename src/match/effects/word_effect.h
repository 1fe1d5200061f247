#pragma once
/// `WordEffect`: the pooled praise banner of the play screen ("WordEffect"). A word picture
/// bounces in, hangs, and flies off with its own sound, then the banner gives itself back. The
/// match engine borrows the same banner for the lollipop that opens bonus time: it shows the
/// lollipop for 2.7 s and then gives the banner back too, so that no banner stays lent.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "app/pool/kx_recycler.h"
#include "match/board/enum_names.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/tween/tween.h"

#define PEBBLO_WORD_TYPES(M) \
  M(GOOD, 0)                 \
  M(GREAT, 1)                \
  M(FANTASTIC, 2)            \
  M(PERFECT, 3)              \
  M(AWESOME, 4)              \
  M(CRAZY, 5)                \
  M(SHUFFLE, 6)              \
  M(BONUS, 7)
PEBBLO_ENUM(WORD_TYPE, PEBBLO_WORD_TYPES)

class WordEffect : public KXRecycler {
  RT_COMPONENT(WordEffect)
 public:
  /// The word pictures, which also name the word's sound ("compose_" + word), by `WORD_TYPE`.
  static constexpr std::array<const char*, 8> WORDS = {"good",    "great", "fantastic", "perfect",
                                                       "awesome", "crazy", "shuffling", "bonustime"};

  /// Activates the banner at its parent's origin with the word opaque, no skip and no lollipop.
  void Reset() override;
  /// Kills the running show without finishing it.
  void OnDisable() override;

  /// Shows `type` with its sound ("change_block" for SHUFFLE, else "compose_" + the word).
  void ShowWord(WORD_TYPE type);
  /// The show: the word grows in with a bounce (0.8 s), hangs, and at 1.3 s fades and rises over
  /// 0.1 s; then the banner gives itself back.
  void ShowEffect();
  /// Bonus time's opening: plays "bonus_time" and shows the lollipop for 2.7 s (a tap on the skip
  /// area only clears `isAvailableSkip`); then hides it and gives the banner back. The camera
  /// position is not used: the caller has placed the banner.
  rt::Task CoShowEffectLollipop(glm::vec3 campos);
  /// Waits 0.3 s, then gives the banner back.
  rt::Task CoHideLollipop();
  /// The skip area was tapped.
  void OnClickSkipArea();

  rt::Ref<rt::SpriteRenderer> image;
  rt::Ref<rt::Object> lollipop;
  WORD_TYPE wordType = WORD_TYPE::GOOD;
  bool isAvailableSkip = false;
  /// The running show; inactive when none.
  rt::Tween seq;
};
