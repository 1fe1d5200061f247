#pragma once
/// `BoardStateInfo`: a snapshot of one cell, taken by `Board::GetStateInfo` and by the engine's
/// state snapshot (`GameStateInfo`). It copies what a cell holds, so later changes of the board do
/// not show in it; the kinds are shared and only pointed at.
#include <cstdint>

#include "match/board/board_fwd.h"

class BoardStateInfo {
 public:
  BoardStateInfo() = default;
  /// Asserts that a cell is given ("BoardStateInfo.BoardStateInfo : board is null") and copies its
  /// panel kind, panel durability, under-layer lives and panel info; for a filled cell also its kind,
  /// colour and time-bomb counter, and for a chameleon the colour its view turns to next.
  explicit BoardStateInfo(const Board* board);

  int32_t ShadedDurability = -1;
  /// The panel kind, or null without a panel layer.
  PanelDefinition* PND = nullptr;
  int32_t PanelDurability = -1;
  CellInfoPtr PanelInfo;
  /// The piece kind, or null when the cell is empty.
  PieceDefinition* PD = nullptr;
  /// 0 when empty.
  int32_t PieceColor = 0;
  /// The time-bomb counter, 0 when empty.
  int32_t FallBackTime = 0;
  /// Only for a chameleon: the colour its view turns to next; otherwise 0.
  int32_t ChameleonColor = 0;
};
