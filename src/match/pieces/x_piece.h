#pragma once
/// `XPiece`: the diagonal special. A T or plus shaped match makes it; fired, it clears both
/// diagonals through its cell, every cell at once after `startDelay`. Swapped into a line piece, a
/// bomb or another X piece it fires the line X power at the target cell (both diagonals at once,
/// then the row and the column one cell every `sequenceDelay`); swapped into a 2 x 2 piece it is
/// destroyed without firing and hands its power to the 2 x 2 piece. An absorber ends the list of
/// cells that reaches it.
#include <cstdint>
#include <vector>

#include "match/pieces/breaker_piece.h"
#include "runtime/core/task.h"

/// Its making sound is heard also outside play.
class XPiece : public BreakerPiece {
  RT_COMPONENT(XPiece)
 public:
  XPiece();
  /// The T and plus shapes (`MatchShape::IsCrossShape`): moves the base off a mystery piece and
  /// makes an X piece there in the base's colour, with its creation mark, also when the base kept
  /// a mystery piece. The score is `createScore` plus the base hit's points.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;
  /// The row run then the column run when both hold two or three cells (where they cross is not
  /// asked here).
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// Fires both diagonals from the piece's cell and counts an X use; nothing while
  /// `doNotShowEffect`.
  void PerformPower(GamePiece& gp) override;
  /// True with a line piece, a bomb, an X piece or a 2 x 2 piece.
  bool IsCombinable(GamePiece& gp, GamePiece& other) override;
  /// With a 2 x 2 piece: hands it the X power. Otherwise the line X power at `to`. Answers
  /// `startDelay`.
  float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) override;

  /// Fires the four diagonals from `bd` in `color` (up-right, up-left, down-left, down-right), with
  /// the X sweep when `showEffect` is set.
  void PerformXPower(Board& bd, int32_t color, bool showEffect);
  /// Fires the row (left, right) and the column (up, down) from `bd` in `color`.
  void PerformRowAndColumn(Board& bd, int32_t color);
  /// The line X power at `to`, after both pieces are taken off.
  rt::Task CoPerformLineXPower(Board* from, Board* to, int32_t toColor, int32_t otherColor, int32_t score);
};
