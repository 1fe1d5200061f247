#pragma once
/// The 22 steps of the turn loop (see `GamePump`). Each answers the `PUMP_STATE` of its own name.
/// The core steps (idle, wait-stable, drop, clear, fail, time bomb) belong to the turn loop, match
/// and shuffle to their topics, the element steps to their elements, the booster-gauge step to the
/// gauge. The hero-jump step runs outside the chain: the engine calls its `Next` each frame and
/// ignores the answer; nothing hands over to the penguin-spawn step.
#include <cstdint>
#include <utility>
#include <vector>

#include "match/board/directions.h"
#include "match/elements/belt_pumps.h"
#include "match/elements/boss/boss_pump.h"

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
class ClearPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::CLEAR; }
  GamePump* Next() override;
  /// Starts the scripted tutorial stage after level number `lev`.
  void NextTutorialStage(int32_t lev);
};

PEBBLO_DECLARE_PUMP(FailPump, FAIL)
/// Jam jars: bursts the first full jar, else lets every jar swallow one normal piece of its
/// colour from the cell above (then the drop step), else hands over to the cookie cutters. Waits
/// while a burst runs. A cell whose panel is no longer a jar is passed over and forgotten.
class JamJarPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::JAMJAR; }
  GamePump* Next() override;
  /// Every jar cell of the board, in board order, full (3 to swallow); no burst running.
  void ResetPump() override;
  /// Finds the first jar, in board order, with nothing left to swallow; true when one was found.
  bool IsExplod();
  /// The swallow: the piece above flies into the jar and shrinks, and is hit 0.3 s later;
  /// `onComplete` when the hit completes.
  void Move(Board& bd, Board& bdTop, Callback onComplete);
  /// Starts the burst of the jar that `IsExplod` found.
  void PerformPower();

  /// The jar cells still on the board with the pieces each has left to swallow, in board order.
  std::vector<std::pair<Board*, int32_t>> jamjars;
  std::vector<Board*> explodBds;
  bool exploded = false;
  /// Pieces still to swallow by the jar in `bd`; 0 when it is no jar of the list.
  int32_t Durability(const Board& bd) const;
};

/// Cookie cutters: breaks every cutter under a normal piece of its colour, then hands over to the
/// hidden pictures. Never waits. A cell whose panel is no longer a cutter is passed over and
/// forgotten.
class CookieCutterPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::COOKIECUTTER; }
  GamePump* Next() override;
  void ResetPump() override;
  std::vector<Board*> cookieCutters;
};

/// Hidden pictures: collects every picture whose cells have lost their under layer, once each, and
/// fires the power of its type; its reset sets the engine's `PuzzleCount`. Never waits.
class PuzzlePump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::PUZZLE; }
  GamePump* Next() override;
  void ResetPump() override;
  /// Collects the pictures found since the last pass.
  void GainPuzzle();
  /// Hits every cell within `radius` steps of `bd` (not `bd`), each 0.6 s later.
  void PerformBombPower(Board& bd, int32_t radius);
  /// The rainbow power of the anchor's piece; nothing when the anchor is empty.
  void PerformSpecialFiveBombPower(Board& bd);
  /// The way a line picture fires, by its turn: 270 up, 180 right, 90 down, 0 left.
  QRV_DIRECTION GetDirection(const Board& bd) const;
  /// Fires the line from `bd` to the edge; counts the picture when the line's effect starts, or at
  /// once when no cell lies that way.
  void puerformLineBombPower(Board& bd, QRV_DIRECTION dir);
  /// Hits the cells nearest first, sparing the hero; stops after an absorber piece.
  void DestroyBySequencial_LineBomb(const std::vector<Board*>& boards);

  /// Anchor cells with the cells their pictures cover, in board order of the anchors.
  std::vector<std::pair<Board*, std::vector<Board*>>> puzzles;
};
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
