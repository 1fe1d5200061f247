/*
 * Applies a palette item to the stored values of grid cells and takes them away again.
 * `PointerEnter` and `Erase` pick the layer from the current item's type, while `RemoveAll` and
 * `Wheel` go by the cell alone. The painter changes the caller's `EditorCells` in place through a
 * reference, so the grid must outlive it. Piece and panel are tied together: the panel decides
 * whether a piece can be painted, and both use the cell's one `color`, so the order of clearing
 * and assigning matters.
 */
#include "editor/grid_painter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Editor {
namespace {

constexpr int kGoldPiece = 34;
constexpr int kGoldPanel = 38;
constexpr int kLineCakePiece = 39;
constexpr int kKeepStrengthPanel = 5;
constexpr int kSwitchPanel = 31;
// On a panel outside this list `PaintPiece` does nothing, and painting such a panel clears the
// cell's piece.
constexpr std::array kPieceHolders{0, 5, 8, 9, 27, kSwitchPanel, 32, 34, kGoldPanel};
// Each is the first of four consecutive codes, one per quarter: 18 to 21 and 22 to 25.
constexpr int kCakePanel = 18, kBurstCakePanel = 22;

}  // namespace

// Doubled braces are literal ones to fmt: group 2, index 0 gives {"GroupIndex":2,"Index":0}.
std::string SwitchPanelInfo(int group, int index) {
  return fmt::format(R"({{"GroupIndex":{},"Index":{}}})", group, index);
}

bool GridPainter::HoldsPiece(int panel) {
  return std::find(kPieceHolders.begin(), kPieceHolders.end(), panel) != kPieceHolders.end();
}

bool GridPainter::PointerEnter(int cell, bool leftHeld) {
  if (!leftHeld || !item_) return false;
  // The whole grid is copied because a cake also writes to neighbouring cells. Painting a value
  // that is already there compares equal and answers false.
  const EditorCells before = grid_;
  EditorCell& c = At(cell);
  switch (item_->type) {
    case ItemType::Piece:
      PaintPiece(c);
      break;
    case ItemType::Panel:
      PaintPanel(cell);
      break;
    case ItemType::Shade:
      c.backlayers = item_->backlayers;
      break;
    case ItemType::Etc:
      if (item_->index == 0) c.treasureGoal = true;
      if (item_->index == 1) c.climberSpawn = true;
      break;
    case ItemType::Portal:
      c.portalType = item_->portal;
      break;
    case ItemType::DropDirection:
      c.dropDirection = item_->dropDirection;
      break;
    case ItemType::Conveyor:
    case ItemType::Paws:
    case ItemType::Puzzle:
    case ItemType::BossBlocker:
      // Chains, pictures and boss blockers are painted by their own tools.
      break;
  }
  return before.cells != grid_.cells;
}

void GridPainter::PaintPiece(EditorCell& c) {
  if (!HoldsPiece(c.panel)) return;
  c.startPiece = true;
  c.piece = item_->index;
  // Gold on gold stops here, so the cell keeps the strength and colour it had.
  if (c.piece == kGoldPiece && c.panel == kGoldPanel) return;
  if (c.panel != kKeepStrengthPanel) c.strength = item_->strength;
  c.color = item_->color;
}

// Resets the colour a piece in the cell may be using, but leaves the piece itself. The fallback
// time belongs to the time bomb and survives while one is there.
void GridPainter::RemovePanel(EditorCell& c) {
  c.color = 0;
  c.panel = 0;
  c.strength = -1;
  c.panelInfo.clear();
  if (c.piece != kTimeBombPiece) c.fallbackTime = 0;
}

void GridPainter::PaintPanel(int index) {
  EditorCell& c = At(index);
  const int x = index % kGridSize, y = index / kGridSize;
  c.panelInfo.clear();
  if (c.piece != kTimeBombPiece) c.fallbackTime = 0;
  const int code = item_->index;
  if (code == kCakePanel || code == kBurstCakePanel) {
    RemovePanel(c);
    // A cake too near the edge still takes the cell's panel away and places nothing.
    if (x <= kGridSize - 2 && y <= kGridSize - 2) {
      // Order fixes the codes: for 18, the cell gets 18, its right neighbour 19, and the two in
      // the next row 20 and 21. Without the edge test above, index + 1 in the last column would
      // wrap into the next row.
      const std::array offsets{0, 1, kGridSize, kGridSize + 1};
      for (int part = 0; part < 4; ++part) {
        EditorCell& p = At(index + offsets[part]);
        RemovePanel(p);
        p.panel = code + part;
        p.strength = item_->strength;
      }
    }
  } else if (code == 1) {
    c.backlayers = -1;
    RemovePanel(c);
    c.panel = 1;
  } else {
    RemovePanel(c);
    c.panel = code;
    c.strength = item_->strength;
    // Must follow `RemovePanel`, which zeroes the colour; panels of other codes keep 0.
    if (code == 26 || code == 35 || code == kCookieCutterPanel) c.color = item_->color;
  }
  // Judged by the new panel, so it has to come after the branches above.
  if (!HoldsPiece(c.panel)) {
    c.piece = 0;
    c.fallbackTime = 0;
  }
  // A switch keeps its group from the moment it is painted, not only once its number is turned.
  if (c.panel == kSwitchPanel) c.panelInfo = SwitchPanelInfo(item_->switchPanelGroupIndex, 0);
}

// Without Shift the cell still counts as having a start piece, with code 0. The strength stays,
// since the panel uses it too.
void GridPainter::RemovePiece(EditorCell& c, bool shiftHeld) {
  c.startPiece = !shiftHeld;
  c.piece = 0;
  c.color = 0;
  c.fallbackTime = 0;
  c.lineCakeDir = 0;
}

bool GridPainter::Erase(int cell, bool shiftHeld) {
  if (!item_) return false;
  const EditorCells before = grid_;
  EditorCell& c = At(cell);
  switch (item_->type) {
    case ItemType::Piece:
      RemovePiece(c, shiftHeld);
      break;
    case ItemType::Panel:
      // Panel 3 gives way to panel 1, panels 0 and 1 stay as they are, and other codes become 0.
      if (c.panel == 3) {
        RemovePanel(c);
        c.panel = 1;
      } else if (c.panel != 0 && c.panel != 1) {
        RemovePanel(c);
      }
      break;
    case ItemType::Shade:
      c.backlayers = -1;
      break;
    case ItemType::Etc:
      c.treasureGoal = c.climberSpawn = false;
      break;
    case ItemType::Portal:
      c.portalType = c.portalIndex = 0;
      break;
    case ItemType::DropDirection:
      c.dropDirection = 0;
      break;
    case ItemType::Puzzle:
      c.puzzleInfo.clear();
      break;
    case ItemType::Conveyor:
      c.conveyorInfo.clear();
      break;
    case ItemType::Paws:
      c.pawsInfo.clear();
      break;
    case ItemType::BossBlocker:
      break;
  }
  return before.cells != grid_.cells;
}

void GridPainter::RemoveAll(int cell) {
  EditorCell& c = At(cell);
  RemovePiece(c, false);
  RemovePanel(c);
  // `RemovePanel` leaves 0, so this must follow it: a cleared cell ends as panel 1.
  c.panel = 1;
  c.backlayers = -1;
  c.treasureGoal = c.climberSpawn = false;
  c.conveyorInfo.clear();
  c.pawsInfo.clear();
  c.portalType = c.portalIndex = 0;
  c.puzzleInfo.clear();
  c.dropDirection = 0;
}

bool GridPainter::Wheel(int cell, int steps, bool altHeld) {
  EditorCell& c = At(cell);
  // Points at the one number the wheel turns, and stays null when the cell has none. A time bomb
  // without Alt falls through to the portal or nothing.
  int* value = nullptr;
  if (altHeld && c.piece == kTimeBombPiece) {
    value = &c.fallbackTime;
  } else if (c.portalType != 0) {
    value = &c.portalIndex;
  } else if (c.piece == kLineCakePiece) {
    value = &c.lineCakeDir;
  }
  if (!value || steps == 0) return false;
  // Compared after clamping: 1 turned by -3 becomes 0 and answers true, 0 turned by -1 stays 0 and
  // answers false. There is no upper limit.
  const int old = *value;
  *value = std::max(0, *value + steps);
  return *value != old;
}

}  // namespace Editor
