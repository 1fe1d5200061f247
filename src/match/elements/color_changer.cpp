// The colour changer's step: after each player move, the matchable piece on every changer takes the
// level's next colour.
#include "match/board/board.h"
#include "match/elements/belt_pumps.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_definition.h"

namespace {

/// Only pieces that take part in colour runs change: blockers, sinkers, rainbows, the hero and the
/// boss piece carry colour 0 too, and rebuilding them in another colour would wreck them.
bool TakesColour(const Board& bd) {
  PieceDefinition* pd = bd.PD();
  return pd != nullptr && pd->isMatchable && bd.ColorIndex() >= 0;
}

}  // namespace

void ColorChangerPump::ResetPump() {
  transformCount = 0;
  transformed = false;
}

GamePump* ColorChangerPump::Next() {
  GameManager& gm = *GM();
  if (!gm.IsAllBoardStable()) return this;
  for (const auto& cell : gm.boards) {
    Board& bd = *cell;
    if (bd.PND() == nullptr || !bd.PND()->Is<ColorChangerPanel>() || !TakesColour(bd)) continue;
    bd.SetState(Board::STATE::SWAP);
    // Any colour of the level's sequence, the piece's own included.
    const int32_t colour = gm.GetRandomColorIndex(-1);
    bd.ChangeColorPiece(bd.PD(), colour);
    bd.IsNeedMatchCheck = true;
  }
  return gm.switchPump;
}
