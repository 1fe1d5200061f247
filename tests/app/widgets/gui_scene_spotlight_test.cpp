// The scene spotlight on the real engine, from the game's own templates: the hole's shapes, its
// closing and opening, the custom hole, the overlay coming back after a scene change destroyed it,
// and the curtain drawn round the hole.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "app/widgets/gui_scene_spotlight.h"
#include "app/widgets/spotlight_curtain.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/object.h"
#include "runtime/draw/draw_list.h"
#include "support/engine_fixture.h"

namespace {

using rt::Object;

// One row of expected values for a generated hole mesh. The vertex count includes the centre, so
// the circle's 31 vertices leave 30 on the rim, 360 / 30 = 12 degrees apart. The star's 10 rim
// points are 36 degrees apart and the hexagon's 6 are 60 apart.
struct Shape {
  const char* name;
  SpotMesh (*make)();
  size_t vertices;
  float stepDegrees;
  float secondRadius;  // of rim vertex 2: the star's inner corner
};

class SpotShapes : public testing::TestWithParam<Shape> {};

TEST_P(SpotShapes, AreFansClockwiseFromStraightUp) {
  const Shape& s = GetParam();
  SpotMesh m = s.make();
  EXPECT_EQ(m.name, s.name);
  ASSERT_EQ(m.vertices.size(), s.vertices);
  // Vertex 0 is the centre and the rest form the rim. A closed fan has one triangle for each rim
  // edge, so the circle needs 3 * 30 = 90 indices.
  const size_t rim = s.vertices - 1;
  ASSERT_EQ(m.triangles.size(), 3 * rim);
  EXPECT_EQ(m.vertices[0].position, glm::vec3(0));
  EXPECT_NEAR(m.vertices[1].position.x, 0, 1e-6);
  EXPECT_NEAR(m.vertices[1].position.y, 1, 1e-6);
  const glm::vec3 second = m.vertices[2].position;
  EXPECT_NEAR(glm::length(second), s.secondRadius, 1e-5);
  // The arguments of atan2 are swapped on purpose: with x first, the angle is measured from
  // straight up and grows clockwise. A mesh wound the other way would give a negative angle here.
  EXPECT_NEAR(std::atan2(second.x, second.y) * 180 / M_PI, s.stepDegrees, 1e-3);  // clockwise: x > 0
  EXPECT_EQ(std::vector<int>(m.triangles.begin(), m.triangles.begin() + 3), (std::vector<int>{0, 1, 2}));
  // The last triangle returns to rim vertex 1. Without that wrap the hole would miss its final
  // slice, just left of straight up.
  EXPECT_EQ(std::vector<int>(m.triangles.end() - 3, m.triangles.end()),
            (std::vector<int>{0, static_cast<int>(rim), 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Spotlight, SpotShapes,
    testing::Values(Shape{"Circle Mesh", GUISceneSpotlight::GetCircleMesh, 31, 12, 1},
                    Shape{"Star Mesh", GUISceneSpotlight::GetStarMesh, 11, 36, 0.5f},
                    Shape{"Hexagon Mesh", GUISceneSpotlight::GetHexagonMesh, 7, 60, 1}),
    [](const testing::TestParamInfo<Shape>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so the text from
      // the first space on is cut off: "Circle Mesh" becomes "Circle".
      return std::string(info.param.name).substr(0, std::string(info.param.name).find(' '));
    });

class Spotlight : public test::EngineTest {
 protected:
  // Both helpers ask for Spot() on each call instead of keeping a pointer, because a switch to the
  // custom hole or a rebuilt overlay changes which object it answers.
  static size_t SpotVertices() {
    return GUISceneSpotlight::Spot()->Get<rt::MeshRenderer>()->Vertices().size();
  }
  static float SpotScale() { return GUISceneSpotlight::Spot()->LocalScale().x; }
};

TEST_F(Spotlight, TheOverlayCoversTheCameraView) {
  GUISceneSpotlight::SInit();
  Object* overlay = GUISceneSpotlight::Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Name(), GUISceneSpotlight::kSpotlightTag);
  EXPECT_EQ(overlay->LocalPosition(), glm::vec3(0, 0, -150));
  glm::vec2 view = GUISceneSpotlight::GetScreenSize();
  EXPECT_GT(view.x, 0);
  EXPECT_NEAR(view.y / view.x, 16.0f / 9.0f, 1e-3);
  EXPECT_EQ(GUISceneSpotlight::Plane()->LocalScale(), glm::vec3(view.x, view.y, 0.1f));
  // The opened hole is scaled to twice the view's diagonal. The meshes have an outer radius of 1,
  // so the scale is the radius, and a corner lies only half a diagonal from the middle. Even the
  // star's inner corners, at 0.5, then reach a full diagonal and clear the corners.
  EXPECT_FLOAT_EQ(GUISceneSpotlight::Amount(), 2 * glm::length(view));
  // A second initialisation must keep the overlay that already exists. A new one would leave two
  // in the scene and make pointers taken earlier stale.
  GUISceneSpotlight::SInit();
  EXPECT_EQ(GUISceneSpotlight::Overlay(), overlay);
}

TEST_F(Spotlight, ShowClosesTheHoleAndHideOpensItAndSwitchesOff) {
  GUISceneSpotlight::Show(0.5f, "Spotlight");
  const float amount = GUISceneSpotlight::Amount();
  EXPECT_TRUE(GUISceneSpotlight::Overlay()->ActiveSelf());
  EXPECT_EQ(SpotVertices(), 31u);
  // Show sets the hole fully open before the first frame passes, so the closing starts from the
  // whole view and not from whatever scale was left behind.
  EXPECT_FLOAT_EQ(SpotScale(), amount);
  // At 60 frames a second 15 steps are 0.25 s, the middle of the half-second tween. The 16 steps
  // below bring the total to 31, one frame past its end.
  Step(15);
  EXPECT_GT(SpotScale(), 0);
  EXPECT_LT(SpotScale(), amount);
  Step(16);
  EXPECT_FLOAT_EQ(SpotScale(), 0);
  // A closed hole leaves the overlay on, since the curtain has to go on covering the screen until
  // Hide opens it.
  EXPECT_TRUE(GUISceneSpotlight::Overlay()->ActiveSelf());

  GUISceneSpotlight::Hide(0.5f, "Spotlight");
  Step(15);
  // The tolerance is less than a frame of drift: 15 of 30 frames give 0.5 * 0.5 = 0.25, while 16
  // would give about 0.284 and fall outside the 0.03 allowed.
  EXPECT_NEAR(SpotScale(), amount * 0.25f, amount * 0.03f);  // in-quadratic: a quarter at half time
  EXPECT_TRUE(GUISceneSpotlight::Overlay()->ActiveSelf());
  Step(16);
  EXPECT_FALSE(GUISceneSpotlight::Overlay()->ActiveSelf());
  // Once the overlay is off, the hole is back at scale 0 although the opening has just ended at
  // the full amount.
  EXPECT_EQ(GUISceneSpotlight::Spot()->LocalScale(), glm::vec3(0));
}

TEST_F(Spotlight, NoModeKeepsTheHoleAndTheHexagonsTurnStays) {
  GUISceneSpotlight::Hide(0, "HexagonSpotlight");
  Step(2);
  // The hexagon mode also turns the spot by 30 degrees. The later checks show that choosing
  // another shape swaps the mesh but does not undo this turn.
  EXPECT_EQ(GUISceneSpotlight::Spot()->LocalEuler(), glm::vec3(0, 0, 30));
  // With no mode given the mesh in use is kept, here the hexagon with its 7 vertices from the Hide
  // above.
  GUISceneSpotlight::Show(0);
  EXPECT_EQ(SpotVertices(), 7u);
  GUISceneSpotlight::Show(0, "StarSpotlight");
  EXPECT_EQ(SpotVertices(), 11u);
  GUISceneSpotlight::Show(0, "Spotlight");
  EXPECT_EQ(SpotVertices(), 31u);
  EXPECT_EQ(GUISceneSpotlight::Spot()->LocalEuler(), glm::vec3(0, 0, 30));
  // An unknown mode is no error and does not fall back to some default shape: the mesh chosen last
  // stays.
  GUISceneSpotlight::Show(0, "NoSuchShape");
  EXPECT_EQ(SpotVertices(), 31u);
}

TEST_F(Spotlight, TheCustomHoleTakesOverAndLeavesTheSpotAsItWas) {
  GUISceneSpotlight::Show(0, "Spotlight");
  Object* spot = GUISceneSpotlight::Spot();
  // The zero-length Show gets two frames to finish, so the spot rests at scale 0 before the custom
  // hole takes its place. The check below then shows that the switch did not open it again.
  Step(2);
  GUISceneSpotlight::Show(0.5f, "Custom");
  Object* custom = GUISceneSpotlight::Spot();
  ASSERT_NE(custom, spot);
  EXPECT_EQ(custom->Parent(), GUISceneSpotlight::Overlay());
  EXPECT_EQ(custom->LocalPosition(), glm::vec3(0, 0, 5));
  // The curtain keeps its own reference to the hole, so it has to be pointed at the new object as
  // well. Otherwise it would still be cut round the old spot.
  EXPECT_EQ(GUISceneSpotlight::Plane()->Get<SpotlightCurtain>()->Spot(), custom);
  EXPECT_EQ(spot->LocalScale(), glm::vec3(0));
  EXPECT_EQ(GUISceneSpotlight::GetSpotImage(), custom);
  Step(31);
  EXPECT_EQ(custom->LocalScale(), glm::vec3(0));
}

TEST_F(Spotlight, AnOverlayDestroyedWithItsSceneIsBuiltAgain) {
  GUISceneSpotlight::Show(0, "Custom");
  Object* old = GUISceneSpotlight::Overlay();
  Object::Destroy(old);  // as the scene unload does, before the new scene's first frame
  // No frame passes between Destroy and this call, so Hide must notice by itself that the overlay
  // it knew is gone and build another.
  GUISceneSpotlight::Hide(0.5f, "Custom");
  Object* overlay = GUISceneSpotlight::Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay, old);
  // This frame lets the destruction run its course. The checks after it make sure that the end of
  // the old overlay did not clear or replace the references to the new one.
  Step();
  ASSERT_EQ(GUISceneSpotlight::Overlay(), overlay);
  ASSERT_NE(GUISceneSpotlight::Spot(), nullptr);
  EXPECT_EQ(GUISceneSpotlight::Spot()->Parent(), overlay);
  EXPECT_EQ(GUISceneSpotlight::Plane()->Get<SpotlightCurtain>()->Spot(), GUISceneSpotlight::Spot());
  Step(31);
  EXPECT_FALSE(overlay->ActiveSelf());
}

/// The largest alpha the curtain lays on a point: 0 in the hole, 1 on the solid plane.
float CoverAt(const rt::DrawList& list, glm::vec2 p) {
  // Starting from 0 means that a point no triangle covers reads the same as one inside the hole,
  // so points beyond the plane also give 0.
  float best = 0;
  for (const rt::DrawItem& item : list.Items()) {
    // A clipped item draws nothing outside its rectangle, so its triangles must not count for a
    // point out there.
    if (item.clip && (p.x < item.clip->min.x || p.x > item.clip->max.x || p.y < item.clip->min.y ||
                      p.y > item.clip->max.y))
      continue;
    for (uint32_t t = item.firstIndex; t + 2 < item.firstIndex + item.indexCount; t += 3) {
      const rt::DrawVertex& a = list.Vertices()[list.Indices()[t]];
      const rt::DrawVertex& b = list.Vertices()[list.Indices()[t + 1]];
      const rt::DrawVertex& c = list.Vertices()[list.Indices()[t + 2]];
      glm::vec2 v0 = glm::vec2(b.position - a.position), v1 = glm::vec2(c.position - a.position),
                v2 = p - glm::vec2(a.position);
      // Twice the signed area of the triangle. Dividing by it with its sign makes the weights come
      // out the same for either winding; a triangle without area is skipped to avoid dividing by
      // zero.
      float den = v0.x * v1.y - v1.x * v0.y;
      if (std::fabs(den) < 1e-9f) continue;
      // Barycentric weights of the point. For a (0,0), b (2,0), c (0,2) and p (0.5,0.5), den is 4,
      // v and w are 0.25 each and u is 0.5.
      float v = (v2.x * v1.y - v1.x * v2.y) / den, w = (v0.x * v2.y - v2.x * v0.y) / den, u = 1 - v - w;
      // The small negative margin lets a point on an edge shared by two triangles count as
      // covered, where rounding could otherwise put it outside both.
      if (u < -1e-5f || v < -1e-5f || w < -1e-5f) continue;
      best = std::max(best, u * a.color.a + v * b.color.a + w * c.color.a);
    }
  }
  return best;
}

TEST_F(Spotlight, TheCurtainIsCutRoundTheHole) {
  GUISceneSpotlight::SInit();
  auto* curtain = GUISceneSpotlight::Plane()->Get<SpotlightCurtain>();
  Object* spot = GUISceneSpotlight::Spot();
  const glm::vec2 view = GUISceneSpotlight::GetScreenSize();
  // The plane reaches half the view to each side, so 0.49 is just inside its corner and the 0.6
  // used further down is outside.
  const glm::vec2 corner = view * 0.49f;
  // Sets the hole's scale and asks the curtain for its geometry directly, so no frame or tween
  // comes between the scale and the drawing.
  auto draw = [&](float scale) {
    spot->SetLocalScale({scale, scale, 1});
    rt::DrawList list;
    curtain->Submit(list);
    return list;
  };
  rt::DrawList closed = draw(0);
  EXPECT_FLOAT_EQ(CoverAt(closed, {0, 0}), 1);
  EXPECT_FLOAT_EQ(CoverAt(closed, corner), 1);

  rt::DrawList open = draw(3);  // a circle of radius 3 in the middle
  EXPECT_FLOAT_EQ(CoverAt(open, {0, 0}), 0);
  EXPECT_FLOAT_EQ(CoverAt(open, {2.9f, 0}), 0);
  // The rim fades outwards from the hole's edge: 2.9 is still clear, 3.1 is partly covered, and at
  // a distance of 4 the curtain is solid again.
  EXPECT_GT(CoverAt(open, {3.1f, 0}), 0);  // the soft rim
  EXPECT_LT(CoverAt(open, {3.1f, 0}), 1);
  EXPECT_FLOAT_EQ(CoverAt(open, {0, -4}), 1);
  EXPECT_FLOAT_EQ(CoverAt(open, corner), 1);
  EXPECT_FLOAT_EQ(CoverAt(open, view * 0.6f), 0);  // nothing beyond the plane

  // At the scale a finished opening reaches, the hole must clear opposite corners of the view, or
  // a piece of curtain would show just before the overlay goes off.
  rt::DrawList gone = draw(GUISceneSpotlight::Amount());
  EXPECT_FLOAT_EQ(CoverAt(gone, corner), 0);
  EXPECT_FLOAT_EQ(CoverAt(gone, -corner), 0);
}

}  // namespace
