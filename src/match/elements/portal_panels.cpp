/*
 * Links portal entrances and exits by pair number and decides whether a piece may fall on through
 * them. When the game is ready, each kind scans the board and fills its own `portalDict`; the fall
 * tests later only look partners up there, so they depend on that event having run. The maps hold
 * plain pointers to the board's cells and are rebuilt from scratch at each game-ready event. An
 * entrance looks below its partner, while an exit looks below itself and then asks its partner.
 */
#include "match/elements/portal_panels.h"

#include <algorithm>

#include "app/debugger.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// Every cell of kind `Self`, in board order, mapped to the first cell of kind `Other` with the
/// same pair number; cells without one get no entry.
template <class Self, class Other>
void Pair(GameManager* gm, std::map<Board*, Board*>& dict) {
  // Cleared before the manager is tested, so even a call without a game leaves no pointers to an
  // earlier board.
  dict.clear();
  if (!gm) return;
  for (const auto& cell : gm->boards) {
    PanelDefinition* pnd = cell->PND();
    if (!pnd || !pnd->Is<Self>()) continue;
    const int32_t number = PortalPairNumber(*cell);
    for (const auto& other : gm->boards) {
      PanelDefinition* otherKind = other->PND();
      if (otherKind && otherKind->Is<Other>() && PortalPairNumber(*other) == number) {
        dict[cell.get()] = other.get();
        // Stopping at the first match lets several cells share a partner. If two exits have number
        // 2, every entrance numbered 2 maps to the first, yet both exits map back to the first
        // such entrance, so the two maps need not mirror each other.
        break;
      }
    }
  }
}

Board* OtherSide(const std::map<Board*, Board*>& dict, Board& board, const char* kind) {
  auto it = dict.find(&board);
  Debugger::Assert(it != dict.end(), std::string(kind) + ".GetOtherSide : Can not find portal board.");
  return it == dict.end() ? nullptr : it->second;
}

}  // namespace

int32_t PortalPairNumber(const Board& bd) {
  const GameManager* gm = bd.GM();
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  if (!level || !level->strengths) return 0;
  // Cell arrays are stored top row first.
  const size_t k = static_cast<size_t>((GameManager::HEIGHT - 1 - bd.Y()) * GameManager::WIDTH + bd.X());
  if (k >= level->strengths->size()) return 0;
  // Strength 3 gives pair 2; strengths 1 and 0 both give pair 0.
  return std::max(0, (*level->strengths)[k] - 1);
}

void PortalA::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
}
void PortalA::OnDisable() { QRVRelay::OnGameReady.UnsubscribeAll(this); }
void PortalA::OnGameReady() { Pair<PortalA, PortalB>(GM(), portalDict); }

Board* PortalA::GetOtherSide(Board& board) { return OtherSide(portalDict, board, "PortalA"); }

// The entrance's own lower neighbour plays no part, because the piece comes out under the exit. An
// unpaired entrance asserts in `GetOtherSide` and then blocks the fall.
bool PortalA::IsFallable(BoardPanel& bp) {
  Board* cell = bp.Owner();
  Board* partner = cell ? GetOtherSide(*cell) : nullptr;
  Board* below = partner ? partner->Bottom() : nullptr;
  return below && below->IsFillable();
}

void PortalB::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
}
void PortalB::OnDisable() { QRVRelay::OnGameReady.UnsubscribeAll(this); }
void PortalB::OnGameReady() { Pair<PortalB, PortalA>(GM(), portalDict); }

Board* PortalB::GetOtherSide(Board& board) { return OtherSide(portalDict, board, "PortalB"); }

bool PortalB::IsFallable(BoardPanel& bp) {
  Board* cell = bp.Owner();
  if (!cell) return false;
  // Looked up before the cell below is tested, so an unpaired exit asserts even when that cell is
  // blocked.
  Board* partner = GetOtherSide(*cell);
  Board* below = cell->Bottom();
  if (!below || !below->IsFillable()) return false;
  return partner && partner->IsDropable();
}
