#pragma once
/// `TimeBombPiece`: a coloured piece carrying a counter of moves (kept by its view, see
/// `GamePiece::FallBackTime`). The counter falls with every player move; the turn loop's time-bomb
/// step loses the level when one reaches 0. Matching or hitting the bomb removes it.
///
/// Bombs come from the start layout, from bomb creators and from the column tops. Once
/// `moveBombGenerateInterval` moves have been counted (moves are counted only while fewer than
/// `moveBombMaxNumber` bombs are on the board), the refills until the next stable board may bring
/// up to max(1, `moveBombGenerateCount`) bombs, more while the board holds fewer than
/// max(1, `moveBombMinNumber`), never reaching max(1, `moveBombMaxNumber`). The counters are
/// kind-wide, start afresh at each game-ready event and follow the game's events only while the
/// kind is enabled.
#include <cstdint>

#include "match/pieces/piece_definition.h"

class TimeBombPiece : public PieceDefinition {
  RT_COMPONENT(TimeBombPiece)
 public:
  /// A bomb spawned since the move count last restarted.
  bool spawned = false;
  /// Player moves counted towards the next spawn.
  int32_t moveForTimeBomb = 0;
  /// How many more may spawn before the board is next stable (below 0 under the minimum).
  int32_t spawnableCount = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnGameReady();
  void OnPlayerMove();
  void OnBoardStable();

  /// The spawn test; a yes spends one spawn.
  bool IsChanceOfSpawn() override;
  /// This kind when the level lets bombs spawn and the spawn test says yes; else null.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// A new bomb starts at the level's `defaultFallBackTime`.
  void OnPieceCreate(GamePiece& gp) override;
  /// `destroyScore`; on a shaded cell the under layer also loses a life and its points are added.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// The crush in the bomb's colour; answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
};
