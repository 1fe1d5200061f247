/*
 * Runs creation, destruction and the 2 x 2 hand-over for each kind built on it, with the traits
 * supplying the sound and the counter. The silence flag belongs to the kind, not to one piece, so
 * it is raised for a single hit.
 */
#include "match/pieces/breaker_piece.h"

#include "app/sound/kx_sound_helper.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "match/pieces/special_powers.h"

void BreakerPiece::OnPieceCreate(GamePiece&) {
  const bool heard = !traits_.soundOnlyInPlay || (GM() != nullptr && GM()->State() == QRV_GAMESTATE::PLAY);
  if (heard) KXSoundHelper::Play(traits_.makeSound);
  doNotShowEffect = false;
}

int32_t BreakerPiece::OnPieceDestroy(GamePiece& gp, bool) {
  if (LocalDailyQuestMgr* quests = GM()->gameDayQuestData.Get()) ++(quests->*traits_.questCount);
  return SpecialPowers::DestroyScore(*this, gp);
}

float BreakerPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }

void BreakerPiece::HandToTwotwo(GamePiece& gp, GamePiece& other, TwotwoPiece::Combination_type carried) {
  Board* mine = gp.Owner();
  Board* theirs = other.Owner();
  auto* twotwo = dynamic_cast<TwotwoPiece*>(other.PD());
  // Owners and kind are read before this hit, and `comboType` is set before the second.
  doNotShowEffect = true;
  if (mine != nullptr) mine->Hit();
  doNotShowEffect = false;
  if (twotwo != nullptr) twotwo->comboType = carried;
  if (theirs != nullptr) theirs->Hit();
}
