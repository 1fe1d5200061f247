#pragma once
/// `ItemUseManager`: aims the three boosters that read the pointer themselves: the hammer (a press
/// on one cell), the change lollipop (two picks, whose pieces change places) and the mystic powder
/// (a drag over up to five cells). The brush, the stick and the wand act on the board's cell taps
/// instead (`PlayOverlayHandler::OnClickPanel`).
///
/// Every frame it looks at the booster in hand on the overlay and polls the pointer for that one. A
/// pick casts a ray from the scene camera through the pointer and takes the first collider: a piece
/// tracker of a stable cell whose view name the powder accepts, else a panel tracker of a stable
/// cell that is no creator and whose name the powder accepts. Refused picks are ignored without a
/// sound.
///
/// While the tutorial overlay is up (an active object named "TutorialOverlay"), the hammer takes only
/// the cell that the tutorial spotlights (`TutorialHooks::SpotlightCell`), and the lollipop only
/// (2, 4) first and (4, 3) then.
///
/// The lollipop's picks are static: they outlive the level, so they are dropped
/// (`RemoveColorSwitcher`) whenever the lollipop leaves the hand, a level is set up or the overlay
/// is left. Main thread only.
#include <string_view>
#include <vector>

#include "match/board/board_fwd.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class PlayOverlayHandler;

class ItemUseManager : public rt::Component {
  RT_COMPONENT(ItemUseManager)
 public:
  /// Picks of this many cells make one powder use.
  static constexpr int kMaxDragPoints = 5;

  rt::Ref<PlayOverlayHandler> playOverlayHandler;

  /// The hammer: on every frame the pointer is down (not its release), and on a step that holds both
  /// a press and its release, an accepted cell is hit and the booster put away.
  void UpdateHammer();
  /// The lollipop: on the frame the pointer goes down, picks or unpicks a stable piece that is no
  /// penguin; the second pick swaps.
  void UpdateChangeLollipop();
  /// The powder: a press starts a drag, the release ends it and uses the powder on its cells; a
  /// press released within the same step uses it on the cell under the pointer.
  void UpdateMysticPowder();

  /// A new empty drag.
  void ResetDragPoints();
  /// Clears the stars and uses the powder when the drag holds a cell.
  void EndDrag();
  /// Adds a cell not yet dragged (an empty-panel cell never) while fewer than five are, with a star.
  void AddDragPoint(Point pt);
  /// False for the view names that the powder and the hammer refuse ("SINKER_1", "BOSS_PANEL",
  /// "JAMJAR", ...), compared upper-cased.
  static bool IsAvailableMysticPowder(std::string_view objName);
  /// Picks or unpicks a lollipop cell; the second pick swaps the two pieces.
  void PositionSwitcher(Point pt);
  /// Moves the two pieces into each other's cell over the swap time, then marks both for a match
  /// check and spends the lollipop. No move is counted. A cell without a piece is a failed assertion
  /// and nothing moves.
  void SwapPiece(Point ptA, Point ptB);
  /// Drops the lollipop's picks and their stars.
  static void RemoveColorSwitcher();

  const std::vector<Point>& DragPoints() const { return dragPoints; }
  static const std::vector<Point>& ColorSwitcher();

 protected:
  void Update() override;

 private:
  std::vector<Point> dragPoints;
};
