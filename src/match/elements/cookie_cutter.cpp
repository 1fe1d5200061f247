// The cookie cutter: its step of the turn loop and the line piece it leaves behind.
#include <algorithm>

#include "app/tools/kx_random.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/game_piece.h"
#include "match/elements/jar_panels.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/piece_kinds.h"

namespace {

// Accepts a null cell or a cell without a panel, so callers need no checks of their own.
bool IsCutter(const Board* bd) { return bd && bd->PND() && bd->PND()->Is<CookieCutterPanel>(); }

}  // namespace

float CookieCutterPanel::ShowHitEffect(BoardPanel& bp, int32_t matchColor) {
  // The piece is replaced at once; the returned time does not delay it.
  PerformPower(bp, matchColor);
  constexpr float kBreakSeconds = 0.1f;
  return kBreakSeconds;
}

void CookieCutterPanel::PerformPower(BoardPanel& bp, int32_t matchColor) {
  GameManager* gm = GM();
  Board* cell = bp.Owner();
  if (!gm || !cell) return;
  // Horizontal 3 times in 10.
  constexpr int32_t kTenths = 10, kVerticalUpTo = 6;
  // The upper bound is not drawn: r is 0 to 9, so 7, 8 and 9 give the horizontal piece and 0 to 6
  // the vertical one.
  const int32_t r = KXCommon::KXTool::Rand(0, kTenths);
  PieceDefinition* kind = r > kVerticalUpTo
                              ? static_cast<PieceDefinition*>(gm->GetPieceType<HorizontalPiece>())
                              : gm->GetPieceType<VerticalPiece>();
  if (kind) cell->ResetPiece(kind, matchColor);
}

void CookieCutterPump::ResetPump() {
  // The list holds plain pointers to cells owned by the manager's `boards`, so it must be rebuilt
  // whenever those cells are replaced.
  cookieCutters.clear();
  for (const auto& cell : GM()->boards)
    if (IsCutter(cell.get())) cookieCutters.push_back(cell.get());
}

GamePump* CookieCutterPump::Next() {
  // A cutter replaced during play (a boss, chocolate caramel or marshmallow took its cell) is gone.
  std::erase_if(cookieCutters, [](Board* bd) { return !IsCutter(bd); });
  std::vector<Board*> broken;
  for (Board* cutter : cookieCutters) {
    Board* top = cutter->Top();
    const int32_t colour = cutter->Panel()->ColorIndex();
    // The order matters: the cell must be known to be filled before its piece is read. A cutter
    // fires only under a normal piece of its own colour that has a view.
    if (!top || !top->IsFilled() || !top->PD()->Is<NormalPiece>() || !top->Piece()->GO() ||
        top->ColorIndex() != colour)
      continue;
    top->Hit();
    cutter->Panel()->Destroy(false, true, colour, [](bool) {});
    broken.push_back(cutter);
  }
  // Removed after the loop, because erasing inside it would invalidate the iteration. With a red
  // and a blue cutter both under red pieces, only the red one leaves the list.
  std::erase_if(cookieCutters, [&](Board* bd) { return std::ranges::find(broken, bd) != broken.end(); });
  return GM()->puzzlePump;
}
