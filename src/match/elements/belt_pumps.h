#pragma once
/// The once-per-move steps of the floor elements that move or change the pieces standing on them:
/// colour changers, switches, conveyor belts, chameleons and glazers, run in that order after the
/// caramel step; the glazer step hands over to the end phase.
///
/// Each step waits for a settled board, starts all of its changes in one pass, then answers itself
/// until every change has reported back, and passes on once more before handing over. A change's
/// report comes from a timer of the step's own, never from the piece view's tween, so it arrives
/// exactly once even when the view is given back early; the step's timers are killed when the
/// level is set up again and when the step goes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "match/engine/game_pump.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

/// Gives every coloured, matchable piece standing on a colour changer the level's next colour.
class ColorChangerPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::COLORCHANGER; }
  /// Waits for a settled board, re-colours (a 0.3 s change the later steps wait for) and hands over
  /// to the switch step in the same call.
  GamePump* Next() override;
  void ResetPump() override;

  int32_t transformCount = 0;
  bool transformed = false;
};

/// Rotates each switch group's pieces one place along the group's order.
class SwitchPump : public GamePump {
 public:
  ~SwitchPump() override;
  PUMP_STATE State() const override { return PUMP_STATE::SWITCH; }
  GamePump* Next() override;
  void ResetPump() override;
  /// Builds the groups from the switch cells in board order, each sorted by its `Index`.
  void UpdateSwitchGroups();
  /// Shrinks `bd`'s piece away, then moves `fromPiece` into `bd` and grows it back (0.6 s in all);
  /// the move counts down once when done.
  void MovePieceToBoardCenter(Board& bd, std::shared_ptr<GamePiece> fromPiece);

  /// Group number to its cells in rotation order.
  std::map<int32_t, std::vector<Board*>> switchGroups;
  /// Groups in order of their first cell in board order.
  std::vector<int32_t> groupOrder;
  int32_t moveCount = 0;
  bool moved = false;

 private:
  std::string TimerId() const;
};

/// Moves the pieces on every belt one cell along it.
class ConveyorPump : public GamePump {
 public:
  ~ConveyorPump() override;
  PUMP_STATE State() const override { return PUMP_STATE::CONVEYOR; }
  GamePump* Next() override;
  void ResetPump() override;
  /// Finds the belts: open belts by their first cell in board order, then closed loops. A belt
  /// ends at a cell without a record or one already on a belt, which logs "Conveyor error : ".
  void UpdateConveyors();
  /// Every cell of the belt has a plain panel (or a kind derived from it).
  static bool IsMovable(const std::vector<Board*>& cells);
  /// Slides the leaving piece's view to `position` in 1 s, gives it back to the pool, counts down.
  /// A view still sliding when the level is set up again goes back to the pool then.
  void MovePieceAndRemove(rt::Ref<rt::Object> view, glm::vec3 position);
  /// Slides `bd`'s piece view to `bd` in 1 s; then `bd` needs a match check, is STABLE and its
  /// belt lights go off; counts down once.
  void MovePieceToBoardCenter(Board& bd);

  /// Every belt's cells from its first cell on: open belts by their first cell in board order,
  /// then closed loops by their first-met cell.
  std::vector<std::vector<Board*>> conveyors;
  int32_t moveCount = 0;
  bool moved = false;

 private:
  std::string TimerId() const;
  /// Gives back the views still sliding off their belts; no cell holds them.
  void AbandonLeaving();

  std::vector<rt::Ref<rt::Object>> leaving_;
};

/// Switches every chameleon to its second colour.
class ChameleonPump : public GamePump {
 public:
  ~ChameleonPump() override;
  PUMP_STATE State() const override { return PUMP_STATE::CHAMELEON; }
  GamePump* Next() override;
  void ResetPump() override;

  int32_t transformCount = 0;
  bool transformed = false;
};

/// Coats every plain piece standing on a glazer.
class GlazerPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::GLAZER; }
  GamePump* Next() override;
  void ResetPump() override;
  /// The glazer cells, in board order.
  void InitGlazer();

  std::vector<Board*> glazers;
  int32_t transformCount = 0;
  bool transformed = false;
};
