// The boss's step of the turn loop: when the boss acts, and its removal after its death.
#include "match/elements/boss/boss_pump.h"

#include <memory>

#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"

namespace {

constexpr int32_t kAngryTutorialStep = 1;
constexpr float kPieceRemoveDelay = 1.5f;

// A dead or absent boss fails this test, so `Next` skips the three attack sequences and goes
// straight to the hand-over at its end.
bool BossAlive(const GameManager& gm) {
  const Data::Level* level = gm.CurrentLevel();
  return level && level->isBossGame && Boss::Current() && !Boss::Current()->Dead();
}

}  // namespace

// Both lookups read the first entry of `bossBds`, so they answer null once the list has been
// cleared, as it is at the end of a removal.
BossPanel* BossPump::PanelKind() const {
  return bossBds.empty() ? nullptr : dynamic_cast<BossPanel*>(bossBds.front()->PND());
}

BossPiece* BossPump::PieceKind() const {
  return bossBds.empty() ? nullptr : dynamic_cast<BossPiece*>(bossBds.front()->PD());
}

void BossPump::ResetPump() {
  isPanel = false;
  isWait = false;
  removeWhenStable_ = false;
  startStep = angryStep = attackStep = STEP::FINISH;
  prevMove = 0;
  // Raising the epoch turns any completion still pending from before the reset into a no-op, so it
  // can neither advance a step nor release the loop of the new game.
  ++epoch_;
  ResetBossBoard();
}

// This only ever raises `isPanel`; `ResetPump` lowers it first. The cells are gathered anew each
// time, so the pointers in `bossBds` follow a boss that has changed cells.
void BossPump::ResetBossBoard() {
  bossBds.clear();
  GameManager* gm = GM();
  if (!gm) return;
  for (const auto& cell : gm->boards) {
    Board* bd = cell.get();
    if (dynamic_cast<BossPanel*>(bd->PND())) {
      bossBds.push_back(bd);
      isPanel = true;
    } else if (bd->IsFilled() && dynamic_cast<BossPiece*>(bd->PD())) {
      bossBds.push_back(bd);
    }
  }
}

// The guard is shared by all copies of the completion, since a `Callback` may be copied and a flag
// stored by value would then be separate in each copy.
template <class Action>
void BossPump::Hold(Action action, Callback callback) {
  isWait = true;
  const uint32_t epoch = epoch_;
  auto once = std::make_shared<bool>(false);
  action([this, epoch, once, callback = std::move(callback)] {
    // Each boss operation calls back once; a second call, or one from an earlier attempt, is ignored.
    if (*once || epoch != epoch_) return;
    *once = true;
    // The step moves on before the loop is released, so `Next` cannot run the same action again in
    // between.
    if (callback) callback();
    isWait = false;
  });
}

void BossPump::ShowStartAction(Callback callback) {
  Hold(
      [this](Callback done) {
        // A panel boss and a piece boss are told apart by `isPanel`. When the expected kind is not
        // found the completion runs at once, because otherwise `isWait` would stay set and the
        // turn loop would stand still.
        if (BossPanel* p = isPanel ? PanelKind() : nullptr)
          p->OnStartAction(std::move(done));
        else if (BossPiece* pc = isPanel ? nullptr : PieceKind())
          pc->OnStartAction(std::move(done));
        else
          done();
      },
      std::move(callback));
}

void BossPump::ShowAngryModeAction(Callback callback) {
  Hold(
      [this](Callback done) {
        if (BossPanel* p = isPanel ? PanelKind() : nullptr)
          p->OnAngryModeAction(std::move(done));
        else if (BossPiece* pc = isPanel ? nullptr : PieceKind())
          pc->OnAngryModeAction(std::move(done));
        else
          done();
      },
      std::move(callback));
}

void BossPump::ShowAttackAction(Callback callback) {
  Hold(
      [this](Callback done) {
        if (BossPanel* p = isPanel ? PanelKind() : nullptr)
          p->OnAttackAction(std::move(done));
        else if (BossPiece* pc = isPanel ? nullptr : PieceKind())
          pc->OnAttackAction(std::move(done));
        else
          done();
      },
      std::move(callback));
}

void BossPump::ShowAttack() {
  // No callback is needed here: `Next` sets the following step itself right after starting the
  // throw, and the completion only clears `isWait`.
  Hold(
      [this](Callback done) {
        if (BossPanel* p = isPanel ? PanelKind() : nullptr) {
          const BossAttackInfo row = p->GetBossAttackInfo();
          // A boss with its own way of throwing gets just the row; the others get an empty target
          // list and the number of blocks as well.
          if (p->IsCustomThrowBlock())
            p->ThrowBlock(row, std::move(done));
          else
            p->ThrowBlock({}, p->AttackCount(), row, std::move(done));
        } else if (BossPiece* pc = isPanel ? nullptr : PieceKind()) {
          pc->ThrowBlock({}, pc->AttackCount(), pc->GetBossAttackInfo(), std::move(done));
        } else {
          done();
        }
      },
      {});
}

int32_t BossPump::BossAttackPerMove() const {
  const GameManager* gm = GM();
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  if (!level) return 0;
  return Boss::IsAngryIdleMode() ? level->bossAngryAttackPerMove : level->bossAttackPerMove;
}

GamePump* BossPump::Next() {
  GameManager& gm = *GM();
  // Returning itself keeps this pump current, so the loop comes back here until the running
  // operation has completed.
  if (isWait) return this;
  // This must come before the test for a live boss, which a boss waiting for removal no longer
  // passes. The flag is lowered before the removal starts, so that it starts once.
  if (removeWhenStable_) {
    if (!gm.IsAllBoardStable()) return this;
    removeWhenStable_ = false;
    RemoveDeadPiece();
    return this;
  }
  if (BossAlive(gm)) {
    if (!gm.IsAllBoardStable()) return this;
    // A piece boss can change cells between passes, so its cells are searched again; a panel boss
    // keeps the list it has.
    if (!isPanel) ResetBossBoard();
    BossPanel* panel = isPanel ? PanelKind() : nullptr;

    // The entry steps run ACTION, WAIT, ATTACK, FINISH. WAIT stores the next step and hands over
    // to the drop pump, so the board can fill after the action and the throw happens on a later
    // visit. Only a panel boss can throw here; for a piece boss ATTACK just ends the sequence.
    switch (startStep) {
      case STEP::ATTACK:
        if (panel && panel->CanStartAttack()) ShowAttack();
        startStep = STEP::FINISH;
        return this;
      case STEP::WAIT:
        startStep = STEP::ATTACK;
        return gm.dropPump;
      case STEP::ACTION:
        ShowStartAction([this] { startStep = STEP::WAIT; });
        return this;
      case STEP::FINISH:
        break;
    }

    switch (angryStep) {
      case STEP::ATTACK:
        if (panel && panel->CanAngryAttack()) ShowAttack();
        angryStep = STEP::FINISH;
        return this;
      case STEP::WAIT:
        angryStep = STEP::ATTACK;
        return gm.dropPump;
      case STEP::ACTION: {
        const MatchHooks& hooks = MatchHooks::Instance();
        const Data::Level* level = gm.CurrentLevel();
        if (hooks.tutorialAvailable && level)
          if (auto tutorial = hooks.tutorialAvailable(level->GlobalIndex(), kAngryTutorialStep);
              tutorial && hooks.tutorialActivate)
            hooks.tutorialActivate(*tutorial);
        // `angryStep` stays on ACTION until the completion; the hold at the top of `Next` is what
        // keeps the action from being started twice.
        ShowAngryModeAction([this] { angryStep = STEP::WAIT; });
        return this;
      }
      case STEP::FINISH:
        break;
    }

    const int32_t lastThrow = Boss::Current()->PrevAttackMove;
    // With 3 moves per attack and the last one on move 5, move 7 gives 2 and is too early, while
    // move 8 gives 3 and is due. The first test rules out a second attack on the same move even
    // when the level's interval is 0.
    const bool due = lastThrow != gm.Moves() && gm.Moves() - lastThrow >= BossAttackPerMove();
    if (due) {
      switch (attackStep) {
        case STEP::FINISH:
          // After a throw the loop returns here through the drop pump, possibly within the same
          // move; `prevMove` stops a new attack from starting then.
          if (prevMove == gm.Moves()) break;
          attackStep = STEP::ACTION;
          // `attackStep` is set before the call because the completion may run at once and set
          // WAIT; the other order would overwrite that with ACTION.
          ShowAttackAction([this] { attackStep = STEP::WAIT; });
          return this;
        case STEP::ATTACK:
          ShowAttack();
          attackStep = STEP::FINISH;
          prevMove = gm.Moves();
          return gm.dropPump;
        case STEP::WAIT:
          attackStep = STEP::ATTACK;
          return gm.dropPump;
        case STEP::ACTION:
          ShowAttackAction([this] { attackStep = STEP::WAIT; });
          return this;
      }
    }
  }
  // The move flag is used up here: the first pass after a move goes to the time bombs, and the
  // next one without a new move goes to the end phase.
  if (!gm.PlayMoved) return GetNextPhaseOfEnd();
  gm.PlayMoved = false;
  return gm.timebombPump;
}

void BossPump::ShowDestroy() {
  GameManager* gm = GM();
  if (!gm) return;
  if (isPanel) {
    BossPanel* kind = PanelKind();
    if (kind && !kind->IsDestroyAfterDie()) {
      // The cave stays: the chest has opened, and a cleared level ends here.
      const Data::Level* level = gm->CurrentLevel();
      if (level && gm->IsClearedLevel(*level)) gm->SetPump(gm->clearPump);
      return;
    }
    if (Boss* boss = Boss::Current()) boss->Recycle();
    gm->SetPump(this);
    isWait = true;
    // Without a panel to destroy there is no completion to wait for, so the hold set just above is
    // released here.
    if (!kind || bossBds.empty() || !bossBds.front()->Panel()) {
      isWait = false;
      gm->SetPump(gm->dropPump);
      bossBds.clear();
      return;
    }
    BoardPanel& root = BossPanel::GetRootBoardPanel(*bossBds.front()->Panel());
    // The other cells of the boss are emptied directly, and only the root goes through `Destroy`,
    // so one completion stands for the whole boss. The root is skipped here because it is handled
    // after the loop.
    for (Board* bd : bossBds) {
      if (!bd->Panel() || bd->Panel() == &root) continue;
      bd->Panel()->SetDurability(-1);
      bd->Panel()->Invalidate();
    }
    root.SetDurability(-1);
    const uint32_t epoch = epoch_;
    // The completion checks the epoch, like `Hold`, so a reset during the destruction leaves the
    // new game's loop alone.
    root.Destroy(false, true, -1, [this, epoch, gm](bool) {
      if (epoch != epoch_) return;
      isWait = false;
      gm->SetPump(gm->dropPump);
    });
  } else {
    // A belt may be carrying the boss when its death animation ends: it leaves the board once
    // every cell has come to rest, from the cell that holds it then (see `Next`).
    gm->SetPump(this);
    removeWhenStable_ = true;
  }
  bossBds.clear();
}

void BossPump::RemoveDeadPiece() {
  GameManager* gm = GM();
  ResetBossBoard();
  isWait = true;
  const uint32_t epoch = epoch_;
  auto letGo = [this, epoch, gm] {
    if (epoch != epoch_) return;
    isWait = false;
    gm->SetPump(gm->dropPump);
  };
  // If the search finds no boss cell, the loop is released at once; otherwise nothing would ever
  // call `letGo`.
  if (bossBds.empty())
    letGo();
  else
    bossBds.front()->RemovePiece(true, kPieceRemoveDelay, letGo);
  bossBds.clear();
}
