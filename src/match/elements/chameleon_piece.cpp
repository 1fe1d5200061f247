// The chameleon: its spawn counting, its second colour, its destroy and its colour swap, and the
// step that swaps every chameleon once per player move.
#include <functional>
#include <memory>

#include "data/model.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/effects/effect_manager.h"
#include "match/elements/belt_pumps.h"
#include "match/elements/element_pieces.h"
#include "match/elements/spawn_allowance.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

namespace {

// Used by both the view's tweens and the swap timer, so the colour changes at 0.3 s, when the view
// is smallest, and the swap reports at 0.6 s.
constexpr float kHalfSwap = 0.3f;
constexpr float kShrunk = 0.01f;
/// Draws of the second colour before a level without another colour keeps the piece's own.
constexpr int32_t kColourDraws = 16;
/// The id of the swaps' timers, killed when a level is set up again and when the kind goes.
constexpr const char* kSwapTimers = "ChameleonPiece.Change";

// A null level gives default limits. `columns` points into the level's own data, so the result
// must not outlive the level.
spawn_allowance::Limits LimitsOf(const Data::Level* level) {
  if (level == nullptr) return {};
  return {.enable = level->chameleonEnable,
          .columns = &level->chameleonSpawnColumn,
          .interval = level->chameleonGenerateInterval,
          .maxNumber = level->chameleonMaxNumber,
          .minNumber = level->chameleonMinNumber,
          .generateCount = level->chameleonGenerateCount};
}

// Null when the piece has no view or the view carries no `Block`; callers must check.
Block* BlockOf(const GamePiece& gp) { return gp.GO() ? gp.GO()->Get<Block>() : nullptr; }

}  // namespace

void ChameleonPiece::OnEnable() {
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
  QRVRelay::OnBoardStable.Subscribe(this, [this] { OnBoardStable(); });
}

void ChameleonPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  QRVRelay::OnBoardStable.UnsubscribeAll(this);
  rt::TweenEngine::Kill(kSwapTimers);
}

void ChameleonPiece::OnGameReady() {
  rt::TweenEngine::Kill(kSwapTimers);
  spawned = false;
  moveForChameleon = 0;
  // The level's limits are read afresh here, because the kind outlives a single set-up of the
  // level.
  spawnableCount = spawn_allowance::PerSettle(LimitsOf(GM() ? GM()->CurrentLevel() : nullptr));
}

// Moves count only while the board holds fewer chameleons than the level's maximum. With a maximum
// of 3, a move made with 2 on the board adds one, and a move made with 3 adds nothing.
void ChameleonPiece::OnPlayerMove() {
  const Data::Level* level = GM() ? GM()->CurrentLevel() : nullptr;
  if (level != nullptr && Block::TotalCount_Chameleon < level->chameleonMaxNumber) ++moveForChameleon;
}

// Each settle renews the spawn budget, but the move count restarts only if `spawned` was set.
// Otherwise the moves carry over and add up towards the interval.
void ChameleonPiece::OnBoardStable() {
  spawnableCount = spawn_allowance::PerSettle(LimitsOf(GM() ? GM()->CurrentLevel() : nullptr));
  if (spawned) {
    moveForChameleon = 0;
    spawned = false;
  }
}

PieceDefinition* ChameleonPiece::GetSpawnableDefinition(Point pt) {
  // The column is tested first, so a cell outside the spawn columns returns before `Grant` is
  // handed the move count and the budget.
  if (!spawn_allowance::InColumn(LimitsOf(GM() ? GM()->CurrentLevel() : nullptr), pt.X)) return nullptr;
  return IsChanceOfSpawn() ? this : nullptr;
}

bool ChameleonPiece::IsChanceOfSpawn() {
  const spawn_allowance::Limits limits = LimitsOf(GM() ? GM()->CurrentLevel() : nullptr);
  return spawn_allowance::Grant(limits, moveForChameleon, Block::TotalCount_Chameleon, spawnableCount,
                                spawned);
}

void ChameleonPiece::OnPieceCreate(GamePiece& gp) {
  Block* block = BlockOf(gp);
  if (block == nullptr || GM() == nullptr) return;
  // A level of one colour has no other to draw: the chameleon then keeps its own.
  int32_t next = gp.ColorIndex();
  // Draws until the colour differs from the piece's own: with own colour 2 and draws 2, 2, 4 the
  // second colour is 4. If all sixteen draws match, the second colour equals the own one and a
  // later swap changes nothing visible.
  for (int32_t i = 0; i < kColourDraws; ++i) {
    const int32_t drawn = GM()->GetRandomColorIndex(-1);
    if (drawn != gp.ColorIndex()) {
      next = drawn;
      break;
    }
  }
  block->ChameleonNextIndex = next;
}

// A match earns no piece score here, but the under layer pays and loses a life either way. A layer
// at 1 goes to 0 and then to -1, so it pays twice; a negative value means there is no layer left.
int32_t ChameleonPiece::OnPieceDestroy(GamePiece& gp, bool isByMatch) {
  int32_t score = isByMatch ? 0 : destroyScore;
  if (Board* cell = gp.Owner(); cell != nullptr && cell->ShadedDurability() >= 0) {
    cell->SetShadedDurability(cell->ShadedDurability() - 1);
    score += GM()->backlayersScore;
  }
  return score;
}

float ChameleonPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  if (EffectManager::ins != nullptr) EffectManager::ins->CrushNormalBlock(gp.Position(), gp.ColorIndex());
  return effectTime;
}

// Runs two independent sequences, one for the look and one for the swap itself. `shared_from_this`
// keeps the piece alive until the timer has used it, so the piece must already be held by a
// `shared_ptr`. The cell is taken now, so the report goes to the cell where the swap began.
void ChameleonPiece::Change(GamePiece& gp, std::function<void(Board&)> onComplete) {
  Board* cell = gp.Owner();
  std::shared_ptr<GamePiece> piece = gp.shared_from_this();
  if (rt::Object* view = gp.GO().Get()) {
    const glm::vec3 scale = view->LocalScale();
    rt::Tween look = rt::tween::Sequence();
    look.Append(view->ScaleTo(scale * kShrunk, kHalfSwap).SetEase(rt::Ease::InBack));
    look.Append(view->ScaleTo(scale, kHalfSwap).SetEase(rt::Ease::OutBack));
    look.Play();
  }
  // The swap and the report run on timers of their own, so that both happen once even when the
  // view is given back during the swap.
  rt::Tween timer = rt::tween::Sequence();
  timer.SetId(kSwapTimers);
  timer.AppendInterval(kHalfSwap);
  timer.AppendCallback([piece] {
    Block* block = BlockOf(*piece);
    // The piece may have lost its view or changed kind during the first 0.3 s. Only the
    // recolouring is skipped then; the report below still comes.
    if (block == nullptr || piece->PD() == nullptr || !piece->PD()->Is<ChameleonPiece>()) return;
    const int32_t own = piece->ColorIndex();
    const int32_t next = block->ChameleonNextIndex;
    block->ChangeChameleonColor(next);
    // The old colour becomes the next one, so a chameleon alternates between two colours: 1 with
    // next 4 becomes 4 with next 1, and the following swap turns it back.
    block->ChameleonNextIndex = own;
    piece->SetColorIndex(next);
  });
  timer.AppendInterval(kHalfSwap);
  timer.AppendCallback([cell, onComplete = std::move(onComplete)] {
    if (cell != nullptr && onComplete) onComplete(*cell);
  });
  timer.Play();
}

// The swap callbacks hold a pointer to this pump, so pending timers must go before it does.
ChameleonPump::~ChameleonPump() { rt::TweenEngine::Kill(kSwapTimers); }

void ChameleonPump::ResetPump() {
  transformCount = 0;
  transformed = false;
}

// Returning `this` keeps the turn on this step. One call starts all the swaps, later calls wait
// for them, and the last one hands over. With three chameleons the count goes to 3 and the step
// stays until it is back at 0.
GamePump* ChameleonPump::Next() {
  GameManager& gm = *GM();
  if (transformCount > 0) return this;
  // Without this flag the call after the swaps would find the same chameleons and swap them again.
  if (transformed) {
    transformed = false;
    return gm.glazerPump;
  }
  if (!gm.IsAllBoardStable()) return this;
  for (const auto& cell : gm.boards) {
    Board& bd = *cell;
    if (!bd.IsFilled() || !bd.PD()->Is<ChameleonPiece>()) continue;
    auto* kind = static_cast<ChameleonPiece*>(bd.PD());
    ++transformCount;
    kind->Change(*bd.Piece(), [this](Board& done) {
      --transformCount;
      // The new colour may complete a run with its neighbours, so the cell asks for a match check.
      done.IsNeedMatchCheck = true;
    });
  }
  if (transformCount > 0) {
    transformed = true;
    return this;
  }
  return gm.glazerPump;
}
