/*
 * Turns a power's list of cells into delayed hits and works out the points of destroyed or
 * combined specials. Each walk gives a cell a delay from its place in the list and ends at the
 * first absorber it hits. The two scoring functions both wear down the shaded layer of a cell, but
 * one returns its points and the other adds them to the engine itself.
 */
#include "match/pieces/special_powers.h"

#include "match/board/board.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"

namespace SpecialPowers {
namespace {

constexpr int32_t kNoColor = -1;

bool IsAbsorber(const Board& bd) { return bd.PD() != nullptr && bd.PD()->Is<BoosterEffectAbsorberPiece>(); }

Board::HitParams PowerHit(PieceDefinition& kind, Point source, int32_t color, float delay) {
  return {.delay = delay, .hitPD = &kind, .hitPoint = source, .matchColor = color};
}

}  // namespace

void DestroyBySequencial(PieceDefinition& kind, const Cells& cells, Point source, int32_t color, float start,
                         float step) {
  // Land and penguin cells still use up their place, so the cells behind them keep their timing:
  // with `start` 0.1 and `step` 0.05, the cell at place 2 is hit after 0.2 s whatever came before
  // it.
  for (size_t i = 0; i < cells.size(); ++i) {
    Board& bd = *cells[i];
    if (bd.PND() != nullptr && bd.PND()->Is<LandPanel>()) {
      bd.Panel()->Destroy(false, true, kNoColor, nullptr);
      continue;
    }
    if (bd.PD() != nullptr && bd.PD()->Is<PenguinPiece>()) continue;
    // Read before the hit, so that nothing the hit does to the piece can change the answer.
    const bool absorber = IsAbsorber(bd);
    bd.Hit(PowerHit(kind, source, color, start + step * static_cast<float>(i)));
    if (absorber) return;
  }
}

void DestroyAlong(PieceDefinition& kind, const Cells& cells, Point source, int32_t color, float start,
                  float step) {
  for (size_t i = 0; i < cells.size(); ++i) {
    Board& bd = *cells[i];
    const bool absorber = IsAbsorber(bd);
    bd.Hit(PowerHit(kind, source, color, start + step * static_cast<float>(i)));
    if (absorber) return;
  }
}

void DestroyBySequencial(PieceDefinition& kind, const Cells& cells, float start, float step, int32_t skip,
                         Point source, int32_t color) {
  // A negative `skip` counts as 0. Skipped places still count in the delay: with `skip` 1, `start`
  // 0 and `step` 0.1, the first hit comes after 0.1 s.
  for (size_t i = static_cast<size_t>(std::max(skip, 0)); i < cells.size(); ++i) {
    Board& bd = *cells[i];
    bd.Hit(PowerHit(kind, source, color, start + step * static_cast<float>(i)));
    if (IsAbsorber(bd)) return;
  }
}

int32_t DestroyScore(const PieceDefinition& kind, GamePiece& gp) {
  int32_t score = kind.destroyScore;
  Board* cell = gp.Owner();
  // Durability 0 is still a layer: it pays once more and drops to -1, which means none. A cell at
  // 1 therefore pays twice.
  if (cell != nullptr && cell->ShadedDurability() >= 0) {
    cell->SetShadedDurability(cell->ShadedDurability() - 1);
    if (const GameManager* gm = kind.GM()) score += gm->backlayersScore;
  }
  return score;
}

void ScoreCombination(Board& to, int32_t score, int32_t color) {
  GameManager* gm = to.GM();
  // Leaving here, before the layer is touched, means a combination without an engine costs the
  // cell no durability.
  if (gm == nullptr) return;
  if (to.ShadedDurability() >= 0) {
    to.SetShadedDurability(to.ShadedDurability() - 1);
    score += gm->backlayersScore;
  }
  gm->IncreaseScore(score, to.PT(), color);
}

}  // namespace SpecialPowers
