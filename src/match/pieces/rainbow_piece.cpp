// The rainbow piece (`SpecialFive`): how a line of five makes it, and its colour-wide destroy.
#include <vector>

#include "app/sound/kx_sound_helper.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/normal_piece.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/rainbow_sweep.h"
#include "match/pieces/special_powers.h"
#include "runtime/core/describe.h"

namespace {

/// The cell of a fired or removed rainbow stays busy this long, past its sweep's hits.
constexpr float kDestroySeconds = 2.0f;
/// The rainbow stands this far in front of its cell while it sweeps.
constexpr float kAnimationForward = 40.0f;

}  // namespace

void SpecialFive::OnPieceCreate(GamePiece&) {
  // A view may be made with no engine running (a preview); only a piece made in play is heard.
  if (GameManager* gm = GM(); gm != nullptr && gm->State() == QRV_GAMESTATE::PLAY) KXSoundHelper::Play("5m");
}

int32_t SpecialFive::OnPieceDestroy(GamePiece& gp, bool) {
  if (LocalDailyQuestMgr* quests = GM()->gameDayQuestData.Get()) ++quests->Quest_UseRainbowBreakerCount;
  return SpecialPowers::DestroyScore(*this, gp);
}

int32_t SpecialFive::GetColorIndex() { return 0; }

float SpecialFive::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return kDestroySeconds; }

void SpecialFive::PerformPower(GamePiece& gp) {
  GameManager* gm = GM();
  Board* cell = gp.Owner();
  if (cell == nullptr) return;
  gm->SetPump(gm->waitStablePump);
  if (MissionCollectManager* goals = MissionCollectManager::ins())
    goals->CollectBoosterBlock(*cell, this, SJ_COMBINE_TYPE::RAINBOW);
  if (gm->State() != QRV_GAMESTATE::BONUS) {
    if (Data::GameDataRecord* record = Economy::GameRecord()) {
      ++record->RainbowLollipopCount;
      Economy::SaveGameRecord();
    }
  }
  StartTask(CoPerformRainbowPower(cell, -1));
}

bool SpecialFive::IsCombinable(GamePiece&, GamePiece& other) {
  return other.PD() != nullptr && (other.PD()->isMatchable || other.PD()->Is<SpecialFive>());
}

bool SpecialFive::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                        std::vector<Board*>&, int32_t& score) {
  score = 0;
  if (bd == nullptr || !MatchShape::IsFiveShape(linkX, linkY)) return false;
  SwapMysteryPiece(bd, linkX, linkY);
  Board* base = bd;
  const bool onMystery = base->PD() != nullptr && base->PD()->Is<MysteryPiece>();
  SpecialFive* self = this;
  score = createScore + base->Hit({.isByMatch = true,
                                   .onComplete =
                                       [base, self, onMystery] {
                                         if (!onMystery) base->ResetPiece(self, 0);
                                       },
                                   .isShowEffect = true});
  return true;
}

rt::Task SpecialFive::CoPerformRainbowPower(Board* bd, int32_t colorIndex) {
  co_await RainbowSweep::CoColourSweep(
      bd, colorIndex, {.kind = this, .forward = kAnimationForward, .skipLand = true}, rainbowTail);
}

RT_DESCRIBE(SpecialFive, PieceDefinition) { d.Field("rainbowTail", &SpecialFive::rainbowTail); }
