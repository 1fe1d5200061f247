#pragma once
/// The match shapes: which run shape through a base cell makes which piece kind, as each kind's
/// `Match` tests it, and the common way a special kind makes its piece at the base.
///
/// The match step offers every flagged cell to the kinds with a match condition, from the last kind
/// of the table to the first; with the default table that is 2 x 2, X, rainbow, bomb, vertical,
/// horizontal, plain, each kind over the whole board before the next, so the larger shapes are
/// claimed first. For a base cell the step gives `linkX` (the other cells of its row run: left part
/// nearest first, then right part), `linkY` (the column run: down, then up) and `linkSquare` (a
/// same-colour 2 x 2 square holding the base, on levels with 2 x 2 pieces). A run is empty or holds
/// two cells or more; the square is emptied when a run holds three or more, or both runs hold two
/// or more.
///
/// | kind              | shape                                        | made at                   |
/// |-------------------|----------------------------------------------|---------------------------|
/// | `TwotwoPiece`     | `IsSquareShape`                              | the base                  |
/// | `XPiece`          | `IsCrossShape`: T and plus                   | the base, off a mystery   |
/// | `SpecialFive`     | `IsFiveShape`: five or more in a line        | the base, off a mystery   |
/// | `BombPiece`       | `IsCornerShape`: L (and crosses X left over) | the base, off a mystery   |
/// | `VerticalPiece`   | `IsFourInRowShape`: four in a row            | the base; none on mystery |
/// | `HorizontalPiece` | `IsFourInColumnShape`: four in a column      | the base, off a mystery   |
/// | `NormalPiece`     | `IsLineShape`: three in a line               | no special                |
///
/// "Off a mystery" is `PieceDefinition::SwapMysteryPiece`: when the base holds a mystery piece,
/// the first plain piece of the row run, else of the column run, becomes the base.
#include <cstdint>
#include <string>
#include <vector>

#include "match/board/board_fwd.h"

namespace MatchShape {

using Run = std::vector<Board*>;

/// At least four square cells, each run at most two and not both above one.
bool IsSquareShape(const Run& linkX, const Run& linkY, const Run& linkSquare);
/// Both runs two or three cells, and one of them lies on both sides of the base.
bool IsCrossShape(const Board& base, const Run& linkX, const Run& linkY);
/// A run of four cells or more: five or more in a line.
bool IsFiveShape(const Run& linkX, const Run& linkY);
/// Both runs two cells or more.
bool IsCornerShape(const Run& linkX, const Run& linkY);
/// The row run three cells or more.
bool IsFourInRowShape(const Run& linkX);
/// The column run three cells or more.
bool IsFourInColumnShape(const Run& linkY);
/// Either run two cells or more.
bool IsLineShape(const Run& linkX, const Run& linkY);

/// How a special kind marks a piece it has just made.
struct CreationMark {
  std::string templateName;
  float seconds = 0.0f;
};

/// Makes a piece of `kind` at `base` in the base's colour: the base is hit as a match (with the
/// destroy effect), and when its old piece is gone the cell gets the new piece and the creation
/// mark. When `noneOnMystery` is set and the old piece was a mystery piece, only the mark is shown.
/// Answers the kind's `createScore` plus the points of the base's hit. The match step hits the
/// linked cells; the special kind's score gets no combo multiplier.
int32_t MakeSpecialAtBase(PieceDefinition& kind, Board& base, bool noneOnMystery, const CreationMark& mark);

}  // namespace MatchShape
