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
#include "match/pieces/piece_definition.h"
#include "match/pieces/special_power_flags.h"
#include "runtime/core/task.h"

/// What tells the two line kinds apart.
struct LineAxis {
  /// The two halves of the kind's own line, in walking order.
  QRV_DIRECTION own[2];
  /// The two halves of the crossing line of a line + line combination.
  QRV_DIRECTION cross[2];
  /// The kind's own line is a row.
  bool horizontal;
  /// The creation mark's template and seconds.
  const char* markTemplate;
  float markSeconds;
};

/// Clears its row when fired.
class HorizontalPiece : public PieceDefinition, public SpecialPowerFlags {
  RT_COMPONENT(HorizontalPiece)
 public:
  static const LineAxis kAxis;

  /// Plays the making sound; clears `doNotShowEffect`.
  void OnPieceCreate(GamePiece& gp) override;
  /// Four in a column (the column run three cells or more): moves the base off a mystery piece
  /// and makes a horizontal piece there in the base's colour, with its creation mark; a base left
  /// on a mystery piece gets no piece. The score is `createScore` plus the base hit's points.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;
  /// Four in a column: the column run when it holds three cells or more.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  /// Counts the use for the daily quests; answers `destroyScore` plus the under layer's points.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Shows nothing; answers `effectTime`.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// Fires the row from the piece's cell and counts a LINE use; nothing while `doNotShowEffect`.
  void PerformPower(GamePiece& gp) override;
  /// True with a line piece or a 2 x 2 piece.
  bool IsCombinable(GamePiece& gp, GamePiece& other) override;
  /// With a 2 x 2 piece: hands it the line. With a line piece: the row and the column of `to`.
  /// Answers `startDelay`.
  float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) override;

  /// Fires the row from `bd` in `color`, with its sweep and sound; nothing while `doNotShowEffect`.
  void PerformHorizontalPower(Board& bd, int32_t color);
  /// The line + line combination at `to`.
  rt::Task CoPerformCombinationPower(Board* from, Board* to, int32_t toColor, int32_t otherColor,
                                     int32_t score);
};

/// Clears its column when fired.
class VerticalPiece : public PieceDefinition, public SpecialPowerFlags {
  RT_COMPONENT(VerticalPiece)
 public:
  static const LineAxis kAxis;

  /// Plays the making sound while the game is in play; clears `doNotShowEffect`.
  void OnPieceCreate(GamePiece& gp) override;
  /// Four in a row (the row run three cells or more): makes a vertical piece at the base in its
  /// colour, with its creation mark; a base on a mystery piece gets no piece.
  bool Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
             std::vector<Board*>& linkSquare, int32_t& score) override;
  /// Four in a row: the row run when it holds three cells or more.
  std::vector<Board*> GetMatchedBoards(const std::vector<Board*>& linkX,
                                       const std::vector<Board*>& linkY) override;
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;
  /// Fires the column from the piece's cell and counts a LINE use; nothing while `doNotShowEffect`.
  void PerformPower(GamePiece& gp) override;
  bool IsCombinable(GamePiece& gp, GamePiece& other) override;
  float PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) override;

  /// Fires the column from `bd` in `color`; nothing while `doNotShowEffect`.
  void PerformVerticalPower(Board& bd, int32_t color);
  rt::Task CoPerformCombinationPower(Board* from, Board* to, int32_t toColor, int32_t otherColor,
                                     int32_t score);
};
