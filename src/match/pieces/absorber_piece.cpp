/*
 * Decides when an absorber piece may spawn, from the moves counted, the number on the board and a
 * per-turn allowance. Relay events drive this state: game ready resets it, player moves advance
 * the counter, and a stable board renews the allowance. A destroyed absorber blocks further spawns
 * until the board is stable again.
 */
#include "match/pieces/absorber_piece.h"

#include <algorithm>

#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"

bool BoosterEffectAbsorberPiece::DestroyedThisTurn = false;

RT_DESCRIBE(BoosterEffectAbsorberPiece, PieceDefinition) {}

namespace {

const Data::Level* LevelOf(const GameManager* gm) { return gm != nullptr ? gm->CurrentLevel() : nullptr; }

int32_t AtLeastOne(int32_t n) { return std::max(1, n); }

}  // namespace

void BoosterEffectAbsorberPiece::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
  QRVRelay::OnBoardStable.Subscribe(this, [this] { OnBoardStable(); });
}

void BoosterEffectAbsorberPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  QRVRelay::OnBoardStable.UnsubscribeAll(this);
}

void BoosterEffectAbsorberPiece::OnGameReady() {
  spawned = false;
  moveForSpiralSnow = 0;
  DestroyedThisTurn = false;
  const Data::Level* level = LevelOf(GM());
  spawnableCount = AtLeastOne(level != nullptr ? level->effectAbsorberGenerateCount : 0);
}

void BoosterEffectAbsorberPiece::OnPlayerMove() {
  const Data::Level* level = LevelOf(GM());
  // Moves made while the board holds the level's maximum do not count, so the interval advances
  // only while there is room.
  if (level != nullptr && Block::TotalCount_BoosterEffectAbsorber < level->effectAbsorberMaxNumber)
    ++moveForSpiralSnow;
}

void BoosterEffectAbsorberPiece::OnBoardStable() {
  DestroyedThisTurn = false;
  const Data::Level* level = LevelOf(GM());
  spawnableCount = AtLeastOne(level != nullptr ? level->effectAbsorberGenerateCount : 0);
  // The move counter restarts here rather than at the spawn, so several spawns of one turn can
  // pass the interval test.
  if (spawned) {
    moveForSpiralSnow = 0;
    spawned = false;
  }
}

PieceDefinition* BoosterEffectAbsorberPiece::GetSpawnableDefinition(Point) {
  const Data::Level* level = LevelOf(GM());
  // The chance test comes last because a success spends one spawn of the allowance and marks the
  // turn as spawned.
  if (level == nullptr || !level->effectAbsorberEnable || !IsChanceOfSpawn()) return nullptr;
  return this;
}

bool BoosterEffectAbsorberPiece::IsChanceOfSpawn() {
  const Data::Level* level = LevelOf(GM());
  if (DestroyedThisTurn || level == nullptr) return false;
  const int32_t onBoard = Block::TotalCount_BoosterEffectAbsorber;
  if (moveForSpiralSnow < level->effectAbsorberGenerateInterval) return false;
  if (onBoard >= AtLeastOne(level->effectAbsorberMaxNumber)) return false;
  // Below the minimum the allowance is ignored and may go negative. With a minimum of 2, an
  // allowance of 1 and 1 on the board, a call passes and leaves 0; once 2 are on the board, the
  // next is refused until the allowance is renewed.
  if (onBoard >= AtLeastOne(level->effectAbsorberMinNumber) && spawnableCount <= 0) return false;
  --spawnableCount;
  spawned = true;
  return true;
}

int32_t BoosterEffectAbsorberPiece::GetColorIndex() { return 0; }

int32_t BoosterEffectAbsorberPiece::OnPieceDestroy(GamePiece&, bool) {
  DestroyedThisTurn = true;
  if (GM() != nullptr && GM()->State() == QRV_GAMESTATE::PLAY) KXSoundHelper::Play("spiralsnow_destroy");
  return destroyScore;
}

float BoosterEffectAbsorberPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) {
  constexpr float kVanishSeconds = 0.2f;
  return kVanishSeconds;
}
