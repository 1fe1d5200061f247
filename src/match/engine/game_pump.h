#pragma once
/// `GamePump`: one step of the turn loop. The engine's turn-loop task runs the current step once a
/// frame; the step does its frame's work and answers the step for the next frame: itself to wait
/// while its animations or callbacks are pending, the drop step after it changed pieces (so the
/// board falls, refills and is matched again), otherwise the next step of the chain:
///
///     idle -> drop -> match -> jam jar -> cookie cutter -> puzzle -> pie -> boss
///       -> (once per player move) time bomb -> caramel -> colour changer -> switch -> conveyor
///          -> chameleon -> glazer
///       -> end phase (drop, clear, fail or idle)
///
/// `ResetPump` restores the step's data for a new level, once per level set-up after the cells.
/// The engine makes one object of each step class at construction and owns them.
#include "match/board/board_fwd.h"
#include "match/engine/pump_state.h"

class GamePump {
 public:
  virtual ~GamePump() = default;
  virtual PUMP_STATE State() const = 0;
  /// The step's work for one frame; answers the step for the next frame. Called at most once a frame.
  virtual GamePump* Next() = 0;
  /// Resets the step's own data at level set-up; the base has none.
  virtual void ResetPump() {}

  /// The running engine.
  GameManager* GM() const;
  /// The shared end phase: the drop step when a sinker was collected, else clear, fail or idle.
  /// Waits while a paw is in flight, and on a path level runs again once the last queued jump is used.
  GamePump* GetNextPhaseOfEnd();
};
