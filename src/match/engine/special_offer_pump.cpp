/*
 * Holds the turn loop on this step while a full gauge delivers its boosters, then goes on to the
 * shared end phase.
 */
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/elements/panel_definition.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/engine/special_offer_manager.h"
#include "match/pieces/piece_kinds.h"

bool SpecialOfferPump::processing = false;

GamePump* SpecialOfferPump::Next() {
  GameManager* gm = GM();
  SpecialOfferManager* so = SpecialOfferManager::SO;
  if (!gm || !gm->isSpecaialOfferGame || !so) return GetNextPhaseOfEnd();
  if (processing) return this;
  if (so->IsFull()) {
    // Raised before the call because a delivery with nothing to send finishes inside it and lowers
    // the flag; raised afterwards, it would keep the loop on this step.
    processing = true;
    so->SendSpecialOffer();
    // A delivery with nothing to send has already finished.
    return processing ? static_cast<GamePump*>(this) : GetNextPhaseOfEnd();
  }
  return GetNextPhaseOfEnd();
}

void SpecialOfferPump::ResetPump() {
  candidatsBlocks.clear();
  // A delivery of the last attempt never lands on this board.
  processing = false;
}

std::vector<Board*> SpecialOfferPump::GetCandidates(int32_t colorIndex) {
  std::vector<Board*> out;
  GameManager* gm = GM();
  if (!gm) return out;
  auto normal = [](const Board& bd) { return dynamic_cast<NormalPiece*>(bd.PD()) != nullptr; };
  for (const auto& cell : gm->boards)
    if (normal(*cell) && cell->ColorIndex() == colorIndex) out.push_back(cell.get());
  // Without a normal piece of the asked colour every normal piece qualifies, so the list is empty
  // only when the board has none.
  if (out.empty())
    for (const auto& cell : gm->boards)
      if (normal(*cell)) out.push_back(cell.get());
  return out;
}
