// The line cake: a directional line from its cell to the board's edge.
#include "match/pieces/line_cake_piece.h"

#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"

namespace {
// The two limits serve different questions. Runs of 2 and 2 satisfy `Match` but give an empty list
// from `GetMatchedBoards`, which looks at the row alone.
constexpr size_t kRowRun = 3;
constexpr size_t kCrossingRun = 2;
/// The directions a line cake may point in; any other reads as UP.
constexpr auto kFirstTurned = PIECE_DIRECTION::UPRIGHT;
// The range test relies on the turned directions standing together in the enum, from UPRIGHT to
// UPLEFT.
constexpr auto kLastTurned = PIECE_DIRECTION::UPLEFT;
}  // namespace

void LineCakePiece::OnPieceCreate(GamePiece&) {
  if (GM() != nullptr && GM()->State() == QRV_GAMESTATE::PLAY) KXSoundHelper::Play("4m");
  // Lifted outside play too, when no sound is heard.
  doNotShowEffect = false;
}

int32_t LineCakePiece::OnPieceDestroy(GamePiece& gp, bool) {
  int32_t score = destroyScore;
  // Zero still counts as a layer. From durability 1, two destroys pay the layer score (1 to 0,
  // then 0 to -1), and a third pays `destroyScore` alone.
  if (Board* cell = gp.Owner(); cell != nullptr && cell->ShadedDurability() >= 0) {
    cell->SetShadedDurability(cell->ShadedDurability() - 1);
    score += GM()->backlayersScore;
  }
  return score;
}

float LineCakePiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }

void LineCakePiece::PerformPower(GamePiece& gp) {
  if (doNotShowEffect) return;
  if (rt::Object* idle = CreateIdleEffectObj.Get())
    if (EffectManager* effects = EffectManager::ins) effects->SelectRecycle(*idle);
  if (Board* cell = gp.Owner()) PerformVerticalPower(*cell, gp.DirPiece);
}

bool LineCakePiece::IsCombinable(GamePiece&, GamePiece&) { return false; }

std::vector<Board*> LineCakePiece::GetMatchedBoards(const std::vector<Board*>& linkX,
                                                    const std::vector<Board*>&) {
  return linkX.size() >= kRowRun ? linkX : std::vector<Board*>{};
}

bool LineCakePiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                          std::vector<Board*>&, int32_t& score) {
  score = 0;
  if (bd == nullptr || linkX.size() < kCrossingRun || linkY.size() < kCrossingRun) return false;
  SwapMysteryPiece(bd, linkX, linkY);
  Board* cell = bd;
  // Colour and mystery state are read before the hit, which may take the piece away. The callback
  // captures them by value, with a copy of the cell pointer, so it doesn't depend on the caller's
  // `bd`.
  const int32_t color = cell->ColorIndex();
  const bool wasMystery = cell->PD() != nullptr && cell->PD()->Is<MysteryPiece>();
  score = createScore + cell->Hit({.isByMatch = true,
                                   .onComplete =
                                       [cell, kind = this, color, wasMystery] {
                                         // On a mystery base nothing is made, yet the match still
                                         // answers true with its score.
                                         if (!wasMystery) cell->ResetPiece(kind, color);
                                       },
                                   .isShowEffect = true});
  return true;
}

void LineCakePiece::PerformVerticalPower(Board& bd, PIECE_DIRECTION dir) {
  if (doNotShowEffect) return;
  // The effect gets the direction as it was passed; only the walk below replaces an out-of-range
  // one with UP.
  if (EffectManager* effects = EffectManager::ins)
    effects->ShowLineCakeEffect(bd.Position(), bd.ColorIndex(), dir);
  if (dir < kFirstTurned || dir > kLastTurned) dir = PIECE_DIRECTION::UP;
  // The cast needs both direction enums to give the eight directions the same values.
  DestroyBySequencial(bd.GetBoardsInDirection(static_cast<QRV_DIRECTION>(dir), -1), bd);
  KXSoundHelper::Play("line");
}

void LineCakePiece::DestroyBySequencial(const std::vector<Board*>& boards, Board& bd) {
  const int32_t color = bd.ColorIndex();
  for (size_t i = 0; i < boards.size(); ++i) {
    Board* cell = boards[i];
    if (cell == nullptr) continue;
    if (cell->PND() != nullptr && cell->PND()->Is<LandPanel>()) {
      // The panel goes during this call, without waiting for the line to reach it, and a piece on
      // that cell isn't hit.
      cell->Panel()->Destroy(false, true, -1, {});
      continue;
    }
    if (cell->PD() != nullptr && cell->PD()->Is<PenguinPiece>()) continue;
    // Noted before the hit, since the absorber may be gone afterwards.
    const bool absorber = cell->PD() != nullptr && cell->PD()->Is<BoosterEffectAbsorberPiece>();
    // The delay follows the list index, so passed-over cells leave a gap. With a start of 0.1 s
    // and a step of 0.05 s, a penguin at index 1 leaves hits at 0.1 s and 0.2 s for indexes 0 and
    // 2.
    cell->Hit({.delay = startDelay + sequenceDelay * static_cast<float>(i),
               .hitPD = this,
               .hitPoint = bd.PT(),
               .matchColor = color});
    if (absorber) break;
  }
}
