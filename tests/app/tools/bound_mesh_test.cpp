/*
 * Checks the path from a set of grid blocks to a drawable outline. Blocks become a bitmap,
 * touching cells get a common label, the edge of a label is traced as a closed path of cell
 * corners, corners are rounded, and the path is widened into a strip of triangles. The first tests
 * take these steps one at a time, and the later ones run the whole chain through
 * CreateBoundMeshFromBlocks. Holes go the same way, but are traced on the empty cells. Expected
 * sizes follow from the number of path points, so a change in one step shows up in the counts of
 * the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/tools/assert_text.h"
#include "app/tools/block_grid.h"
#include "app/tools/bound_mesh.h"
#include "app/tools/line_mesh.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace KXTool = KXCommon::KXTool;
using KXCommon::ByteGrid;
using KXCommon::LineMesh;
using KXCommon::LineOffset;
using KXCommon::Point;
using Path = std::vector<Point>;

namespace {

ByteGrid Labelled(const std::vector<Point>& blocks, int xmax, int ymax, bool use8Way, int* count = nullptr) {
  ByteGrid labels(xmax, ymax);
  // Marks blocks as 1 and the rest as 0, so that labels are given to the blocks and empty cells
  // stay 0.
  int n = KXTool::ConnectedComponentLabeling(KXTool::CreateBitMapFromBlocks(blocks, 1, 0, xmax, ymax), labels,
                                             xmax, ymax, use8Way);
  if (count) *count = n;
  return labels;
}

// The eight cells around (1, 1), which is left empty as the hole.
const std::vector<Point> kRing = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(BlockTrace, CornerPathsOfGroupsAndHoles) {
  struct Case {
    const char* name;
    std::vector<Point> blocks;
    int xmax, ymax, label;
    Path expected;
  };
  // A cell (x, y) has corners from (x - 1, y - 1) to (x, y), so block (0, 0) runs from -1 to 0. A
  // path is closed by repeating its first point. Where two blocks touch at a corner, one path goes
  // round both and passes (0, 0) twice.
  const Case cases[] = {
      {"one block", {{0, 0}}, 1, 1, 1, {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}, {-1, -1}}},
      {"corner touch",
       {{0, 0}, {1, 1}},
       2,
       2,
       1,
       {{-1, -1}, {0, -1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {-1, 0}, {-1, -1}}},
      {"far block", {{3, 3}}, 4, 4, 1, {{2, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 2}}},
  };
  for (const Case& c : cases) {
    ByteGrid labels = Labelled(c.blocks, c.xmax, c.ymax, true);
    auto path = KXTool::CreateEdgePointsForLabel(labels, c.label);
    ASSERT_TRUE(path) << c.name;
    EXPECT_EQ(*path, c.expected) << c.name;
  }

  // The ring's outline runs all round it; its hole, labelled on the empty cells, is one cell.
  ByteGrid ring = Labelled(kRing, 3, 3, true);
  auto outline = KXTool::CreateEdgePointsForLabel(ring, 1);
  ASSERT_TRUE(outline);
  // The outline of a 3 x 3 square has 12 unit edges; the repeated first point makes 13. Points
  // along straight sides are kept, not merged.
  EXPECT_EQ(outline->size(), 13u);
  EXPECT_EQ(outline->front(), (Point{-1, -1}));
  EXPECT_EQ(outline->back(), (Point{-1, -1}));
  ByteGrid empties(3, 3);
  // The two values are swapped to label the empty cells. Corners do not join here, so the ring's
  // diagonal gaps could not let a hole run into the outside.
  KXTool::ConnectedComponentLabeling(KXTool::CreateBitMapFromBlocks(kRing, 0, 1, 3, 3), empties, 3, 3, false);
  EXPECT_EQ(KXTool::CreateEdgePointsForLabel(empties, 1), (Path{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));

  // The ring is a single group, so label 2 is not on the grid and there is no path to give.
  EXPECT_FALSE(KXTool::CreateEdgePointsForLabel(ring, 2));
}

TEST(BlockTrace, LabellingJoinsCornersOnlyWhenAskedAndMergesOnce) {
  int count = 0;
  ByteGrid diag = Labelled({{0, 0}, {1, 1}}, 2, 2, true, &count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(diag.At(0, 0), diag.At(1, 1));
  ByteGrid apart = Labelled({{0, 0}, {1, 1}}, 2, 2, false, &count);
  EXPECT_EQ(count, 2);
  EXPECT_NE(apart.At(0, 0), apart.At(1, 1));
  Labelled({}, 3, 3, true, &count);
  EXPECT_EQ(count, 0);

  // A U open at the bottom: the rows run from the top, so both arms get labels that the bottom
  // row joins; the merged result is one label.
  ByteGrid u = Labelled({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}, 3, 3, false, &count);
  EXPECT_EQ(count, 1);
  // Both arms and the cell between them must carry the same number: counting one group is not
  // enough if cells keep a label that was merged away.
  for (Point p : {Point{0, 2}, Point{2, 2}, Point{1, 0}}) EXPECT_EQ(u.At(p.X, p.Y), 1);
  EXPECT_EQ(u.At(1, 1), 0);
}

TEST(BlockTrace, GridReadsAndSearches) {
  // A grid 2 wide and 3 high, with 7 at the two listed cells and 3 elsewhere. Neither is 0, so the
  // 0 read outside the grid cannot be mistaken for a cell.
  ByteGrid g = KXTool::CreateBitMapFromBlocks({{1, 0}, {0, 2}}, 7, 3, 2, 3);
  EXPECT_EQ(KXTool::Grid(g, 1, 0), 7);
  EXPECT_EQ(KXTool::Grid(g, Point{0, 0}), 3);
  EXPECT_EQ(KXTool::Grid(g, -1, 0), 0);
  EXPECT_EQ(KXTool::Grid(g, 2, 0), 0);
  EXPECT_EQ(KXTool::FindFirstOccurance(g, 7), (Point{1, 0}));
  EXPECT_EQ(KXTool::FindFirstOccurance(g, 9), (Point{-1, -1}));
  // Window at (0, 1): cells (0,1)=3, (1,1)=3, (1,2)=3, (0,2)=7.
  EXPECT_EQ(KXTool::MarchingSquareVal(g, 0, 1, 3), 1 + 2 + 4);
  EXPECT_EQ(KXTool::MarchingSquareVal(g, 0, 1, 7), 8);
  // Cells outside the grid do not match even when 0 is looked for, although Grid answers 0 for
  // them; otherwise this would be 15.
  EXPECT_EQ(KXTool::MarchingSquareVal(g, 5, 5, 0), 0);
  EXPECT_EQ((Point{3, -4}.ToString()), "[3,-4]");
}

TEST(LineMesh, RoundedCornersStartAndEndOnTheSameArc) {
  const float r = 0.2f;
  std::vector<glm::vec3> square{
      {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}};
  auto round = KXTool::MakeRound(square, r);
  // Three points for each of the five corners, with the closing one counted again: 5 x 3 = 15.
  ASSERT_EQ(round.size(), 15u);
  // The corner at (-0.5, -0.5) is cut 0.2 before it and 0.2 after it, at (-0.5, -0.3) and (-0.3,
  // -0.5), with a middle point at (-0.44, -0.44). The last corner must give the same three points,
  // or the ends of the closed strip would not meet.
  ExpectNear(round[0], {-0.5f, -0.5f + r, 0}, "first");
  ExpectNear(round[1], {-0.5f + 0.3f * r, -0.5f + 0.3f * r, 0}, "mid");
  ExpectNear(round[2], {-0.5f + r, -0.5f, 0}, "third");
  for (int i = 0; i < 3; ++i)
    ExpectNear(round[12 + static_cast<size_t>(i)], round[static_cast<size_t>(i)], "again");

  // Points along a straight run stay as they are.
  std::vector<glm::vec3> run{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  auto rounded = KXTool::MakeRound(run, r);
  // Five corners, the closing one included, become three points each, and (1, 0) on the straight
  // side stays one: 16 in all.
  EXPECT_EQ(rounded.size(), 3u * 5 + 1);
  ExpectNear(rounded[3], {1, 0, 0}, "straight");
}

TEST(LineMesh, RectangleStripLiesOnTheSideItsOffsetNames) {
  // The rectangle 2 x 1 is traced clockwise, so the path's left is outside it.
  const float width = 0.2f, radius = 0.1f;
  auto path = KXTool::MakeRound({{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}, {0, 0, 0}}, radius);
  // The limits themselves are excluded, so a point lying on the rectangle's edge counts as
  // outside.
  auto inside = [](const glm::vec3& v) { return v.x > 0 && v.x < 2 && v.y > 0 && v.y < 1; };
  for (LineOffset offset : {LineOffset::Outer, LineOffset::Inner, LineOffset::Centered}) {
    LineMesh m = KXTool::CreateBoundMeshFromRect({0, 0, 2, 1}, width, radius, 3, offset);
    // Path point i gives the vertices 2i and 2i + 1, and each of the 14 segments between 15 points
    // gives two triangles, or 6 indices.
    ASSERT_EQ(m.vertices.size(), 2 * path.size());
    EXPECT_EQ(m.triangles.size(), 6 * (path.size() - 1));
    for (size_t i = 0; i < path.size(); ++i) {
      const glm::vec3 &a = m.vertices[2 * i], &b = m.vertices[2 * i + 1];
      EXPECT_NEAR(glm::length(b - a), width, 1e-5f) << i;
      switch (offset) {
        case LineOffset::Outer:
          // The second vertex of a pair is on the path's left in all three modes; the offset only
          // decides which part of the pair lies on the path: the first, the second or the middle.
          ExpectNear(a, path[i], "outer on the path");
          EXPECT_FALSE(inside(b)) << i;
          break;
        case LineOffset::Inner:
          ExpectNear(b, path[i], "inner on the path");
          EXPECT_TRUE(inside(a)) << i;
          break;
        case LineOffset::Centered:
          ExpectNear((a + b) * 0.5f, path[i], "centred on the path");
          break;
      }
    }
  }
}

TEST(LineMesh, TrianglesTextureAndUnmitredJoints) {
  LineMesh m = KXTool::CreateLineMesh({{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}, {0, 0, 0}}, 0.2f, 3, false,
                                      true, LineOffset::Outer);
  // The first segment uses the pairs (0, 1) and (2, 3). Both triangles share the diagonal from 0
  // to 3 and turn the same way.
  EXPECT_EQ(std::vector<int>(m.triangles.begin(), m.triangles.begin() + 6),
            (std::vector<int>{0, 3, 2, 0, 1, 3}));
  // Length 6: u ends at 6 x 3; v is 0 then 1 on each pair.
  EXPECT_FLOAT_EQ(m.uvs.back().x, 18);
  // The first side is 1 long, and 1 x 3 = 3.
  EXPECT_FLOAT_EQ(m.uvs[2].x, 3);
  EXPECT_EQ(m.uvs[0], glm::vec2(0, 0));
  EXPECT_EQ(m.uvs[1], glm::vec2(0, 1));
  // The corner (0, 1) is offset along the unit bisector: the strip is only about 0.71 as wide there.
  const float diag = 0.2f / std::sqrt(2.0f);
  // The left normals of the sides meeting here are (-1, 0) and (0, 1). Their unit bisector times
  // 0.2 is about (-0.141, 0.141), which puts the vertex at (-0.141, 1.141). It is not lengthened
  // to keep the strip's width.
  ExpectNear(m.vertices[3], {-diag, 1 + diag, 0}, "joint");
  // The last point takes its own segment's normal alone.
  ExpectNear(m.vertices[9], {0, -0.2f, 0}, "last");
  // The two limits come from different points: x from an offset along a bisector, y from the last
  // point, which moves the full width downwards.
  EXPECT_NEAR(m.bounds.Min().x, -diag, 1e-5f);
  EXPECT_NEAR(m.bounds.Min().y, -0.2f, 1e-5f);
}

TEST(LineMesh, UvRepeatsAWholeNumberOfTimes) {
  // Length 10.4 with scale 3: u runs from 0 to 30.
  LineMesh m = KXTool::CreateLineMesh({{0, 0, 0}, {5.2f, 0, 0}, {10.4f, 0, 0}}, 0.1f, 3, true, false,
                                      LineOffset::Centered);
  EXPECT_FLOAT_EQ(m.uvs[0].x, 0);
  // The plain product would end at 10.4 x 3 = 31.2. Ending at 30 keeps the texture whole, and the
  // point halfway along the line still gets half of it.
  EXPECT_FLOAT_EQ(m.uvs[2].x, 15);
  EXPECT_FLOAT_EQ(m.uvs[4].x, 30);
  EXPECT_EQ(m.uvs[0].y, 1);  // flipped
  EXPECT_EQ(m.uvs[1].y, 0);
}

// Assertions reach the engine log, so these run on a fresh engine.
class LineMeshAssert : public test::EngineTest {};

TEST_F(LineMeshAssert, FewerThanTwoPointsAssertAndGiveNothing) {
  test::ExpectErrors errors;
  // A single point has no segment to take a direction from, so the call has to log the assertion
  // and return an empty mesh.
  EXPECT_TRUE(KXTool::CreateLineMesh({{1, 1, 0}}, 0.1f, 1, false, true, LineOffset::Outer).Empty());
  EXPECT_TRUE(errors.Saw(test::AssertText("KXTool.CreateLineMesh pos lenth fail : 1")));
}

TEST(BoundMesh, GroupsAndHolesMakeOneStripEach) {
  struct Case {
    const char* name;
    std::vector<Point> blocks;
    size_t strips;  // closed paths traced
    // 0 means the number of points is not checked for that case.
    size_t points;  // path points after rounding with radius 0
  };
  // Radius 0 still triples each right-angled corner.
  const Case cases[] = {
      {"one block", {{0, 0}}, 1, 15},
      {"far block: the empty surround touches the border", {{3, 3}}, 1, 15},
      {"U open upward: no hole", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}}, 1, 0},
      {"ring: outline and hole", kRing, 2, 0},
      {"two separate groups", {{0, 0}, {2, 0}}, 2, 30},
  };
  for (const Case& c : cases) {
    LineMesh m = KXTool::CreateBoundMeshFromBlocks(c.blocks, 1, 0.5f, 0, 0.1f, 3, LineOffset::Outer,
                                                   LineOffset::Inner);
    // Each strip of k points adds 6(k - 1) indices over 2k vertices.
    EXPECT_EQ(m.triangles.size(), 3 * m.vertices.size() - 6 * c.strips) << c.name;
    if (c.points) EXPECT_EQ(m.vertices.size(), 2 * c.points) << c.name;
  }
}

TEST(BoundMesh, RingPutsTheHoleAfterTheOutlineWithFlippedTexture) {
  const float size = 2;
  LineMesh m =
      KXTool::CreateBoundMeshFromBlocks(kRing, size, 0, 0.3f, 0.1f, 3, LineOffset::Outer, LineOffset::Inner);
  ByteGrid ring = Labelled(kRing, 3, 3, true);
  auto corners = *KXTool::CreateEdgePointsForLabel(ring, 1);
  std::vector<glm::vec3> path;
  for (Point p : corners)
    path.emplace_back(static_cast<float>(p.X) * size + size / 2, static_cast<float>(p.Y) * size + size / 2,
                      0);
  size_t outerVerts = 2 * KXTool::MakeRound(path, 0.3f).size();
  // The hole's corner path has 5 points, every one a corner (the first twice) of three points.
  ASSERT_EQ(m.vertices.size(), outerVerts + 2 * 15);
  EXPECT_EQ(m.uvs[0].y, 0);
  EXPECT_EQ(m.uvs[outerVerts].y, 1);
  // The hole's strip lies around the middle cell, centred on (2, 2), inside the ring.
  for (size_t i = outerVerts; i < m.vertices.size(); ++i) {
    // The middle cell runs from 1 to 3, one unit either side of 2; the strip may go beyond that by
    // its width of 0.1 at most.
    EXPECT_NEAR(m.vertices[i].x, 2, 1.0f + 0.1f);
    EXPECT_NEAR(m.vertices[i].y, 2, 1.0f + 0.1f);
  }
  // Outer puts the group's strip on the blocks' side: nothing lies beyond the outline's corner at -1.
  EXPECT_FLOAT_EQ(m.bounds.Min().x, -1);
  EXPECT_FLOAT_EQ(m.bounds.Max().y, 5);
}

TEST(BoundMesh, NoBlocksGiveAnEmptyMesh) {
  LineMesh m =
      KXTool::CreateBoundMeshFromBlocks({}, 1, 0, 0.2f, 0.1f, 3, LineOffset::Outer, LineOffset::Outer);
  EXPECT_TRUE(m.Empty());
  EXPECT_TRUE(m.triangles.empty());
  EXPECT_EQ(m.bounds, rt::Bounds{});
}

class BoundMeshOnRenderer : public test::EngineTest {};

TEST_F(BoundMeshOnRenderer, TheMeshRendererTakesTheOutline) {
  auto* r = rt::Object::Create("Outline")->Add<rt::MeshRenderer>();
  LineMesh m = KXTool::CreateBoundMeshFromBlocks(kRing, 1, 0, 0.2f, 0.1f, 3, LineOffset::Centered,
                                                 LineOffset::Centered);
  ASSERT_TRUE(m.ApplyTo(*r));
  EXPECT_EQ(r->Vertices().size(), m.vertices.size());
  EXPECT_EQ(r->Triangles(), m.triangles);
  // Vertex 5 is just one sample: it shows that texture coordinates stay with their vertices when
  // the mesh is handed over.
  EXPECT_EQ(r->Vertices()[5].uv, m.uvs[5]);
  // An empty mesh is accepted too, and it clears what the renderer showed before, so an outline
  // without blocks leaves nothing behind.
  EXPECT_TRUE(LineMesh{}.ApplyTo(*r));
  EXPECT_TRUE(r->Vertices().empty());
}

}  // namespace
