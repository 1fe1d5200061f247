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
  /// Sets the picture's sprite (a found picture's pop); nothing without a picture.
  void ChageSpriteRenderEffect(const std::string& spriteName);
  /// The hammer swing from the effect's place to `to`.
  void ShowHammerEffect(glm::vec3 to);
  /// Scales the sweep: BIG (3, 1, 1), SMALL (1, 0.2, 1), anything else (1, 1, 1); then plays it.
  void ShowLineEffect(LINE_EFFECT_TYPE size);
  /// The picture line power's pop ("PuzzlePopLine"): counts the cell's picture for the goals,
  /// turns to `direction` (UP 270, RIGHT 180, DOWN 90, LEFT 0 degrees; any other keeps the turn),
  /// and slides its stick `dimension` cells along over `duration`. Then it shows the picture at
  /// `destination`, puts the stick back where it was, hides itself and gives itself back to the
  /// pool (unless it was given back or lent again meanwhile), plays the picture's found pop
  /// (`Puzzle::MissionTopActionRot`) and flies the picture into the overlay (`MatchHooks`
  /// `boardToOverlay`) to the goal icon (`goalIconPosition`) at z -67, shrinking it to half over
  /// 0.6 s, and hides it there. Without a goal icon the picture hides at once. Without a stick it
  /// stops after turning and stays lent.
  void NewShowIngameLinePopEffect(Board& cell, glm::vec3 destination, float dimension,
                                  QRV_DIRECTION direction, float duration);
  /// The older pop without the flight: counts the picture, turns as above, slides the stick
  /// `dimension` × 0.022 down over `duration`, then shows the picture where the stick stands and
  /// puts the stick back.
  void ShowIngameLinePopEffect(Board& cell, float dimension, QRV_DIRECTION direction, float duration);
  /// The brush stroke: turned a quarter when `isHorizontal`, the stick ("HoneyStick") and the
  /// right end of the stroke ("Right") travel `dimension` × 0.0205 down while the centre
  /// ("Center") grows to `dimension` long; from half way all of them fade out over a whole
  /// `duration`; then the stick and the right end go back. Children it lacks are passed over.
  void ShowIngameLineBreakItemEffect(float dimension, bool isHorizontal, float duration);
  /// The stroke and stick opaque white again, the centre 60 × 0.
  void ResetIngameLineBreakItem();
  /// The 2 x 2 piece's flying sprite in `color`, with its combination's sprite unless that is
  /// "none" or "twotwo_", and a puff of smoke at `position`.
  void PlayTwoTwoEffect(glm::vec3 position, int32_t color, const std::string& ComboImgName);

  /// The effect's main particle system; every player starts it.
  rt::Ref<rt::ParticleSystem> _effect;
  /// The icon `ChageTextureEffect` swaps, when the template has one.
  rt::Ref<rt::SpriteRenderer> iconsprite;
  /// A picture of the template that some players move or swap, when it has one.
  rt::Ref<rt::SpriteRenderer> spriteRenderer;

 private:
  uint64_t lendingId_ = 0;
};
