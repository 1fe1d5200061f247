#pragma once
/// The piece bosses: a boss that stands on the board as a piece. `BossPiece` is their base;
/// `Boss4Piece` the one kind.
///
/// While a boss is alive and this piece may take damage this move, a splash hit counts toward a run
/// of continuous splash hits and damages only when the run reaches `GetContinousHitCountForDemage()`
/// (otherwise the boss shows "blackout"); a direct hit resets the run; damage lowers the engine's
/// boss health by 1 with the match colour and blocks further damage until the next move. Every hit
/// calls back.
#include <cstdint>
#include <vector>

#include "match/elements/boss/boss_type.h"
#include "match/pieces/piece_definition.h"
#include "runtime/core/event.h"
#include "runtime/core/task.h"

class BossPiece : public PieceDefinition {
  RT_COMPONENT(BossPiece)
 public:
  /// False.
  virtual bool IsCustomThrowBlock();
  /// Calls `callback`.
  virtual void ThrowBlock(const BossAttackInfo& attackInfo, Callback callback);
  /// The piece boss's throw of blockers onto the target cells.
  virtual void ThrowBlock(const std::vector<Board*>& targetBoards, int32_t attackCount,
                          const BossAttackInfo& attackInfo, Callback callback);
  virtual BOSS_TYPE BossType() const = 0;
  virtual bool CanSpawn(Point pt) = 0;
  virtual bool CanDemageBySplashHit() = 0;
  virtual bool CanDemageBySpecialPiece() = 0;
  virtual bool CanMove(Point pt) = 0;
  /// 2.
  virtual int32_t GetContinousHitCountForDemage();
  /// False.
  virtual bool CanStartAttack();
  /// False.
  virtual bool CanAngryAttack();
  /// Calls `callback`.
  virtual void Move(const std::vector<Board*>& bossBds, Callback callback);
  /// Shows the boss form, then calls back.
  virtual void OnStartAction(Callback callback);
  /// Calls back, then logs "BossPiece OnAngryModeAction".
  virtual void OnAngryModeAction(Callback callback);
  /// Calls back, then logs "BossPiece OnAttack".
  virtual void OnAttackAction(Callback callback);

  /// Lets the boss piece take damage until its next damage.
  void SetAvailableDestroy() { canDestroy = true; }
  /// Resets the chain and arms the boss.
  void OnGameReady();
  /// Re-arms the boss, counts the move, breaks a chain that skipped a move, and plays "idle" unless
  /// the boss took damage since the last move or is dead (a dead boss waits for its death to end).
  void OnPlayerMove();
  /// Applies one hit as described above; always calls `onComplete`.
  void DestroyPiece(bool isSplashHit, int32_t continuousHitCountForDemage, int32_t matchColor,
                    Callback onComplete);

  /// The weighted row, the attack count and the blocks on screen, as the panel bosses count them.
  BossAttackInfo GetBossAttackInfo() const;
  int32_t AttackCount() const;
  int32_t GetAttackCountOnScreen() const;
  /// A cell holding a piece whose kind is no boss piece.
  bool InvalidateBoard(Board* bd) const;

  /// Splash hits in the current chain, one count for every piece boss kind.
  static int32_t continuousHitCount;
  bool canDestroy = false;
  int32_t moveCount = 0;
  /// The boss took damage since the last move; the next move's idle is skipped.
  bool isSkipIdleAni = false;
  /// `moveCount` at the last splash hit.
  int32_t prevMoveBySplashHit = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::Event<>::Subscription gameReady_, playerMove_;
};

class Boss4Piece : public BossPiece {
  RT_COMPONENT(Boss4Piece)
 public:
  BOSS_TYPE BossType() const override { return BOSS_TYPE::BOSS4; }
  bool CanSpawn(Point) override { return true; }
  bool CanDemageBySplashHit() override { return true; }
  bool CanDemageBySpecialPiece() override { return true; }
  bool CanMove(Point) override { return true; }
  /// The jump to a random cell holding a piece; when none can take the boss it stays and calls back.
  /// The boss keeps its mood and last attack move across the jump.
  void Move(const std::vector<Board*>& bossBds, Callback callback) override;
  /// `Move` over the boss's cells.
  void OnAttackAction(Callback callback) override;
  rt::Task CoMove(std::vector<Board*> bossBds, Callback callback);
  /// Sets `moveCount` to 0.
  void OnPieceCreate(GamePiece& gp) override { moveCount = 0; }
};
