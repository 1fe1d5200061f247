#pragma once
/// The 22 steps of the turn loop (see `GamePump`). Each answers the `PUMP_STATE` of its own name.
/// The core steps (idle, wait-stable, drop, clear, fail, time bomb) belong to the turn loop, match
/// and shuffle to their topics, the element steps to their elements, the booster-gauge step to the
/// gauge. The hero-jump step runs outside the chain: the engine calls its `Next` each frame and
/// ignores the answer; nothing hands over to the penguin-spawn step.
#include <cstdint>
#include <vector>

#include "match/elements/belt_pumps.h"
#include "match/engine/game_pump.h"
#include "match/engine/pie_caramel_pumps.h"

/// A step whose class adds nothing to the base.
#define PEBBLO_DECLARE_PUMP(Class, state)                           \
  class Class : public GamePump {                                   \
   public:                                                          \
    PUMP_STATE State() const override { return PUMP_STATE::state; } \
    GamePump* Next() override;                                      \
  };

/// Counts down to the hint and the drop-direction arrows; both timers reload on reset.
class IdlePump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::IDLE; }
  GamePump* Next() override;
  void ResetPump() override;
  float suggestionTimer = 0.0f;
  float dropDirectionAniTimer = 0.0f;
};

/// Waits until every cell is stable and at least `MinWaitTime` has passed.
class WaitStablePump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::WAIT; }
  GamePump* Next() override;
  void ResetPump() override;
  float elapsedTime = 0.0f;
  /// Set by the merge and kept until set again.
  float MinWaitTime = 0.0f;
};

class ShufflePump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::SHUFFLE; }
  GamePump* Next() override;
  void ResetPump() override;
  /// The shuffle task was started by this step and play is not yet handed back.
  bool shuffled = false;
};

/// Falls and refills; hands over to the match step and clears every cell's drop flag.
class DropPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::DROP; }
  GamePump* Next() override;
  void ResetPump() override;
  int32_t retryCount = 0;
  int32_t targetRetryCount = 0;
  int32_t emptyPieceCount = 0;
  bool isCreatePieceInEmpty = false;
};

class MatchPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::MATCH; }
  GamePump* Next() override;
  /// The kinds' match over the runs through `bd`, from the last kind of the table to the first.
  bool Match(PieceDefinition* pd, Board& bd, std::vector<Board*>& linkedCubesX,
             std::vector<Board*>& linkedCubesY, std::vector<Board*>& linkedSquares);
  /// A `NormalPiece` or `PenguinPiece` kind.
  static bool IsShowEffectPiece(const PieceDefinition* pd);
};

PEBBLO_DECLARE_PUMP(TimebombPump, TIMEBOMB)
/// One hero jump along the path per call (the hero's rules are in elements/penguin.cpp).
class PenguinJumpPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::PENGUIN_JUMP; }
  /// With every cell stable and a next path cell: a bounce off snow there (which hits the snow),
  /// a hop onto it (swapping with its piece, or into it when it is empty and fillable, and the hero
  /// moves on one cell), or else a bounce only. Does nothing on a board that is not stable or when
  /// the hero stands on the last path cell. Answers itself; the engine ignores the answer.
  GamePump* Next() override;
  /// Clears `jumpCount` and `jumped`.
  void ResetPump() override;
  /// The hop from `bd` onto `chgbd` (0.5 s; both cells SWAP until it lands, then need a match
  /// check); `onComplete` runs when it lands. Asserts that `bd` exists.
  void Jumppaws(Board* bd, Board* chgbd, Callback onComplete);
  /// The bounce toward `chgbd` and back (1 s; `bd` is SWAP meanwhile), then `onComplete`.
  void BlockMovActJumppaws(Board* bd, Board* chgbd, Callback onComplete);
  /// The first cell above `bd` whose panel is no `EmptyPanel` hole, or null.
  static Board* GetTopBoard(Board* bd);
  /// A bomb of rhombus radius `radius` about `bd`; nothing calls it.
  void PerformBombPower(Board* bd, int32_t radius);

  /// Jumps under way.
  int32_t jumpCount = 0;
  /// Cleared at level start; not used otherwise.
  bool jumped = false;
  /// The cells holding climbers, filled by the set-up; a cell leaves it when reset.
  static std::vector<Board*> penguinList;
};

/// Made and reset only.
PEBBLO_DECLARE_PUMP(PenguinSpawnPump, PENGUIN_SPAWN)
PEBBLO_DECLARE_PUMP(BossPump, BOSS)
class ClearPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::CLEAR; }
  GamePump* Next() override;
  /// Starts the scripted tutorial stage after level number `lev`.
  void NextTutorialStage(int32_t lev);
};

PEBBLO_DECLARE_PUMP(FailPump, FAIL)
PEBBLO_DECLARE_PUMP(JamJarPump, JAMJAR)
PEBBLO_DECLARE_PUMP(CookieCutterPump, COOKIECUTTER)
/// Collects uncovered pictures once each; its reset sets the engine's `PuzzleCount`.
PEBBLO_DECLARE_PUMP(PuzzlePump, PUZZLE)
/// Delivers the booster gauge's boosters; a delivery with nothing to send is skipped and still
/// zeroes the count and clears `processing`.
class SpecialOfferPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::SPECIAL_OFFER; }
  GamePump* Next() override;
  void ResetPump() override;
  std::vector<Board*> GetCandidates(int32_t colorIndex);
  std::vector<Board*> candidatsBlocks;
  /// From the start of a delivery until its last booster lands; set-up clears it.
  static bool processing;
};

#undef PEBBLO_DECLARE_PUMP
