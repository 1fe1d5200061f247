#pragma once
/// `BreakerPiece`: what the line, X and bomb kinds have in common as kinds, beside their powers.
///
/// A piece of each is made by a match shape and greeted with a making sound, which also lifts the
/// kind's one-destroy silence (`doNotShowEffect`); destroyed, it counts a use for the daily quests
/// and scores its `destroyScore` plus the under layer's points; its cell waits `effectTime` after
/// the destroy. Swapped into a 2 x 2 piece, it is destroyed without firing and the 2 x 2 piece is
/// sent off carrying its power. The kinds differ in the sound, whether it is heard outside play,
/// and the quest counter, which each gives its base when it is made. Main thread only.
#include <cstdint>

#include "match/pieces/piece_definition.h"
#include "match/pieces/special_power_flags.h"
#include "match/pieces/twotwo_piece.h"

class LocalDailyQuestMgr;

class BreakerPiece : public PieceDefinition, public SpecialPowerFlags {
 public:
  /// Plays the making sound (only in play, when the kind says so); clears `doNotShowEffect`.
  void OnPieceCreate(GamePiece& gp) override;
  /// Counts the use for the daily quests; answers `destroyScore` plus the under layer's points.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Shows nothing; answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

 protected:
  /// How a kind of the family greets its pieces and which daily-quest counter its uses raise.
  struct Traits {
    const char* makeSound;
    bool soundOnlyInPlay;
    int LocalDailyQuestMgr::* questCount;
  };
  explicit BreakerPiece(Traits traits) : traits_(traits) {}

  /// Destroys `gp` (this kind's piece) without its power, then hits `other`, a 2 x 2 piece, which
  /// flies off carrying `carried`.
  void HandToTwotwo(GamePiece& gp, GamePiece& other, TwotwoPiece::Combination_type carried);

 private:
  Traits traits_;
};
