// The glazed piece (spawn counting, destroy) and the glazer's step, which coats the plain piece on
// every glazer once per player move.
#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/elements/belt_pumps.h"
#include "match/elements/element_pieces.h"
#include "match/elements/element_views.h"
#include "match/elements/panel_kinds.h"
#include "match/elements/spawn_allowance.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(Glazer, rt::Component) {
  d.Field("animation", &Glazer::animation);
  d.Field("animator", &Glazer::animator);
}

namespace {

constexpr float kGlazedEffectSeconds = 0.2f;

// With no level the limits keep their defaults, so callers need no null check of their own. The
// `columns` entry points into the level's own data rather than copying it, so use the result only
// while that level lives.
spawn_allowance::Limits LimitsOf(const Data::Level* level) {
  if (level == nullptr) return {};
  return {.enable = level->doubleLifeEnable,
          .columns = &level->doubleLifeSpawnColumn,
          .interval = level->doubleLifeGenerateInterval,
          .maxNumber = level->doubleLifeMaxNumber,
          .minNumber = level->doubleLifeMinNumber,
          .generateCount = level->doubleLifeGenerateCount};
}

bool IsGlazer(const Board& bd) { return bd.PND() != nullptr && bd.PND()->Is<GlazerPanel>(); }

}  // namespace

void GlazedPiece::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
  QRVRelay::OnBoardStable.Subscribe(this, [this] { OnBoardStable(); });
}

void GlazedPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  QRVRelay::OnBoardStable.UnsubscribeAll(this);
}

void GlazedPiece::OnGameReady() {
  spawned = false;
  moveForGlazer = 0;
  spawnableCount = spawn_allowance::PerSettle(LimitsOf(GM() ? GM()->CurrentLevel() : nullptr));
}

// Moves stop counting while the board holds `doubleLifeMaxNumber` or more. With a maximum of 3 and
// 3 on the board the count stands still, and it resumes once one is gone.
void GlazedPiece::OnPlayerMove() {
  const Data::Level* level = GM() ? GM()->CurrentLevel() : nullptr;
  if (level != nullptr && Block::TotalCount_DoubleLife < level->doubleLifeMaxNumber) ++moveForGlazer;
}

// The allowance is renewed at every settle, but the move count restarts only when `spawned` is
// set. A count that led to no spawn is therefore carried over to the next refill.
void GlazedPiece::OnBoardStable() {
  spawnableCount = spawn_allowance::PerSettle(LimitsOf(GM() ? GM()->CurrentLevel() : nullptr));
  if (spawned) {
    moveForGlazer = 0;
    spawned = false;
  }
}

// The column is tested first, so a column outside the level's list never reaches `IsChanceOfSpawn`
// and the counters it hands on.
PieceDefinition* GlazedPiece::GetSpawnableDefinition(Point pt) {
  if (!spawn_allowance::InColumn(LimitsOf(GM() ? GM()->CurrentLevel() : nullptr), pt.X)) return nullptr;
  return IsChanceOfSpawn() ? this : nullptr;
}

bool GlazedPiece::IsChanceOfSpawn() {
  const spawn_allowance::Limits limits = LimitsOf(GM() ? GM()->CurrentLevel() : nullptr);
  return spawn_allowance::Grant(limits, moveForGlazer, Block::TotalCount_DoubleLife, spawnableCount, spawned);
}

// A match earns nothing for the piece itself, yet the under layer still pays. With shaded
// durability 1 and a match, the cell drops to 0 and the answer is `backlayersScore` alone.
// Durability 0 still counts as a layer and drops to -1, after which this branch is skipped.
int32_t GlazedPiece::OnPieceDestroy(GamePiece& gp, bool isByMatch) {
  int32_t score = isByMatch ? 0 : destroyScore;
  if (Board* cell = gp.Owner(); cell != nullptr && cell->ShadedDurability() >= 0) {
    cell->SetShadedDurability(cell->ShadedDurability() - 1);
    score += GM()->backlayersScore;
  }
  return score;
}

float GlazedPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) {
  KXSoundHelper::Play("dounut_destroy");
  return kGlazedEffectSeconds;
}

void GlazerPump::ResetPump() {
  transformCount = 0;
  transformed = false;
  InitGlazer();
}

// The list borrows raw pointers from the manager's boards and is taken once per reset, so `Next`
// has to test each cell again before using it.
void GlazerPump::InitGlazer() {
  glazers.clear();
  for (const auto& cell : GM()->boards)
    if (IsGlazer(*cell)) glazers.push_back(cell.get());
}

// Runs as a small state machine over repeated calls. It waits for a stable board, starts the
// coats, answers itself until `transformCount` is back to 0, then leaves through `transformed`.
// With two eligible glazers the count goes 2, 1, 0, and the following call moves on.
GamePump* GlazerPump::Next() {
  GameManager& gm = *GM();
  if (transformCount > 0) return this;
  if (transformed) {
    transformed = false;
    return GetNextPhaseOfEnd();
  }
  if (!gm.IsAllBoardStable()) return this;
  for (Board* bd : glazers) {
    // A boss, chocolate caramel or marshmallow may have replaced the glazer since set-up.
    if (!IsGlazer(*bd) || !bd->IsFilled() || !bd->PD()->Is<NormalPiece>()) continue;
    // The cell leaves STABLE until its coat is done, when the callback restores it and asks for a
    // match check.
    bd->SetState(Board::STATE::SWAP);
    ++transformCount;
    bd->ChangeDoubleLifePiece([this](Board& done) {
      --transformCount;
      done.IsNeedMatchCheck = true;
      done.SetState(Board::STATE::STABLE);
    });
  }
  // Zero here means there is nothing to wait for, either because no glazer held a plain piece or
  // because the callbacks have already run.
  if (transformCount <= 0) return GetNextPhaseOfEnd();
  // Without this flag the call after the last callback would scan the glazers again instead of
  // ending the step.
  transformed = true;
  return this;
}
