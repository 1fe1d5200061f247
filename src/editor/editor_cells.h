#pragma once
/// The values of the editor's 9 x 9 grid, one `EditorCell` per board cell, and their way into and
/// out of a level.
///
/// Cell `i` (0..80) is column i % 9 and row i / 9 counted from the top, which is also entry `i` of
/// the level's cell lists, so no row is flipped on the way. A cell keeps the level's own codes: the
/// piece and panel kind indexes of the level data, its colour (0 random, 1..6, 7 the level's one
/// colour) and its drop direction as the game reads it (0 down, 1 right, 2 up, 3 left).
///
/// `StoreCells` writes the cells into the cell lists of a level and leaves every other member as it
/// was. A list the level did not have stays absent while every cell holds its empty value, so a
/// level loaded and stored without an edit is the level it was.
#include <array>
#include <string>
#include <vector>

#include "data/model.h"

namespace Editor {

constexpr int kGridSize = 9;
constexpr int kCellCount = kGridSize * kGridSize;

/// Level-data codes the cells treat specially.
constexpr int kTimeBombPiece = 14;
constexpr int kCookieCutterPanel = 55;

/// One cell's part of the level.
struct EditorCell {
  int panel = 0;
  int strength = -1;
  int backlayers = -1;
  int piece = 0;
  int color = 0;
  int dropDirection = 0;
  std::string panelInfo, conveyorInfo, pawsInfo, puzzleInfo;
  bool startPiece = true;
  bool treasureGoal = false;
  bool climberSpawn = false;
  int portalType = 0;
  int portalIndex = 0;
  int lineCakeDir = 0;
  int fallbackTime = 0;
  bool operator==(const EditorCell&) const = default;
};

/// The grid's cells, and what of the level they came from a store needs to write the level back
/// in its own order.
struct EditorCells {
  std::array<EditorCell, kCellCount> cells;
  /// The level's puzzle records as loaded; still-present ones are stored again in this order.
  std::vector<std::string> loadedPuzzles;
};

/// The cells of `level`. A puzzle record whose `CellIndex` is missing or off the grid is logged and
/// stored again as it was; a goal or spawn pair off the grid is logged and left out of the grid.
EditorCells LoadCells(const Data::LevelParams& level);

/// Writes the cells into the cell lists of `level` (see above).
void StoreCells(const EditorCells& cells, Data::LevelParams& level);

}  // namespace Editor
