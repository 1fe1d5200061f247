/*
 * Checks how rt::MeshRenderer turns a mesh with scrolling UVs into draw-list triangles, and what
 * rt::AppendTiled does for it underneath. A sprite may be just a rectangle on a shared page, so a
 * picture that repeats cannot be left to texture wrapping: triangles are cut where their UVs cross
 * whole numbers and the pieces are mapped into that rectangle. The tests step the clock to scroll,
 * submit to a DrawList and compare areas, UVs and bounds. The last one covers scene data and the
 * refusal of bad indices.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "runtime/anim/anim_support.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/anim/uv_tiling.h"
#include "runtime/core/object.h"
#include "support/expect_errors.h"

using rt::DrawList;
using rt::DrawVertex;
using rt::MeshRenderer;
using rt::MeshVertex;
using rt::Object;

namespace {

class Meshes : public test::AnimTest {
 protected:
  // A belt 4 wide and 1 high whose picture runs once across it.
  MeshRenderer* Belt(Object* o) {
    auto* mesh = o->Add<MeshRenderer>();
    // V runs downwards: 1 along the bottom edge and 0 along the top. The two triangles share the
    // diagonal from vertex 0 to vertex 2.
    EXPECT_TRUE(
        mesh->SetMesh({{{0, 0, 0}, {0, 1}}, {{4, 0, 0}, {1, 1}}, {{4, 1, 0}, {1, 0}}, {{0, 1, 0}, {0, 0}}},
                      {0, 1, 2, 0, 2, 3}));
    return mesh;
  }
};

// Sums half the cross product of each triangle's edges in x and y. The absolute value makes
// winding irrelevant, and overlapping pieces count twice, so a gap or an overlap shows as a wrong
// total. Writing i + 2 < size, rather than subtracting from the unsigned size, keeps an empty list
// from underflowing.
float Area(const DrawList& list) {
  float area = 0;
  auto& v = list.Vertices();
  auto& idx = list.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

}  // namespace

// In the third case -0.25 wraps up to 0.75, so the offset stays in [0, 1) for backward scrolling
// too. A scroll of exactly 1 must come out as 0; a result just under 1 would fail the tolerance.
TEST_F(Meshes, TheUvOffsetIsScrollTimesGameTimeWrapped) {
  struct Case {
    glm::vec2 scroll;
    int steps;
    glm::vec2 offset;
  } cases[] = {
      {{0.5f, 0}, 30, {0.25f, 0}},
      {{0.5f, 0}, 150, {0.25f, 0}},  // 1.25 wraps to 0.25
      {{-0.25f, 1}, 60, {0.75f, 0}},
      {{0.1f, 0.2f}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scroll " << c.scroll.x << "," << c.scroll.y << " for " << c.steps);
    // Earlier belts stay in the scene; only the new one is measured.
    Step(7);  // the scroll counts from when the renderer woke, not from the start of the game
    auto* mesh = Belt(Object::Create("Belt"));
    mesh->SetUvScroll(c.scroll);
    Step(c.steps);
    EXPECT_NEAR(mesh->UvOffset().x, c.offset.x, 1e-4f);
    EXPECT_NEAR(mesh->UvOffset().y, c.offset.y, 1e-4f);
  }
}

TEST_F(Meshes, AScrolledPictureIsCutAtTheSeamAndStaysInItsPlaceOnThePage) {
  sprites.Add("stripe", {64, 64}, {0.5f, 0}, {0.75f, 0.5f});
  Object* belt = Object::Create("Belt");
  // Draw vertices are in world space, so the belt runs from x = 10 to x = 14 below.
  belt->SetLocalPosition({10, 0, -3});
  MeshRenderer* mesh = Belt(belt);
  ASSERT_TRUE(mesh->SetSprite("stripe"));
  mesh->SetUvScroll({0.5f, 0});
  mesh->SetColor({1, 1, 1, 0.5f});
  Step(30);  // offset 0.25: the picture's seam crosses the belt at x = 3

  DrawList list;
  mesh->Submit(list);
  // Cutting adds triangles, not draws.
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].texture, rt::TextureId{7});
  EXPECT_FLOAT_EQ(list.Items()[0].z, -3);
  EXPECT_NEAR(Area(list), 4, 1e-4f) << "the pieces cover the belt once";
  bool seamEnd = false, seamStart = false;
  for (const DrawVertex& v : list.Vertices()) {
    EXPECT_GE(v.uv.x, 0.5f);
    EXPECT_LE(v.uv.x, 0.75f);
    EXPECT_GE(v.uv.y, 0);
    EXPECT_LE(v.uv.y, 0.5f);
    EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    // The left edge shows the picture from a quarter of its width on: 0.5 + 0.25 * 0.25 = 0.5625
    // on the page.
    if (std::abs(v.position.x - 10) < 1e-4f) EXPECT_NEAR(v.uv.x, 0.5f + 0.25f * 0.25f, 1e-4f);
    // U runs from 0.25 to 1.25 across 4 units and reaches 1 at 3 units. Vertices must exist twice
    // there, one ending the picture at page u 0.75 and one starting it at 0.5; a shared vertex
    // would smear the whole picture backwards across a triangle.
    if (std::abs(v.position.x - 13) < 1e-4f) (v.uv.x > 0.7f ? seamEnd : seamStart) = true;
  }
  EXPECT_TRUE(seamEnd && seamStart) << "both sides of the seam at x = 3";
}

// In the third case the hypotenuse just touches the corner (1, 1). The first tile is a full
// square, two triangles, its right and upper neighbours give one each, and the diagonal tile gets
// only a point and must add nothing.
TEST_F(Meshes, TrianglesAreCutIntoTheTilesTheirUvsCross) {
  struct Case {
    glm::vec2 a, b, c;
    size_t pieces;  // triangles out
  } cases[] = {
      {{0, 0}, {1, 0}, {0, 1}, 1},                    // inside one tile, edges on whole numbers
      {{0.2f, 0.2f}, {1.8f, 0.2f}, {0.2f, 0.8f}, 3},  // one cut: a triangle and a quad
      {{0, 0}, {2, 0}, {0, 2}, 4},                    // the corner tile, two halves and an empty one
      {{3.1f, -0.9f}, {3.3f, -0.9f}, {3.1f, -0.7f}, 1},
  };
  for (const Case& c : cases) {
    std::vector<DrawVertex> out;
    std::vector<uint32_t> idx;
    // Position equals UV on the way in, so a result's position still tells which UV it had before
    // the tile was taken off.
    auto vertex = [](glm::vec2 uv) { return DrawVertex{{uv.x, uv.y, 0}, rt::Color::White(), uv}; };
    ASSERT_TRUE(rt::AppendTiled(vertex(c.a), vertex(c.b), vertex(c.c), {}, out, idx));
    EXPECT_EQ(idx.size() / 3, c.pieces) << c.b.x;
    float area = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
      glm::vec3 p = out[idx[i]].position, q = out[idx[i + 1]].position, r = out[idx[i + 2]].position;
      area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
      // Within a piece the UV follows the position (here they start equal) less a whole tile.
      glm::vec3 mid = (p + q + r) / 3.0f;
      glm::vec2 uvMid = (out[idx[i]].uv + out[idx[i + 1]].uv + out[idx[i + 2]].uv) / 3.0f;
      EXPECT_NEAR(uvMid.x, mid.x - std::floor(mid.x), 1e-4f);
      EXPECT_NEAR(uvMid.y, mid.y - std::floor(mid.y), 1e-4f);
    }
    float whole = std::abs((c.b.x - c.a.x) * (c.c.y - c.a.y) - (c.c.x - c.a.x) * (c.b.y - c.a.y)) / 2;
    EXPECT_NEAR(area, whole, 1e-4f);
  }
  std::vector<DrawVertex> out;
  std::vector<uint32_t> idx;
  // The UVs span a million tiles each way. The refusal must come before anything is written, so
  // the output is still empty.
  DrawVertex far{{0, 0, 0}, rt::Color::White(), {0, 0}};
  DrawVertex wide = far, tall = far;
  wide.uv = {1e6f, 0};
  tall.uv = {0, 1e6f};
  EXPECT_FALSE(rt::AppendTiled(far, wide, tall, {}, out, idx)) << "absurd UVs are refused, not cut";
  EXPECT_TRUE(out.empty());
}

TEST_F(Meshes, BoundsComeFromTheVertices) {
  Object* belt = Object::Create("Belt");
  belt->SetLocalScale({2, 2, 1});
  belt->SetLocalPosition({1, 0, 0});
  MeshRenderer* mesh = Belt(belt);
  EXPECT_EQ(mesh->LocalBounds(), rt::Bounds::FromMinMax({0, 0, 0}, {4, 1, 0}));
  // Doubled and moved by 1, the 4 by 1 belt reaches from x = 1 to 1 + 8 = 9 and up to y = 2.
  EXPECT_EQ(mesh->WorldBounds(), rt::Bounds::FromMinMax({1, 0, 0}, {9, 2, 0}));
  mesh->SetMesh({}, {});
  EXPECT_EQ(mesh->LocalBounds(), rt::Bounds{});
}

TEST_F(Meshes, MeshesFromSceneDataAndBadTrianglesAreRefused) {
  auto* mesh = Object::Create("Water")->Add<MeshRenderer>();
  ASSERT_EQ(test::ReadField(*mesh, "vertices", R"(
- {position: [0, 0], uv: [0, 1]}
- {position: [2, 0], uv: [1, 1], color: "#ff000080"}
- {position: [2, 2], uv: [1, 0]}
)"),
            "");
  // Vertices and triangles are separate fields, read one at a time, so an index out of range is
  // accepted here and only found when the mesh is drawn.
  ASSERT_EQ(test::ReadField(*mesh, "triangles", "[0, 1, 2, 0, 2, 7]"), "");
  ASSERT_EQ(test::ReadField(*mesh, "uvScroll", "[0, 0.5]"), "");
  // The last two hex digits are alpha: 0x80 is 128 of 255.
  EXPECT_EQ(mesh->Vertices()[1].color, rt::Color::FromHex(0xff0000, 128 / 255.0f));
  EXPECT_EQ(mesh->UvScroll(), glm::vec2(0, 0.5f));
  {
    test::ExpectErrors errors;
    DrawList list;
    mesh->Submit(list);
    mesh->Submit(list);
    EXPECT_EQ(errors.Errors().size(), 1u) << "one complaint, not one a frame";
    EXPECT_TRUE(errors.Saw("index 7 is outside the 3 vertices"));
    EXPECT_EQ(list.Indices().size(), 6u) << "the good triangle is drawn, twice";
  }
  struct Bad {
    std::vector<int> triangles;
    const char* complaint;
  } bad[] = {{{0, 1}, "not a multiple of 3"}, {{0, 1, 3}, "index 3"}, {{0, -1, 2}, "index -1"}};
  for (const Bad& b : bad) {
    test::ExpectErrors errors;
    // SetMesh gets both lists together and can check them at once; it takes all or nothing.
    EXPECT_FALSE(mesh->SetMesh({{}, {}, {}}, b.triangles));
    EXPECT_TRUE(errors.Saw(b.complaint)) << b.complaint;
  }
  EXPECT_EQ(mesh->Vertices().size(), 3u) << "a refused mesh leaves the old one";
  // The refused meshes had two or three indices, so six can only be the mesh read from scene data.
  EXPECT_EQ(mesh->Triangles().size(), 6u);
}
