#pragma once
/// `BossPump`: the boss's step of the turn loop. Once the board has settled it runs the boss's
/// entry sequence when the game starts, its angry sequence when it turns angry, and a regular
/// attack every few player moves; each sequence is the boss's own action (the loop held), a drop,
/// and a throw. It finds the boss's cells, and takes the boss off the board when its death
/// animation has ended. The sequences are tested in the order entry, angry, regular; one that is
/// not FINISH holds back the later ones. Without a live boss it only hands over to the time bombs
/// after a move, else to the end phase.
#include <cstdint>
#include <vector>

#include "match/board/board_fwd.h"
#include "match/board/enum_names.h"
#include "match/engine/game_pump.h"

class BossPanel;
class BossPiece;

class BossPump : public GamePump {
 public:
#define PEBBLO_BOSS_STEPS(M) \
  M(ACTION, 0)               \
  M(WAIT, 1)                 \
  M(ATTACK, 2)               \
  M(FINISH, 3)
  PEBBLO_NESTED_ENUM(STEP, PEBBLO_BOSS_STEPS)
#undef PEBBLO_BOSS_STEPS

  PUMP_STATE State() const override { return PUMP_STATE::BOSS; }
  GamePump* Next() override;
  /// Every sequence FINISH, nothing running, the boss's cells found again.
  void ResetPump() override;
  /// The boss's cells in board order: the cells whose panel kind is a `BossPanel` (which sets
  /// `isPanel`), else those whose piece kind is a `BossPiece`.
  void ResetBossBoard();
  /// The boss kind's entry, angry or regular action; `callback` runs when it ends, then the loop
  /// is let go.
  void ShowStartAction(Callback callback);
  void ShowAngryModeAction(Callback callback);
  void ShowAttackAction(Callback callback);
  /// Starts a throw; the loop is held until it calls back.
  void ShowAttack();
  /// The level's moves per attack, the angry ones while the boss is angry.
  int32_t BossAttackPerMove() const;
  /// The death animation has ended: takes the boss off the board (the cave stays, and hands over
  /// to the clear step when the level is cleared). The loop is held from now on; a piece boss is
  /// removed once every cell is at rest, since a belt may be carrying it.
  void ShowDestroy();

  /// The panel kind or piece kind of the boss's first cell, or null.
  BossPanel* PanelKind() const;
  BossPiece* PieceKind() const;

  std::vector<Board*> bossBds;
  bool isPanel = false;
  bool isWait = false;
  STEP startStep = STEP::FINISH;
  STEP angryStep = STEP::FINISH;
  STEP attackStep = STEP::FINISH;
  int32_t prevMove = 0;

 private:
  /// Runs `action` with the loop held; the completion runs `callback` and lets the loop go, once.
  template <class Action>
  void Hold(Action action, Callback callback);
  /// Takes the dead piece boss off its cell; the loop goes on with the drop step once it is gone.
  void RemoveDeadPiece();
  /// Counts the calls into the boss so that a completion that comes late from an earlier attempt
  /// does not let go of this attempt's loop.
  uint32_t epoch_ = 0;
  /// A dead piece boss waits for the board to come to rest before it leaves it.
  bool removeWhenStable_ = false;
};
