#pragma once
/// Board cells as a byte grid, for outlining groups of cells: making the grid from cell
/// positions, labelling its connected regions, and tracing a region's outline with marching
/// squares on the corners between cells.
///
/// A grid is indexed [x, y] with x to the right and y upward; reading outside it gives 0. Labels
/// are bytes 1 to 255 and 0 means "no label".
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tools/point.h"

namespace KXCommon {

struct ByteGrid {
  ByteGrid(int xmax, int ymax) : xmax(xmax), ymax(ymax), cells(static_cast<size_t>(xmax * ymax), 0) {}
  int xmax = 0;
  int ymax = 0;
  std::vector<uint8_t> cells;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < xmax && y < ymax; }
  /// The cell's value, or 0 outside the grid.
  uint8_t At(int x, int y) const { return Inside(x, y) ? cells[static_cast<size_t>(y * xmax + x)] : 0; }
  /// Ignored outside the grid.
  void Set(int x, int y, uint8_t v) {
    if (Inside(x, y)) cells[static_cast<size_t>(y * xmax + x)] = v;
  }
};

namespace KXTool {

/// The cell's value, or 0 outside the grid.
uint8_t Grid(const ByteGrid& grid, Point p);
uint8_t Grid(const ByteGrid& grid, int x, int y);

/// An xmax × ymax grid of negVal with posVal at each block (blocks outside are left out).
ByteGrid CreateBitMapFromBlocks(const std::vector<Point>& blks, uint8_t posVal, uint8_t negVal, int xmax,
                                int ymax);

/// The non-zero labels of the already visited 8-way neighbours of `cur`: left, upper left, up,
/// upper right.
std::set<uint8_t> Get5Neighbors(const ByteGrid& labels, Point cur);
/// The non-zero labels of the already visited 4-way neighbours of `cur`: left and up.
std::set<uint8_t> Get3Neighbors(const ByteGrid& labels, Point cur);

/// Labels the non-zero cells of `data` into `labels` (all 0 on entry, of the same size) with two
/// passes and one merge of equivalent labels, rows from the top down. Answers the highest final
/// label, 0 when no cell is set; final labels need not be consecutive. At most 255 provisional
/// labels are handed out.
int ConnectedComponentLabeling(const ByteGrid& data, ByteGrid& labels, int xmax, int ymax, bool use8Way);

/// The first cell holding `val`, scanning rows from y 0 upward and x from 0 within a row, or
/// (-1, -1).
Point FindFirstOccurance(const ByteGrid& grid, uint8_t val);

/// The case number of the 2 × 2 window whose lower-left cell is (x, y): 1, 2, 4, 8 for the cells
/// (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1) that equal v.
int MarchingSquareVal(const ByteGrid& data, int x, int y, uint8_t v);

/// The closed outline of the region labelled `labelIndex`, in corner coordinates (corner (x, y)
/// lies between cells x and x + 1, y and y + 1), counter-clockwise, its first point repeated at
/// the end. Nothing when the label does not occur; nothing, after logging an error, when the
/// trace meets an empty or full window.
std::optional<std::vector<Point>> CreateEdgePointsForLabel(const ByteGrid& labels, int labelIndex);

/// Logs the grid, one line a row from the top row down, each the row's values without separators.
void Print(const ByteGrid& grid);

}  // namespace KXTool
}  // namespace KXCommon
