// The piece boss: its damage chain, its moves, its throw and its jump.
#include "match/elements/boss/boss_piece.h"

#include <optional>

#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/effects/effect_manager.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_pump.h"
#include "match/elements/boss/boss_steps.h"
#include "match/elements/boss/boss_throw.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/core/log.h"

namespace {

// Given to Throw as the offset for the blocks' start.
constexpr glm::vec3 kThrowFrom{0.0f, 3.0f, -1.0f};
constexpr float kVanishSeconds = 0.3f;
constexpr float kAppearSeconds = 0.5f;
constexpr int32_t kChainForDamage = 2;

using boss_steps::Run;

}  // namespace

// Set back to 0 at game ready, since a static would otherwise carry a chain over into the next
// game.
int32_t BossPiece::continuousHitCount = 0;

// The handlers capture this, so the subscriptions are held as members and dropped in OnDisable; a
// disabled piece then no longer hears the events.
void BossPiece::OnEnable() {
  gameReady_ = QRVRelay::OnGameReady.Subscribe([this] { OnGameReady(); });
  playerMove_ = QRVRelay::OnPlayerMove.Subscribe([this] { OnPlayerMove(); });
}

void BossPiece::OnDisable() {
  gameReady_.Reset();
  playerMove_.Reset();
}

bool BossPiece::IsCustomThrowBlock() { return false; }
// The defaults with nothing to do still run the callback, because the caller continues from it.
void BossPiece::ThrowBlock(const BossAttackInfo&, Callback callback) { Run(callback); }
int32_t BossPiece::GetContinousHitCountForDemage() { return kChainForDamage; }
bool BossPiece::CanStartAttack() { return false; }
bool BossPiece::CanAngryAttack() { return false; }
void BossPiece::Move(const std::vector<Board*>&, Callback callback) { Run(callback); }

void BossPiece::OnStartAction(Callback callback) {
  if (Boss* boss = Boss::Current()) boss->SetActiveBossForm(true);
  Run(callback);
}

void BossPiece::OnAngryModeAction(Callback callback) {
  Run(callback);
  rt::log::Info("BossPiece OnAngryModeAction");
}

void BossPiece::OnAttackAction(Callback callback) {
  Run(callback);
  rt::log::Info("BossPiece OnAttack");
}

void BossPiece::OnGameReady() {
  continuousHitCount = 0;
  prevMoveBySplashHit = 0;
  moveCount = 0;
  canDestroy = true;
  isSkipIdleAni = false;
}

void BossPiece::OnPlayerMove() {
  Boss* boss = Boss::Current();
  if (!boss) return;
  canDestroy = true;
  ++moveCount;
  // A chain survives one move without a splash hit but not two. After a splash at moveCount 5, the
  // move to 6 keeps it (5 + 1 < 6 is false) and the move to 7 clears it.
  if (prevMoveBySplashHit + 1 < moveCount) continuousHitCount = 0;
  // A dead boss is waiting for its death clip to end; "idle" would stop that wait.
  if (boss->Dead()) return;
  if (!isSkipIdleAni)
    boss->ShowAnimation("idle");
  else
    isSkipIdleAni = false;
}

// A hit on a dead boss, or after this move's damage, changes nothing and only calls back.
void BossPiece::DestroyPiece(bool isSplashHit, int32_t continuousHitCountForDemage, int32_t matchColor,
                             Callback onComplete) {
  Boss* boss = Boss::Current();
  GameManager* gm = boss_throw::Engine();
  if (boss && !boss->Dead() && canDestroy && gm) {
    if (isSplashHit) {
      prevMoveBySplashHit = moveCount;
      // With a threshold of 2 the first splash hit gives 1 < 2 and shows "blackout"; the second
      // reaches 2 and falls through to the damage. The early return leaves canDestroy set, so both
      // hits may come in the same move.
      if (++continuousHitCount < continuousHitCountForDemage) {
        boss->ShowAnimation("blackout");
        Run(onComplete);
        return;
      }
    }
    continuousHitCount = 0;
    canDestroy = false;
    isSkipIdleAni = true;
    // The check keeps health from going below 0. The chain and the flags above are changed whether
    // or not health is lowered.
    if (gm->BossHealth() > 0) gm->SetBossHealth(gm->BossHealth() - 1, matchColor);
  }
  Run(onComplete);
}

BossAttackInfo BossPiece::GetBossAttackInfo() const { return boss_throw::WeightedRow(); }
int32_t BossPiece::GetAttackCountOnScreen() const { return boss_throw::OnScreen(); }
int32_t BossPiece::AttackCount() const { return boss_throw::Count(GetAttackCountOnScreen()); }

bool BossPiece::InvalidateBoard(Board* bd) const {
  // Leaving out boss pieces means a jump cannot choose the boss's own cell. IsFilled is tested
  // before PD is used.
  return bd && bd->IsFilled() && !dynamic_cast<BossPiece*>(bd->PD());
}

// Given cells take precedence, and attackCount matters only when the list is empty and cells are
// drawn at random. With no target the callback runs before StartAttack; otherwise Throw receives
// it.
void BossPiece::ThrowBlock(const std::vector<Board*>& targetBoards, int32_t attackCount,
                           const BossAttackInfo& attackInfo, Callback callback) {
  std::vector<Board*> targets;
  if (boss_throw::NamesKind(attackInfo))
    targets = targetBoards.empty() ? boss_throw::RandomPlainCells(attackCount) : targetBoards;
  if (targets.empty()) {
    Run(callback);
    callback = nullptr;
  }
  boss_throw::StartAttack();
  if (targets.empty()) return;
  // Resolved once for the whole throw, so all its blocks share one colour.
  const int32_t color = boss_throw::ResolveColor(attackInfo.color);
  boss_throw::Throw(targets, std::vector<int32_t>(targets.size(), color), attackInfo,
                    {.offset = kThrowFrom, .onThrowLayer = true, .fallBackInAir = false},
                    std::move(callback));
}

void Boss4Piece::OnAttackAction(Callback callback) {
  GameManager* gm = boss_throw::Engine();
  Move(gm && gm->bossPump ? gm->bossPump->bossBds : std::vector<Board*>{}, std::move(callback));
}

void Boss4Piece::Move(const std::vector<Board*>& bossBds, Callback callback) {
  StartTask(CoMove(bossBds, std::move(callback)));
}

// The target is chosen up front, then the old piece is removed, and after 0.3 seconds the boss is
// set down on the new cell. The callback follows another 0.5 seconds later.
rt::Task Boss4Piece::CoMove(std::vector<Board*> bossBds, Callback callback) {
  GameManager* gm = boss_throw::Engine();
  // With no cell to jump to the boss stays.
  const std::optional<Point> place = gm && !bossBds.empty()
                                         ? boss_steps::DrawPlace(GameManager::WIDTH,
                                                                 [this, gm](int32_t x, int32_t y) {
                                                                   return InvalidateBoard(gm->Item(x, y));
                                                                 })
                                         : std::nullopt;
  if (!place) {
    Run(callback);
    co_return;
  }
  Board* to = gm->Item(place->X, place->Y);
  // The piece's view is the boss object, given back and taken anew by the jump: its mood and its
  // last attack move go with it.
  Boss* before = Boss::Current();
  // Read before the old piece is removed, as they could not be recovered from the boss object
  // afterwards. Without a boss, WAIT and 0 stand in.
  const Boss::STATE mood = before ? before->State() : Boss::STATE::WAIT;
  const int32_t lastAttack = before ? before->PrevAttackMove : 0;
  Board* from = bossBds.front();
  if (EffectManager* fx = EffectManager::ins) fx->ShowSmokeEffect(from->Position());
  if (from->IsFilled()) from->RemovePiece(true, 0.0f);
  co_await rt::Seconds(kVanishSeconds);
  // Checked after the wait, because the cell's content may have changed during those 0.3 seconds.
  if (to->IsFilled() && to->Piece()->GO()) to->RemovePiece();
  to->ResetPiece(this, 0);
  // Fetched anew: the pointer in before belongs to the view that was given back and must not be
  // used here.
  if (Boss* after = Boss::Current()) {
    after->SetState(mood);
    after->PrevAttackMove = lastAttack;
  }
  if (EffectManager* fx = EffectManager::ins) fx->ShowSmokeEffect(to->Position());
  co_await rt::Seconds(kAppearSeconds);
  Run(callback);
}
