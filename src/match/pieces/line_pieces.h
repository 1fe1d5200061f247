#pragma once
/// The two line pieces: `HorizontalPiece` clears its row when fired, `VerticalPiece` its column.
///
/// Four in a column makes a horizontal piece and four in a row a vertical one (the match step
/// tries the vertical kind first). The horizontal kind moves its birthplace off a mystery piece;
/// the vertical kind makes no piece on a mystery base. Two line pieces swapped into each other
/// clear the row and the column of the target cell; a line piece swapped into a 2 x 2 piece is
/// destroyed without firing and hands its line to the 2 x 2 piece.
///
/// A line fires from its cell outward, nearest cell first, one cell every `sequenceDelay` after
/// `startDelay`; land panels are hit at once without their piece, penguins are passed over, and an
/// absorber ends that half of the line. The twins differ only in the table of `LineAxis`.
#include <cstdint>
#include <vector>

#include "match/board/directions.h"
#include "match/pieces/breaker_piece.h"
#include "runtime/core/task.h"

/// What tells the two line kinds apart.
struct LineAxis {
  /// The two halves of the kind's own line, in walking order.
  QRV_DIRECTION own[2];
  /// The two halves of the crossing line of a line + line combination.
  QRV_DIRECTION cross[2];
  /// The kind's own line is a row; four in a column make the kind.
  bool horizontal;
  /// The kind moves its birthplace off a mystery piece.
  bool offMystery;
  /// The creation mark's template and seconds.
  const char* markTemplate;
  float markSeconds;
  /// The 2 x 2 piece carries this when the kind is swapped into it.
  TwotwoPiece::Combination_type carried;
};

/// The body both line kinds share; each names its `LineAxis`.
class LinePiece : public BreakerPiece {
 public:
  /// Four in a column for the horizontal kind, four in a row for the vertical one (the run three
  /// cells or more): makes the kind's piece at the base in its colour, with its creation mark. The
  /// horizontal kind first moves the base off a mystery piece; a base on a mystery piece gets no
  /// piece. The score is `createScore` plus the base hit's points.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;
  /// The column run (horizontal kind) or the row run (vertical kind) when it holds three cells or more.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// Fires the kind's line from the piece's cell and counts a LINE use; nothing while
  /// `doNotShowEffect`.
  void PerformPower(GamePiece& gp) override;
  /// True with a line piece or a 2 x 2 piece.
  bool IsCombinable(GamePiece& gp, GamePiece& other) override;
  /// With a 2 x 2 piece: hands it the line. With a line piece: the row and the column of `to`.
  /// Answers `startDelay`.
  float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) override;

  /// The line + line combination at `to`: the kind's own line, then the crossing line, both from `to`.
  rt::Task CoPerformCombinationPower(Board* from, Board* to, int32_t toColor, int32_t otherColor,
                                     int32_t score);

 protected:
  LinePiece(const LineAxis& axis, Traits traits) : BreakerPiece(traits), axis_(axis) {}
  /// Fires the kind's line from `bd` in `color`, with its sweep and sound; nothing while
  /// `doNotShowEffect`.
  void FireLine(Board& bd, int32_t color);

 private:
  const LineAxis& axis_;
};

/// Clears its row when fired; its making sound is heard also outside play.
class HorizontalPiece : public LinePiece {
  RT_COMPONENT(HorizontalPiece)
 public:
  static const LineAxis kAxis;
  HorizontalPiece();
  /// Fires the row from `bd` in `color`, with its sweep and sound; nothing while `doNotShowEffect`.
  void PerformHorizontalPower(Board& bd, int32_t color) { FireLine(bd, color); }
};

/// Clears its column when fired; its making sound is heard only in play.
class VerticalPiece : public LinePiece {
  RT_COMPONENT(VerticalPiece)
 public:
  static const LineAxis kAxis;
  VerticalPiece();
  /// Fires the column from `bd` in `color`; nothing while `doNotShowEffect`.
  void PerformVerticalPower(Board& bd, int32_t color) { FireLine(bd, color); }
};
