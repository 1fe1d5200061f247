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

class BossPiece : public PieceDefinition {
  RT_COMPONENT(BossPiece)
 public:
  /// False.
  virtual bool IsCustomThrowBlock();
  /// Calls `callback`.
  virtual void ThrowBlock(const CellInfoPtr& attackInfo, Callback callback);
  /// The piece boss's throw of blockers onto the target cells.
  virtual void ThrowBlock(const std::vector<Board*>& targetBoards, int32_t attackCount,
                          const CellInfoPtr& attackInfo, Callback callback);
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

  /// Lets the boss piece take damage this move.
  void SetAvailableDestroy() { canDestroy = true; }
  /// Applies one hit as described above; always calls `onComplete`.
  void DestroyPiece(bool isSplashHit, int32_t continuousHitCountForDemage, int32_t matchColor,
                    Callback onComplete);

  bool canDestroy = false;
  int32_t moveCount = 0;
  /// The boss took damage since the last move; the next move's idle is skipped.
  bool isSkipIdleAni = false;
  /// `moveCount` at the last splash hit.
  int32_t prevMoveBySplashHit = 0;
};

class Boss4Piece : public BossPiece {
  RT_COMPONENT(Boss4Piece)
 public:
  BOSS_TYPE BossType() const override { return BOSS_TYPE::BOSS4; }
  bool CanSpawn(Point) override { return true; }
  bool CanDemageBySplashHit() override { return true; }
  bool CanDemageBySpecialPiece() override { return true; }
  bool CanMove(Point) override { return true; }
  /// The jump across the board.
  void Move(const std::vector<Board*>& bossBds, Callback callback) override = 0;
  /// `Move` over the boss's cells.
  void OnAttackAction(Callback callback) override = 0;
  /// Sets `moveCount` to 0.
  void OnPieceCreate(GamePiece& gp) override { moveCount = 0; }
};
