#pragma once
/// `DefaultEffect`: the component on every pooled effect template; the effect manager lends the
/// object, places it and starts it through one of these operations.
///
/// Each lending gets a new `LendingId` (the pool calls `Reset` when it lends), so whoever means to
/// give the object back later can tell whether it is still the lending they were handed: effects
/// sit on pooled views and wait up to 600 s, and by then the object may have been given back by
/// someone else and lent again.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "app/pool/kx_recycler.h"
#include "match/board/board_fwd.h"
#include "match/board/directions.h"
#include "match/effects/effect_types.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/ref.h"
#include "runtime/draw/sprite_renderer.h"

class DefaultEffect : public KXRecycler {
  RT_COMPONENT(DefaultEffect)
 public:
  /// Marks a new lending, then activates the object.
  void Reset() override;
  /// Which lending this is; 0 before the first. Never repeats within a run.
  uint64_t LendingId() const { return lendingId_; }

  /// Plays the effect's particle system; nothing when the template has none.
  void ShowEffect();
  /// Sets the icon's sprite (the bomb blast's colour); nothing without an icon.
  void ChageTextureEffect(const std::string& spriteName);
  /// The hammer swing from the effect's place to `to`.
  void ShowHammerEffect(glm::vec3 to);
  /// Scales the sweep: BIG (3, 1, 1), SMALL (1, 0.2, 1), anything else (1, 1, 1); then plays it.
  void ShowLineEffect(LINE_EFFECT_TYPE size);
  /// The puzzle line power's pop: turns to `direction`, slides its stick `dimension` cells along
  /// over `duration` and hides itself at the end. Counting the picture for the goals and flying it
  /// to its goal icon are not done here yet: the puzzle element adds them.
  void NewShowIngameLinePopEffect(Board& cell, glm::vec3 destination, float dimension,
                                  QRV_DIRECTION direction, float duration);
  /// The 2 x 2 piece's flying sprite in `color`, with its combination's sprite unless that is
  /// "none" or "twotwo_", and a puff of smoke at `position`.
  void PlayTwoTwoEffect(glm::vec3 position, int32_t color, const std::string& combinationName);

  /// The effect's main particle system; every player starts it.
  rt::Ref<rt::ParticleSystem> _effect;
  /// The icon `ChageTextureEffect` swaps, when the template has one.
  rt::Ref<rt::SpriteRenderer> iconsprite;
  /// A picture of the template that some players move or swap, when it has one.
  rt::Ref<rt::SpriteRenderer> spriteRenderer;

 private:
  uint64_t lendingId_ = 0;
};
