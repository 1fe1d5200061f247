#pragma once
/// `BombPiece`: the area special. An L shaped match makes it, and so do the T and plus shapes the X
/// piece leaves; fired, it hits the 12 cells within two steps (|dx| + |dy| <= 2) of its cell, all at
/// once after `startDelay`. Swapped into a line piece it clears a band three cells wide along the
/// row and the column of the target cell; swapped into another bomb it hits the diamond of three
/// steps; swapped into a 2 x 2 piece it is destroyed without firing and hands its blast to it.
///
/// A blast walks its cells in list order (rows from the lowest up, left to right) and stops at an
/// absorber, sparing every cell listed after it.
#include <cstdint>
#include <vector>

#include "match/pieces/breaker_piece.h"
#include "runtime/core/task.h"

/// Its making sound is heard only in play.
class BombPiece : public BreakerPiece {
  RT_COMPONENT(BombPiece)
 public:
  BombPiece();

  /// The colour of the last bomb that fired or was combined with another bomb: the blast's colour.
  int32_t BombPieceColor = 0;

  /// Both runs two cells or more (`MatchShape::IsCornerShape`): moves the base off a mystery piece
  /// and makes a bomb there in the base's colour, with its creation mark; a base left on a mystery
  /// piece gets no bomb. The score is `createScore` plus the base hit's points.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;
  /// The row run then the column run when both hold two cells or more.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// Blasts the diamond of two steps, counts a BOMB use and, outside bonus time, one more bomb
  /// lollipop in the game record; nothing while `doNotShowEffect`.
  void PerformPower(GamePiece& gp) override;
  /// True with a line piece, a bomb or a 2 x 2 piece.
  bool IsCombinable(GamePiece& gp, GamePiece& other) override;
  /// With a 2 x 2 piece: hands it the blast. With a line piece: the three-wide cross at `to`; with a
  /// bomb: the diamond of three steps at `to`. Answers `startDelay`.
  float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) override;

  /// Hits the diamond of `radius` steps around `bd` in `color`, all at `startDelay`, with the blast
  /// effect in `BombPieceColor` when `showEffect` is set; plays the blast sound.
  void PerformBombPower(Board& bd, int32_t radius, bool showEffect, int32_t color);
  /// The line + bomb combination at `to`.
  rt::Task CoPerformLineBombPower(Board* from, Board* to, int32_t toColor, int32_t otherColor, int32_t score);
  /// The bomb + bomb combination at `to`.
  rt::Task CoPerformBombBombPower(Board* from, Board* to, int32_t toColor, int32_t otherColor, int32_t score);

 private:
  /// The three-wide cross from `to`: its ring at once, then six lines outward.
  void ThreeWideCross(Board& to, int32_t color);
};
