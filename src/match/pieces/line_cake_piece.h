#pragma once
/// `LineCakePiece`: a coloured piece placed by the level that points in one of eight directions
/// (its piece's `DirPiece`, from the level's per-cell line cake directions). When destroyed with
/// its power it hits the cells it points at, from its neighbour to the board's edge, one after
/// another: a land panel on the way is removed at once instead, a penguin is passed over, and a
/// booster-effect absorber is hit and ends the line. It never combines with another piece and,
/// with its defaults, no match makes one.
#include <cstdint>
#include <vector>

#include "match/board/directions.h"
#include "match/pieces/piece_definition.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

class LineCakePiece : public PieceDefinition {
  RT_COMPONENT(LineCakePiece)
 public:
  /// While set, the power does nothing; cleared whenever a line cake is made.
  bool doNotShowEffect = false;
  /// An idle effect a scene may give the kind; the power gives it back to the pool before firing.
  rt::Ref<rt::Object> CreateIdleEffectObj;

  /// Plays "4m" in play; clears `doNotShowEffect`.
  void OnPieceCreate(GamePiece& gp) override;
  /// `destroyScore`, plus the under layer's points when the cell has one (it loses a life).
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// The line in the piece's direction, from its cell.
  void PerformPower(GamePiece& gp) override;
  /// False: a swap with a line cake is a plain swap.
  bool IsCombinable(GamePiece& gp, GamePiece& other) override;
  /// The row run when it holds three cells or more, else empty.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// Asked only when a scene switches the kind's match condition on: both runs hold two cells or
  /// more; the birthplace moves off a mystery piece, the base is hit as a match and becomes a line
  /// cake of its colour (not on a mystery piece). Otherwise false, score 0.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;

  /// Shows the line effect and hits the cells from `bd` toward `dir` (NONE and UP read as UP),
  /// then plays "line". Nothing while `doNotShowEffect` is set.
  void PerformVerticalPower(Board& bd, PIECE_DIRECTION dir);
  /// The i-th cell of `boards` is hit after `startDelay` + `sequenceDelay` * i, from `bd` in its
  /// colour; land panels go at once, penguins are passed over, an absorber ends the line.
  void DestroyBySequencial(const std::vector<Board*>& boards, Board& bd);
};
