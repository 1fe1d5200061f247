#pragma once
/// Painting and erasing the editor's grid values with a palette item, as the pointer does it: an
/// entered cell with the left button held takes the current item, the right button over a cell
/// erases the item's layer, and the wheel changes a cell's small numbers.
///
/// The painter works on values only; what the grid shows follows from them. Codes are the level
/// data's (see editor_cells.h): the time bomb is piece 14 and the cookie cutter panel 55.
#include <optional>

#include "editor/editor_cells.h"

namespace Editor {

/// What a palette item is for; the numbering is the palette's.
enum class ItemType {
  Piece = 0,
  Panel,
  Shade,
  Etc,
  Portal,
  Conveyor,
  DropDirection,
  Puzzle,
  BossBlocker,
  Paws
};

/// The values of a palette item that painting reads.
struct PaletteItem {
  ItemType type = ItemType::Piece;
  int index = 0;  ///< the piece or panel code; for Etc 0 treasure goal, 1 climber spawn
  int color = 0;
  int strength = -1;
  int backlayers = -1;
  int portal = 0;         ///< 1 in, 2 out
  int dropDirection = 0;  ///< as the game reads it: 0 down, 1 right, 2 up, 3 left
  int switchPanelGroupIndex = 0;
};

class GridPainter {
 public:
  explicit GridPainter(EditorCells& grid) : grid_(grid) {}

  void SetCurrentItem(std::optional<PaletteItem> item) { item_ = item; }
  const std::optional<PaletteItem>& CurrentItem() const { return item_; }

  /// The pointer entered `cell`: with the left button held the current item is painted there; with
  /// no item chosen nothing happens. Answers whether a value changed.
  bool PointerEnter(int cell, bool leftHeld);
  /// The right button is held over `cell`: the current item's layer is erased there. Shift held
  /// leaves an erased piece's cell without a start piece. Answers whether a value changed.
  bool Erase(int cell, bool shiftHeld);
  /// Clears every layer of `cell`, the puzzle and the drop direction included.
  void RemoveAll(int cell);
  /// The wheel turned over `cell` (steps > 0 down): time-bomb fallback time with Alt, else the
  /// portal number, else a line cake's direction; never below 0. Answers whether a value changed.
  bool Wheel(int cell, int steps, bool altHeld);

  /// Whether `panel` keeps and shows a start piece.
  static bool HoldsPiece(int panel);

 private:
  void PaintPiece(EditorCell& cell);
  void PaintPanel(int index);
  void RemovePanel(EditorCell& cell);
  void RemovePiece(EditorCell& cell, bool shiftHeld);
  EditorCell& At(int cell) { return grid_.cells.at(static_cast<size_t>(cell)); }

  EditorCells& grid_;
  std::optional<PaletteItem> item_;
};

/// The panel text of a switch panel of `group` with number `index`.
std::string SwitchPanelInfo(int group, int index);

}  // namespace Editor
