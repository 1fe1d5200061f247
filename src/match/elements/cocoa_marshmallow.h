#pragma once
/// `CocoaMarshmallowPiece`: a goal piece that lives on field cells (cells with an under layer) and
/// dodges. A match beside it makes it duck into the field (`Hide`) and pop up again on another
/// field cell once the board is idle (`CheckHideMarshMallow`); only a special piece or a booster
/// catches it (`Destroy`), as does a duck when no field cell is left. Catching it counts the
/// `MOVING_MOLE` goal.
///
/// A marshmallow never comes up on a cell that is part of a multi-cell element (a cake, plate or
/// boss quarter), that holds a sinker, the hero or the boss piece, or that still waits for its match
/// check (such as the two cells of a move just made), since coming up wipes the cell's panel and
/// piece.
///
/// While enabled the kind follows the game-ready event (forgets ducked marshmallows and moves those
/// off the field onto it) and the player-move event (brings the ducked marshmallows up as the move
/// completes; a move on the very frame the board settles would otherwise lose them). Its timed work
/// runs as tasks on the kind, so a new set-up stops it.
#include <vector>

#include "match/pieces/piece_definition.h"
#include "runtime/core/task.h"

class CocoaMarshmallowPiece : public PieceDefinition {
  RT_COMPONENT(CocoaMarshmallowPiece)
 public:
  /// The cells where a marshmallow has ducked and not yet come up again.
  static std::vector<Board*> hideBds;

  void OnEnable() override;
  void OnDisable() override;

  /// `destroyScore`, plus the engine's under-layer score when the cell is a field cell, whose
  /// under layer then loses a life; plays its crack sound.
  int32_t OnPieceDestroy(GamePiece& gp, bool isByMatch) override;
  /// Counts the goal at the cell; 0 s.
  float ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) override;

  /// Calls back at once when the cell has ducked already; else ducks the marshmallow (animated
  /// while any field cell remains, otherwise catching it) and calls back after, exactly once even
  /// when the view goes first.
  void Hide(Board& bd, Callback callback);
  /// The same as `Hide`; gravity calls it instead of moving the marshmallow down.
  void DropCocoaMarshmallow(Board& bd, Callback callback);
  /// Takes the piece's cell from the ducked list and destroys the piece without power.
  void Destroy(GamePiece& gp, Callback callback);
  /// Brings every ducked marshmallow up again and empties the list.
  void CheckHideMarshMallow();
  /// The duck: the hide animation, then the piece leaves the cell and `callback` runs.
  void AnimationHide(Board& bd, Callback callback);
  /// The cell loses its panel, takes a marshmallow and plays the show animation, then `callback`.
  void AnimationShow(Board& bd, Callback callback);

  /// Waits for the idle step, then brings the marshmallow of `bd` up on a random free field cell,
  /// or counts it caught where it ducked when there is none.
  rt::Task CoShow(Board* bd);
  /// Waits for the idle step, then ducks every marshmallow that stands off the field.
  rt::Task CoInvalidatePosition();

 private:
  /// Starts a task of the kind while it is active; drops it otherwise.
  void StartOwnTask(rt::Task task);
  void OnGameReady();
  void OnPlayerMove();
};
