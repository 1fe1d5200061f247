// The mystery piece: its spawn counting, its destroy and the conversion of its cell.
#include "match/pieces/mystery_piece.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/board_internal.h"
#include "match/board/qrv_relay.h"
#include "match/effects/effect_manager.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/tween/tween.h"

using board_internal::PanelKind;
using board_internal::PieceKind;

namespace {

// Serves both as the length of the shrink tween and as the wait ShowDestroyEffect answers, so the
// destroy completes as the shrink ends. Changing one without the other would cut the shrink short
// or leave a pause.
constexpr float kShrinkSeconds = 0.3f;
constexpr float kShrunk = 0.5f;
/// A time bomb made by a conversion on a level without a default counter.
constexpr int32_t kFallbackTimeBomb = 9;

// Floors a count from the level, so that 0 or a negative value acts as 1.
int32_t AtLeastOne(int32_t n) { return std::max(1, n); }

/// What one row of the conversion table makes.
enum class Made { Nothing, Line, Bomb, Rainbow, Penguin, SpiralSnow, TimeBomb, Chameleon, Plain, X };
enum class Laid { Nothing, Frost, Snow, Caramel, Factory, Cage };

// Piece and panel are independent halves of a row: index 4 lays frost and makes a bomb, index 9
// lays snow of durability 3 and makes no piece.
struct Row {
  Made piece;
  Laid panel;
  // Handed to ResetPanel with the panel; not read when the row lays none.
  int32_t durability;
};

/// The conversion table, by index of the level's weights.
constexpr Row kRows[MysteryPiece::kConversionRows]{
    {Made::Line, Laid::Nothing, 0},       {Made::Bomb, Laid::Nothing, 0},
    {Made::Rainbow, Laid::Nothing, 0},    {Made::Line, Laid::Frost, 0},
    {Made::Bomb, Laid::Frost, 0},         {Made::Rainbow, Laid::Frost, 0},
    {Made::Nothing, Laid::Snow, 0},       {Made::Nothing, Laid::Snow, 1},
    {Made::Nothing, Laid::Snow, 2},       {Made::Nothing, Laid::Snow, 3},
    {Made::Nothing, Laid::Snow, 4},       {Made::Nothing, Laid::Caramel, 0},
    {Made::Nothing, Laid::Factory, 0},    {Made::Penguin, Laid::Nothing, 0},
    {Made::SpiralSnow, Laid::Nothing, 0}, {Made::TimeBomb, Laid::Nothing, 0},
    {Made::Chameleon, Laid::Nothing, 0},  {Made::Plain, Laid::Cage, 0},
    {Made::X, Laid::Nothing, 0},
};

// Null tells Convert to leave the cell's panel as it is.
PanelDefinition* PanelFor(const GameManager* gm, Laid panel) {
  switch (panel) {
    case Laid::Frost:
      return PanelKind<FrostPanel>(gm);
    case Laid::Snow:
      return PanelKind<SnowPanel>(gm);
    case Laid::Caramel:
      return PanelKind<CaramelPanel>(gm);
    case Laid::Factory:
      return PanelKind<FactoryPanel>(gm);
    case Laid::Cage:
      return PanelKind<CagePanel>(gm);
    case Laid::Nothing:
      break;
  }
  return nullptr;
}

/// The kind a row makes; null for none (or for a kind this game cannot make).
PieceDefinition* PieceFor(const GameManager* gm, Made piece) {
  switch (piece) {
    case Made::Line:
      // Even chance: 0 horizontal, 1 vertical.
      if (KXCommon::KXTool::Rand(0, 2) == 0) return PieceKind<HorizontalPiece>(gm);
      return PieceKind<VerticalPiece>(gm);
    case Made::Bomb:
      return PieceKind<BombPiece>(gm);
    case Made::Rainbow:
      return PieceKind<SpecialFive>(gm);
    case Made::Penguin:
      return PieceKind<PenguinPiece>(gm);
    case Made::SpiralSnow:
      return PieceKind<SpiralSnowPiece>(gm);
    case Made::TimeBomb:
      return PieceKind<TimeBombPiece>(gm);
    case Made::Chameleon:
      return PieceKind<ChameleonPiece>(gm);
    case Made::Plain:
      return PieceKind<NormalPiece>(gm);
    case Made::X:
      return PieceKind<XPiece>(gm);
    case Made::Nothing:
      break;
  }
  return nullptr;
}

/// The rainbow and the spiral snow are colourless; the others take the engine's next colour.
bool Colourless(Made piece) { return piece == Made::Rainbow || piece == Made::SpiralSnow; }

}  // namespace

// Each subscription is keyed by `this`, the same key OnDisable uses to remove it. The handlers
// capture `this`, so they must not stay subscribed beyond the life of the kind.
void MysteryPiece::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
  QRVRelay::OnBoardStable.Subscribe(this, [this] { OnBoardStable(); });
}

void MysteryPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  QRVRelay::OnBoardStable.UnsubscribeAll(this);
}

// The kind object outlives a level, so what the last level left in the counters is cleared here
// before play begins.
void MysteryPiece::OnGameReady() {
  spawned = false;
  moveForMystery = 0;
  const Data::Level* level = GM() != nullptr ? GM()->CurrentLevel() : nullptr;
  spawnableCount = AtLeastOne(level != nullptr ? level->randomChangerGenerateCount : 0);
}

void MysteryPiece::OnPlayerMove() {
  const Data::Level* level = GM() != nullptr ? GM()->CurrentLevel() : nullptr;
  // The maximum is taken as written here, while IsChanceOfSpawn raises it to at least 1. Moves
  // made on a full board are not saved up for later.
  if (level != nullptr && Block::TotalCount_RandomChanger < level->randomchangerMaxNumber) ++moveForMystery;
}

void MysteryPiece::OnBoardStable() {
  const Data::Level* level = GM() != nullptr ? GM()->CurrentLevel() : nullptr;
  // The allowance is renewed at each stable board, spawn or not; it does not add up over several
  // boards.
  spawnableCount = AtLeastOne(level != nullptr ? level->randomChangerGenerateCount : 0);
  // The move count restarts only after a spawn. If the interval was reached but no refill could
  // place a piece, the count stays and the spawn remains due.
  if (spawned) {
    moveForMystery = 0;
    spawned = false;
  }
}

PieceDefinition* MysteryPiece::GetSpawnableDefinition(Point) {
  const Data::Level* level = GM() != nullptr ? GM()->CurrentLevel() : nullptr;
  // The enable flag must be tested before IsChanceOfSpawn, because a yes from that call already
  // uses up allowance.
  if (level == nullptr || !level->randomchangerEnable) return nullptr;
  return IsChanceOfSpawn() ? this : nullptr;
}

// Tests in order: enough moves, room below the maximum, then allowance or a shortfall below the
// minimum. With interval 3, minimum 2, maximum 5 and a generate count of 1, the third move opens
// spawning. The first yes takes the allowance from 1 to 0; a further yes then needs fewer than 2
// on the board. The move count is not reset here, so one refill can bring several pieces.
bool MysteryPiece::IsChanceOfSpawn() {
  const Data::Level* level = GM() != nullptr ? GM()->CurrentLevel() : nullptr;
  if (level == nullptr || moveForMystery < level->randomchangerGenerateInterval) return false;
  const int32_t onBoard = Block::TotalCount_RandomChanger;
  if (onBoard >= AtLeastOne(level->randomchangerMaxNumber)) return false;
  if (onBoard >= AtLeastOne(level->randomchangerMinNumber) && spawnableCount <= 0) return false;
  // Goes below zero when pieces are let in to reach the minimum; that does no harm, as the test is
  // `<= 0` and OnBoardStable sets the count afresh.
  --spawnableCount;
  spawned = true;
  return true;
}

// Unlike NormalPiece, this ignores the by-match flag, so destroyScore is given for a match as
// well.
int32_t MysteryPiece::OnPieceDestroy(GamePiece& gp, bool) {
  int32_t score = destroyScore;
  if (Board* cell = gp.Owner(); cell != nullptr && cell->IsShaded()) {
    cell->SetShadedDurability(cell->ShadedDurability() - 1);
    score += GM()->backlayersScore;
  }
  KXSoundHelper::Play("mysteryjewel_crack");
  return score;
}

float MysteryPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  rt::Object* view = gp.GO().Get();
  if (view == nullptr) return kShrinkSeconds;
  // The position is copied now and captured by value, because the smoke appears after the shrink
  // and must not depend on `gp` still existing.
  const glm::vec3 at = gp.Position();
  // The target is relative to the current scale: a view at 1.2 shrinks to 0.6.
  view->ScaleTo(view->LocalScale() * kShrunk, kShrinkSeconds).SetEase(rt::Ease::Linear).OnComplete([at] {
    if (EffectManager* effects = EffectManager::ins) effects->ShowSmokeEffect(at);
  });
  return kShrinkSeconds;
}

// The row is drawn at the moment of destruction, so nothing about the outcome is stored on the
// piece beforehand.
void MysteryPiece::OnPieceDestroyed(Board& bd, int32_t) { Convert(bd, GetMysteryConversionCaseIndex()); }

int32_t MysteryPiece::GetMysteryConversionCaseIndex() {
  const Data::Level* level = GM() != nullptr ? GM()->CurrentLevel() : nullptr;
  if (level == nullptr || !level->randomchangerConvertProbability) return -1;
  const std::vector<int32_t>& weights = *level->randomchangerConvertProbability;
  const int32_t sum = std::accumulate(weights.begin(), weights.end(), 0);
  if (sum <= 0) return -1;
  // The upper bound is exclusive. With weights {10, 0, 30} the sum is 40 and r runs from 0 to 39.
  const int32_t r = KXCommon::KXTool::Rand(0, sum);
  int32_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    // The comparison must be strict. With weights {10, 0, 30}, r = 9 gives index 0, and r = 10
    // passes both running sums of 10 and gives index 2. A weight of 0 is therefore never drawn;
    // `>=` would let index 1 through at r = 10.
    if (running > r) return static_cast<int32_t>(i);
  }
  return -1;
}

void MysteryPiece::Convert(Board& bd, int32_t index) {
  // A weight list may be longer than the table; an index without a row converts to nothing.
  if (index < 0 || index >= kConversionRows) return;
  GameManager* gm = GM();
  const Row& row = kRows[index];
  // The panel is laid before the piece is looked up, so rows that make no piece still change the
  // cell through this line.
  if (PanelDefinition* panel = PanelFor(gm, row.panel)) bd.ResetPanel(panel, row.durability, nullptr, -1);
  PieceDefinition* kind = PieceFor(gm, row.piece);
  if (kind == nullptr) return;
  // Colourless kinds get index 0 and do not ask the engine for a colour.
  const int32_t color = Colourless(row.piece) ? 0 : gm->GetRandomColorIndex(-1);
  bd.ResetPiece(kind, color);
  const Data::Level* level = gm->CurrentLevel();
  const int32_t counter =
      level != nullptr && level->defaultFallBackTime > 0 ? level->defaultFallBackTime : kFallbackTimeBomb;
  // The counter goes to whatever piece the cell now holds, not just to time bombs. A level value
  // of 15 is used as it is; 0 or less gives 9.
  if (bd.Piece()) bd.Piece()->SetFallBackTime(counter);
}
