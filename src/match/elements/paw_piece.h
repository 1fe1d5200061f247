#pragma once
/// `PawPiece`: a piece that, when destroyed on a paws level, sends a paw flying to the path's hero;
/// when the paw lands the hero is asked to jump one cell along the path (never more jumps than
/// path cells remain, none once the game is FINAL).
///
/// Paws fall in from every spawn lane. The spawn counters are kind-wide: game ready starts afresh;
/// each move counts while fewer than `PawCreateMaxNumber` paws are on the board; once
/// `PawCreateInterval` moves are counted the refills until the next stable board may bring up to
/// max(1, `PawCreateSpawnCount`) paws, never reaching max(1, `PawCreateMaxNumber`) on the board, and
/// none at all when `PawCreateSpawnCount` is 0; a stable board after a turn with a spawn restarts the
/// count. The counters follow the game's events only while the kind is enabled.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "match/board/block.h"
#include "match/pieces/piece_definition.h"
#include "runtime/core/task.h"

class PawPiece : public PieceDefinition {
  RT_COMPONENT(PawPiece)
 public:
  /// A paw spawned since the move count last restarted.
  static bool spawned;
  /// Moves counted towards the next paw.
  static int32_t moveForPawDrop;
  /// Paws that may still spawn before the board is next stable.
  static int32_t spawnableCount;
  /// Kept with the kind; nothing reads it.
  static bool actived;

  /// Subscribes to the game-ready, player-move and board-stable events.
  void OnEnable() override;
  /// Unsubscribes from them.
  void OnDisable() override;
  void OnGameReady();
  void OnPlayerMove();
  void OnBoardStable();

  /// This kind on a paws level when the spawn test grants a paw; else null.
  PieceDefinition* GetSpawnableDefinition(Point pt) override;
  /// The spawn test; a yes spends one spawn, so ask only when the cell will spawn the paw.
  bool IsChanceOfSpawn() override;
  /// Keeps the view's scale.
  void OnPieceCreate(GamePiece& gp) override;
  /// An L, T or cross (both runs of at least 2 cells) hits the base cell and puts a paw of its
  /// colour there once the hit completes (not when the base was a mystery piece); score
  /// `createScore` + the hit's. Tried only when the kind is tuned with a match condition.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;
  /// `linkX` when longer than 1, else `linkY` when at least 2 long, else empty.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// `destroyScore`; on a paws level it first sends a paw from the piece to the hero.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// The gravity effect in the piece's colour; `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

  /// The paw's flight: grows, shrinks and flies to `dest` in 1 s, then splashes and asks the engine
  /// for one hero jump. The flight belongs to the attempt: a new set-up stops it, asking nothing.
  void AnimateGainSinker(glm::vec3 orgPostion, glm::vec3 DestPostion, int32_t colorindex);
  /// The same flight; nothing calls it.
  void EffectPaws(glm::vec3 orgPostion, glm::vec3 DestPostion, int32_t colorindex);
  /// Nothing.
  void AnimateGainPawDropBlock(GamePiece& gp);

 private:
  rt::Task CoFlight(glm::vec3 from, glm::vec3 to, int32_t colorindex);
};

/// The paw piece's view. Every piece view is the shared "Piece" template, so paws are counted by
/// their kind.
class PawBlock : public Block {
  RT_COMPONENT(PawBlock)
 public:
  /// The paw pieces on the running engine's board; 0 without one.
  static int32_t TotalCount();
};
