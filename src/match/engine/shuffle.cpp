// Shuffle: when the board offers no move, the plain pieces are recoloured until one exists, with a
// short scramble; when none is found within the attempt limit the level is lost.
#include <utility>
#include <vector>

#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/task.h"

namespace {

/// Recolouring passes after the first before the search gives up.
constexpr int32_t kMaxAttempts = 1000;
constexpr int32_t kScrambleFrames = 10;
constexpr float kScrambleStep = 0.05f;
/// How long the shuffle notice shows before the board changes.
constexpr float kNoticeSeconds = 1.0f;

/// Only plain, matchable pieces off land panels change colour.
bool IsShuffled(const Board& bd) {
  const PanelDefinition* pnd = bd.PND();
  if (pnd != nullptr && pnd->Is<LandPanel>()) return false;
  const PieceDefinition* pd = bd.PD();
  return pd != nullptr && pd->isMatchable && !pd->ignoreShuffle;
}

/// Gives a cell of the search its colour. A piece that is already plain only takes the colour: the
/// search may try a thousand colourings within one frame and only the last is ever shown, so views
/// are built by the scramble and the final colours, not on every pass.
void TryColour(Board& bd, NormalPiece* normal, int32_t colour) {
  GamePiece& piece = *bd.Piece();
  if (piece.PD() != normal) {
    bd.ResetPiece(normal, colour);
    return;
  }
  piece.SetColorIndex(colour);
  bd.IsNeedMatchCheck = true;
  bd.SetState(Board::STATE::STABLE);
}

/// The plain piece kind of the table.
NormalPiece* PlainKind(const GameManager& gm) {
  for (PieceDefinition* pd : gm.PieceTypes) {
    if (pd != nullptr && pd->Is<NormalPiece>()) return static_cast<NormalPiece*>(pd);
  }
  return nullptr;
}

}  // namespace

GamePump* ShufflePump::Next() {
  GameManager* gm = GM();
  if (gm->State() == QRV_GAMESTATE::SHUFFLE) return this;
  if (shuffled) {
    shuffled = false;
    return gm->idlePump;
  }
  gm->Shuffle();
  shuffled = true;
  return this;
}

void ShufflePump::ResetPump() { shuffled = false; }

void GameManager::Shuffle() { StartTask(CoShuffle()); }

rt::Task GameManager::CoShuffle() {
  SetState(QRV_GAMESTATE::SHUFFLE);
  QRVRelay::FireOnShuffle();
  NormalPiece* normal = PlainKind(*this);
  bool found = IsSuggestablePieces();
  // In index order, so that the same seed recolours the same cells the same way.
  std::vector<std::pair<Board*, int32_t>> colours;
  co_await rt::Seconds(kNoticeSeconds);

  if (!found && normal != nullptr) {
    for (int32_t attempts = 0;; ++attempts) {
      colours.clear();
      for (const std::unique_ptr<Board>& bd : boards) {
        if (!IsShuffled(*bd)) continue;
        const int32_t c = GetRandomColorIndex(-1);
        TryColour(*bd, normal, c);
        colours.emplace_back(bd.get(), c);
      }
      found = IsSuggestablePieces();
      if (found || attempts >= kMaxAttempts) break;
    }
  }

  for (int32_t frame = 0; frame < kScrambleFrames; ++frame) {
    for (const auto& [bd, colour] : colours) bd->ResetPiece(normal, GetRandomColorIndex(-1));
    co_await rt::Seconds(kScrambleStep);
  }

  // Only a search in which no pass found a move loses the level.
  if (!found) {
    EndGame(GAMEOVER_REASON::NO_MORE_TO_MATCH, false, 0);
    co_return;
  }
  for (const auto& [bd, colour] : colours) bd->ResetPiece(normal, colour);
  SetState(QRV_GAMESTATE::PLAY);
}
