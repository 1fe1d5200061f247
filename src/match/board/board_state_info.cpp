/*
 * Copies a cell's layers in turn, under-layer, panel, then piece; a field with nothing to copy
 * keeps its declared default, which is also all that a null cell leaves.
 */
#include "match/board/board_state_info.h"

#include "app/debugger.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"

BoardStateInfo::BoardStateInfo(const Board* board) {
  Kestrune::Diagnostics::Debugger::Assert(board != nullptr, "BoardStateInfo.BoardStateInfo : board is null");
  if (board == nullptr) return;
  ShadedDurability = board->ShadedDurability();
  if (const BoardPanel* panel = board->Panel()) {
    PND = panel->PND();
    PanelDurability = panel->Durability();
    PanelInfo = panel->info;
  }
  // Everything below dereferences the piece and its kind without a check, so it must stay behind
  // this return.
  if (!board->IsFilled()) return;
  const GamePiece& piece = *board->Piece();
  PD = piece.PD();
  PieceColor = board->ColorIndex();
  FallBackTime = piece.FallBackTime();
  if (PD->Is<ChameleonPiece>() && piece.GO()) {
    if (const auto* block = piece.GO()->Get<Block>()) ChameleonColor = block->ChameleonNextIndex;
  }
}
