/*
 * Keeps the spawn budget of the gravity-up piece, creates one from a match and settles what its
 * destruction brings. Game events drive the budget: moves add up, a granted spawn marks the count
 * as used, and a stable board renews the allowance and may restart the count. Asking for a
 * spawnable definition goes through the spawn test, so a yes already changes that state.
 * Destruction scores first, then moves the divider, then may send the goal icon.
 */
#include "match/elements/gravity_up_piece.h"

#include <algorithm>

#include "data/model.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/mystery_piece.h"

namespace {

const Data::Level* LevelOf(const GameManager* gm) { return gm ? gm->CurrentLevel() : nullptr; }

// Turns a level value of 0 or less into 1. A `gravityUpSpawnCount` of 0 thus still gives an
// allowance of 1, and it is the separate test in `IsChanceOfSpawn` that keeps such a level from
// spawning.
int32_t AtLeastOne(int32_t n) { return std::max(1, n); }

constexpr int32_t kTopRow = 8;

}  // namespace

int32_t GravityUpPiece::TotalCount() {
  GameManager* gm = QRVUtils::GM;
  return gm ? static_cast<int32_t>(gm->GetPieces<GravityUpPiece>().size()) : 0;
}

void GravityUpPiece::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
  QRVRelay::OnBoardStable.Subscribe(this, [this] { OnBoardStable(); });
}

void GravityUpPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  QRVRelay::OnBoardStable.UnsubscribeAll(this);
}

void GravityUpPiece::OnGameReady() {
  spawned = false;
  moveForGravityUp = 0;
  const Data::Level* level = LevelOf(GM());
  spawnableCount = AtLeastOne(level ? level->gravityUpSpawnCount : 0);
}

void GravityUpPiece::OnPlayerMove() {
  const Data::Level* level = LevelOf(GM());
  if (level && TotalCount() < level->gravityUpMaxNumber) ++moveForGravityUp;
}

// The allowance is refilled at every settle, whereas the move count restarts only after a spawn.
// If the interval was reached but nothing spawned, the count stays and the next refill may still
// bring a piece.
void GravityUpPiece::OnBoardStable() {
  const Data::Level* level = LevelOf(GM());
  spawnableCount = AtLeastOne(level ? level->gravityUpSpawnCount : 0);
  if (level && moveForGravityUp >= level->gravityUpGenerateInterval && spawned) {
    moveForGravityUp = 0;
    spawned = false;
  }
}

// All refusals come before the allowance is touched, so a no costs nothing. Call it once per piece
// wanted, because each yes changes the counters.
bool GravityUpPiece::IsChanceOfSpawn() {
  const Data::Level* level = LevelOf(GM());
  if (!level || !level->isReverseGravityUseLevel || level->gravityUpSpawnCount == 0) return false;
  if (GameManager::reverseGravityY == kTopRow) return false;
  if (moveForGravityUp < level->gravityUpGenerateInterval) return false;
  // The rows above the divider cap the number too. With the divider at 6 only 8 - 6 = 2 fit, so
  // two on the board refuse a third even when the level's maximum is 5.
  const int32_t onBoard = TotalCount();
  if (onBoard >= AtLeastOne(level->gravityUpMaxNumber) || onBoard >= kTopRow - GameManager::reverseGravityY)
    return false;
  if (spawnableCount <= 0) return false;
  --spawnableCount;
  spawned = true;
  return true;
}

// `IsChanceOfSpawn` stands last in the condition so that it runs, and spends, only when the level
// allows reverse gravity.
PieceDefinition* GravityUpPiece::GetSpawnableDefinition(Point) {
  const Data::Level* level = LevelOf(GM());
  if (!level || !level->isReverseGravityUseLevel || !IsChanceOfSpawn()) return nullptr;
  return this;
}

bool GravityUpPiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                           std::vector<Board*>&, int32_t& score) {
  score = 0;
  constexpr size_t kRun = 2;
  if (!bd || linkX.size() < kRun || linkY.size() < kRun) return false;
  SwapMysteryPiece(bd, linkX, linkY);
  // The completion callback can outlive this call, so it captures the cell pointer and not the
  // caller's reference `bd`.
  Board* cell = bd;
  // Colour and mystery state are read before the hit, since the hit may change the piece they
  // describe. A cell that held a mystery piece is hit but not turned into this kind.
  const int32_t color = cell->ColorIndex();
  const bool wasMystery = cell->PD() && cell->PD()->Is<MysteryPiece>();
  score = createScore + cell->Hit({.isByMatch = true,
                                   .onComplete =
                                       [cell, kind = this, color, wasMystery] {
                                         if (!wasMystery) cell->ResetPiece(kind, color);
                                       },
                                   .isShowEffect = true});
  return true;
}

std::vector<Board*> GravityUpPiece::GetMatchedBoards(const std::vector<Board*>& linkX,
                                                     const std::vector<Board*>& linkY) {
  if (linkX.size() > 1) return linkX;
  if (linkY.size() >= 2) return linkY;
  return {};
}

float GravityUpPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  if (EffectManager* effects = EffectManager::ins) effects->ShowGravityEffect(gp.Position(), gp.ColorIndex());
  return effectTime;
}

// The score is complete before the manager is needed, so without one the piece's own points are
// still returned.
int32_t GravityUpPiece::OnPieceDestroy(GamePiece& gp, bool) {
  GameManager* gm = GM();
  int32_t score = destroyScore;
  Board* cell = gp.Owner();
  if (cell && cell->ShadedDurability() >= 0) {
    cell->SetShadedDurability(cell->ShadedDurability() - 1);
    if (gm) score += gm->backlayersScore;
  }
  if (!gm) return score;
  // The divider moves for every destroyed piece, whether or not the level has a divider goal; only
  // the icon depends on the goal and is left out in the bonus phase.
  gm->MoveUpGravityEffect();
  const Data::Level* level = LevelOf(gm);
  if (level && level->isReverseGravityTargetLevel &&
      gm->GravityUpCollectTargetCount() - gm->gravityUpCollectCount >= 0 &&
      gm->State() != QRV_GAMESTATE::BONUS)
    AnimateGainGravityUpBlock(gp);
  return score;
}

void GravityUpPiece::AnimateGainGravityUpBlock(GamePiece& gp) {
  Board* cell = gp.Owner();
  MissionCollectManager* goals = MissionCollectManager::ins();
  if (cell && goals) goals->CollectGravityUp(*cell, gp.ColorIndex(), gp.GO().Get());
}
