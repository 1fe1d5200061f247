#include "match/board/game_piece.h"

#include "match/engine/kind_tables.h"

PIECETYPE GamePiece::GetPieceType(const PieceDefinition* pd) { return kind_tables::PieceTypeOf(pd); }
