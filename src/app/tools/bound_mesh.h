#pragma once
/// The game's dashed outlines around a set of board cells or around a rectangle, built as one flat
/// `LineMesh`: the connected groups of cells are found, the outline of every group and of every
/// hole inside a group is traced, its corners are rounded, and each closed path becomes a strip.
#include <vector>

#include "app/tools/block_grid.h"
#include "app/tools/line_mesh.h"

namespace KXCommon::KXTool {

/// A rectangle: lower-left corner and size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

/// One mesh with the outlines of every group of `blks` (cells touching at a corner belong to
/// one group), with `outsideLineOffset`, then of every hole (an empty region touching no edge of the
/// grid, joined only through edges), with `insideLineOffset` and v flipped; each kind in label
/// order. Cell (x, y) is centred on (x × blockSize, y × blockSize); coordinates must not be
/// negative. `border` is accepted and not used. No blocks give an empty mesh. A failed trace
/// logs its error and adds no strip; the other outlines are still built.
LineMesh CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize, float border, float round,
                                   float lineWidth, float lineUVScale, LineOffset outsideLineOffset,
                                   LineOffset insideLineOffset);

/// The rounded outline of `rc`, traced clockwise, so that `Outer` lies outside the rectangle.
LineMesh CreateBoundMeshFromRect(const Rect& rc, float lineWidth, float radius, float uvScale,
                                 LineOffset Loffset);

}  // namespace KXCommon::KXTool
