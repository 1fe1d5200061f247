/*
 * Controls when new time bombs may enter the board and what happens as one is created or
 * destroyed. Game events drive three kind-wide counters: a ready game resets them, player moves
 * raise the move count, and a stable board renews the allowance. A refill asks
 * `GetSpawnableDefinition`, whose yes spends the allowance and sets `spawned`; the next stable
 * board then restarts the move count. The number of bombs present comes from the shared
 * `Block::TotalCount_MoveBomb`.
 */
#include "match/elements/time_bomb_piece.h"

#include <algorithm>

#include "data/model.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"

namespace {

const Data::Level* LevelOf(const GameManager* gm) { return gm ? gm->CurrentLevel() : nullptr; }

int32_t AtLeastOne(int32_t n) { return std::max(1, n); }

}  // namespace

void TimeBombPiece::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
  QRVRelay::OnBoardStable.Subscribe(this, [this] { OnBoardStable(); });
}

void TimeBombPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  QRVRelay::OnBoardStable.UnsubscribeAll(this);
}

void TimeBombPiece::OnGameReady() {
  spawned = false;
  moveForTimeBomb = 0;
  const Data::Level* level = LevelOf(GM());
  spawnableCount = AtLeastOne(level ? level->moveBombGenerateCount : 0);
}

void TimeBombPiece::OnPlayerMove() {
  const Data::Level* level = LevelOf(GM());
  // At the maximum the count stands still but is not cleared.
  if (level && Block::TotalCount_MoveBomb < level->moveBombMaxNumber) ++moveForTimeBomb;
}

void TimeBombPiece::OnBoardStable() {
  const Data::Level* level = LevelOf(GM());
  // The allowance is renewed at every stable board, but the move count restarts only after a
  // spawn, so an interval that has run out stays open until a bomb comes.
  spawnableCount = AtLeastOne(level ? level->moveBombGenerateCount : 0);
  if (spawned) {
    moveForTimeBomb = 0;
    spawned = false;
  }
}

// Not a pure query: each yes changes the counters, so ask only when a bomb will be placed.
bool TimeBombPiece::IsChanceOfSpawn() {
  const Data::Level* level = LevelOf(GM());
  if (!level) return false;
  const int32_t onBoard = Block::TotalCount_MoveBomb;
  if (moveForTimeBomb < level->moveBombGenerateInterval) return false;
  if (onBoard >= AtLeastOne(level->moveBombMaxNumber)) return false;
  // Below the minimum the allowance of the turn does not hold; it then goes below 0.
  if (onBoard >= AtLeastOne(level->moveBombMinNumber) && spawnableCount <= 0) return false;
  // With a minimum of 2 and an allowance of 1, a yes at no bombs leaves 0, a yes at one bomb
  // leaves -1, and at two bombs the answer is no.
  --spawnableCount;
  spawned = true;
  return true;
}

PieceDefinition* TimeBombPiece::GetSpawnableDefinition(Point) {
  const Data::Level* level = LevelOf(GM());
  // The enable flag is tested first, so a level without bombs never spends the allowance.
  if (!level || !level->moveBombEnable || !IsChanceOfSpawn()) return nullptr;
  return this;
}

void TimeBombPiece::OnPieceCreate(GamePiece& gp) {
  if (const Data::Level* level = LevelOf(GM())) gp.SetFallBackTime(level->defaultFallBackTime);
}

int32_t TimeBombPiece::OnPieceDestroy(GamePiece& gp, bool) {
  int32_t score = destroyScore;
  Board* cell = gp.Owner();
  // Durability 0 is the last layer: it drops to -1 and still earns the layer points.
  if (cell && cell->ShadedDurability() >= 0) {
    cell->SetShadedDurability(cell->ShadedDurability() - 1);
    if (GM()) score += GM()->backlayersScore;
  }
  return score;
}

float TimeBombPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  if (EffectManager* effects = EffectManager::ins) effects->CrushColorBlocker(gp.Position(), gp.ColorIndex());
  // The same time is answered when no effect manager exists, so the caller's timing does not
  // change.
  return effectTime;
}
