#pragma once
/// `GravityUpPiece`: on a reverse-gravity level, a coloured piece whose destruction raises the
/// divider between the reversed rows and the rest one row, and counts for the divider goal.
///
/// It spawns at the column tops. Once `gravityUpGenerateInterval` moves have been counted (moves
/// are counted only while fewer than `gravityUpMaxNumber` are on the board), the refills until the
/// next stable board may bring up to max(1, `gravityUpSpawnCount`), never as many as
/// max(1, `gravityUpMaxNumber`) nor more than the rows above the divider; none once the divider is
/// at the top or when `gravityUpSpawnCount` is 0. The counters are kind-wide, start afresh at each
/// game-ready event and follow the game's events only while the kind is enabled.
#include <cstdint>

#include "match/pieces/piece_definition.h"

class GravityUpPiece : public PieceDefinition {
  RT_COMPONENT(GravityUpPiece)
 public:
  /// A piece spawned since the move count last restarted.
  bool spawned = false;
  /// Player moves counted towards the next spawn.
  int32_t moveForGravityUp = 0;
  /// How many more may spawn before the board is next stable.
  int32_t spawnableCount = 0;

  /// The gravity-up pieces on the board (piece views are shared, so they are counted by kind).
  static int32_t TotalCount();

  void OnEnable() override;
  void OnDisable() override;
  void OnGameReady();
  void OnPlayerMove();
  void OnBoardStable();

  /// The spawn test; a yes spends one spawn.
  bool IsChanceOfSpawn() override;
  /// This kind on a reverse-gravity level when the spawn test says yes; else null.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// With its match condition switched on: a row or column of two or more makes the cell a
  /// gravity-up piece of its colour once the match hit completes.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;
  /// The row run when it holds more than one cell, else the column run of two or more; else empty.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// The gravity effect in the piece's colour; answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// Raises the divider and flies the goal icon; answers `destroyScore`, plus the under layer's
  /// points on a shaded cell (which loses a life).
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// The goal icon's flight from the piece's cell; on landing the goal display recounts.
  void AnimateGainGravityUpBlock(GamePiece& gp);
};
