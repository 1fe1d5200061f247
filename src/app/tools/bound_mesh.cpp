/*
 * Builds outline strips by chaining the grid tools with the line tools. Blocks are labelled as
 * groups and empty cells as candidate holes, in two separate label grids over the same extent;
 * AddOutline then traces each label, scales the corners to world units, rounds them and appends a
 * strip to the shared mesh. The rectangle variant skips the grid and feeds its four corners
 * straight into the same rounding and strip steps.
 */
#include "app/tools/bound_mesh.h"

#include <algorithm>
#include <set>

namespace KXCommon::KXTool {

namespace {

// Corner points to world points, rounded, as one closed strip.
void AddOutline(LineMesh& mesh, const ByteGrid& labels, int label, float blockSize, float round,
                float lineWidth, float uvScale, bool flipY, LineOffset offset) {
  auto corners = CreateEdgePointsForLabel(labels, label);
  if (!corners) return;
  // Cells are centred on multiples of blockSize, so a corner lies half a cell further. With
  // blockSize 2, cell 0 spans -1 to 1: corner -1 maps to -2 + 1 = -1 and corner 0 to 1.
  float half = blockSize / 2;
  std::vector<glm::vec3> path;
  path.reserve(corners->size());
  for (const Point& c : *corners)
    path.emplace_back(static_cast<float>(c.X) * blockSize + half, static_cast<float>(c.Y) * blockSize + half,
                      0);
  mesh.Append(CreateLineMesh(MakeRound(path, round), lineWidth, uvScale, flipY, true, offset));
}

}  // namespace

LineMesh CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize, float /*border*/,
                                   float round, float lineWidth, float lineUVScale,
                                   LineOffset outsideLineOffset, LineOffset insideLineOffset) {
  LineMesh mesh;
  // A level with no playable cell outlines nothing.
  if (blks.empty()) return mesh;

  int xmax = 0;
  int ymax = 0;
  for (const Point& b : blks) {
    xmax = std::max(xmax, b.X + 1);
    ymax = std::max(ymax, b.Y + 1);
  }

  ByteGrid groups(xmax, ymax);
  int count =
      ConnectedComponentLabeling(CreateBitMapFromBlocks(blks, 1, 0, xmax, ymax), groups, xmax, ymax, true);
  // Merging can leave gaps in the numbering; a label without cells yields no corners and adds
  // nothing.
  for (int label = 1; label <= count; ++label)
    AddOutline(mesh, groups, label, blockSize, round, lineWidth, lineUVScale, false, outsideLineOffset);

  ByteGrid empties(xmax, ymax);
  // The map is inverted, so empty cells are the ones labelled. Joining them only through edges
  // matches the 8-way groups: a gap closed by two diagonal blocks does not let a hole leak out.
  int n =
      ConnectedComponentLabeling(CreateBitMapFromBlocks(blks, 0, 1, xmax, ymax), empties, xmax, ymax, false);
  std::set<int> holes;
  for (int label = 1; label <= n; ++label) holes.insert(label);
  for (int y = 0; y < ymax; ++y) {
    // Regions reaching the border are open space, not holes. Block cells read 0 here, which is
    // never in the set, so erasing it changes nothing. In a 3 × 3 ring, only the centre's label
    // survives.
    holes.erase(empties.At(0, y));
    holes.erase(empties.At(xmax - 1, y));
  }
  for (int x = 0; x < xmax; ++x) {
    holes.erase(empties.At(x, 0));
    holes.erase(empties.At(x, ymax - 1));
  }
  for (int label : holes)
    AddOutline(mesh, empties, label, blockSize, round, lineWidth, lineUVScale, true, insideLineOffset);

  mesh.RecalculateBounds();
  return mesh;
}

LineMesh CreateBoundMeshFromRect(const Rect& rc, float lineWidth, float radius, float uvScale,
                                 LineOffset Loffset) {
  float x0 = rc.x;
  float y0 = rc.y;
  float x1 = rc.x + rc.width;
  float y1 = rc.y + rc.height;
  std::vector<glm::vec3> path{{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
  return CreateLineMesh(MakeRound(path, radius), lineWidth, uvScale, false, true, Loffset);
}

}  // namespace KXCommon::KXTool
