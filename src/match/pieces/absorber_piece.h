#pragma once
/// `BoosterEffectAbsorberPiece`: an obstacle that enters the board from the top at refills and
/// soaks up special powers. A line, X or bomb power that reaches it hits it and goes no further
/// along that list of cells; whether the hit destroys it is its tuning's `isDestroyable`.
///
/// It spawns by move interval, like the mystery piece: once `effectAbsorberGenerateInterval`
/// moves have been counted (moves are counted only while fewer than `effectAbsorberMaxNumber`
/// are on the board), the refills until the next stable board may bring up to
/// max(1, `effectAbsorberGenerateCount`) of them, more while the board holds fewer than
/// max(1, `effectAbsorberMinNumber`), never reaching max(1, `effectAbsorberMaxNumber`); and none
/// from the destroy of an absorber to the next stable board. The counters are kind-wide, start
/// afresh at each game-ready event and follow the game's events only while the kind is enabled.
#include <cstdint>

#include "match/pieces/piece_definition.h"

class BoosterEffectAbsorberPiece : public PieceDefinition {
  RT_COMPONENT(BoosterEffectAbsorberPiece)
 public:
  /// An absorber was destroyed since the board was last stable.
  static bool DestroyedThisTurn;
  /// One spawned since the move count last restarted.
  bool spawned = false;
  /// Player moves counted towards the next spawn.
  int32_t moveForSpiralSnow = 0;
  /// How many more may spawn before the board is next stable.
  int32_t spawnableCount = 0;

  /// Subscribes to the game-ready, player-move and board-stable events.
  void OnEnable() override;
  /// Unsubscribes from them.
  void OnDisable() override;

  void OnGameReady();
  void OnPlayerMove();
  void OnBoardStable();

  /// This kind when the level lets absorbers spawn and the spawn test answers yes; else null.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// The spawn test; a yes spends one spawn.
  bool IsChanceOfSpawn() override;
  /// 0: the absorber has one look.
  int32_t GetColorIndex() override;
  /// Marks `DestroyedThisTurn` and plays its sound in play; answers `destroyScore`.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Shows nothing; answers 0.2 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
};
