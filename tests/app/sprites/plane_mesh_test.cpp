/*
 * Reads back the vertices, colours and indices that the plane and round-spot components give their
 * mesh renderer, then checks a camera's picture by its pixels. A first step lets a component build
 * its mesh; later colour changes rebuild it at once, so no step follows them. The snapshot tests
 * use a second fixture, which owns an off-screen canvas and drops it after the engine has been
 * reset.
 */
#include <array>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "app/sprites/plane_mesh_object.h"
#include "app/sprites/render_texture_camera.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/offscreen_canvas.h"
#include "support/engine_fixture.h"

namespace {

class PlaneMeshTest : public test::EngineTest {};

TEST_F(PlaneMeshTest, TheDefaultPlaneIsATwoUnitSquareShowingTheWholePicture) {
  auto* plane = rt::Object::Create("Plane")->Add<PlaneMeshObject>();
  Step();
  const auto& v = plane->Obj().Get<rt::MeshRenderer>()->Vertices();
  ASSERT_EQ(v.size(), 4u);
  // Corners run bottom-left, top-left, bottom-right, top-right. Texture v runs downwards, so the
  // lower edge has v = 1. Both triangles turn clockwise with x to the right and y up.
  EXPECT_EQ(v[0].position, glm::vec3(-1, -1, 0));
  EXPECT_EQ(v[1].position, glm::vec3(-1, 1, 0));
  EXPECT_EQ(v[3].position, glm::vec3(1, 1, 0));
  EXPECT_EQ(v[0].uv, glm::vec2(0, 1));  // the picture's bottom-left corner
  EXPECT_EQ(v[3].uv, glm::vec2(1, 0));
  EXPECT_EQ(v[2].color, rt::Color::White());
  EXPECT_EQ(plane->Obj().Get<rt::MeshRenderer>()->Triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2}));
}

TEST_F(PlaneMeshTest, APlaneRecoloursOnlyWithFourColoursAndANewOne) {
  auto* plane = rt::Object::Create("Plane")->Add<PlaneMeshObject>();
  plane->SetRegion({0, 0, 1, 2});
  plane->SetScale({2, 3, 1});
  Step();
  const int builds = plane->Builds();
  plane->SetColor(rt::Color::Black());  // no colours: nothing
  EXPECT_EQ(plane->Builds(), builds);
  EXPECT_EQ(plane->color(), rt::Color::White());
  // From here SetColor has four vertex colours to replace. Neither this call nor the same single
  // colour after it may cost a rebuild.
  plane->SetColors(std::vector<rt::Color>(4, rt::Color::White()));
  plane->SetColor(rt::Color::White());
  EXPECT_EQ(plane->Builds(), builds);
  plane->SetColor(rt::Color::Black());
  EXPECT_EQ(plane->Builds(), builds + 1);
  const auto& v = plane->Obj().Get<rt::MeshRenderer>()->Vertices();
  // The region's far corner times the scale: (0 + 1) × 2 = 2 and (0 + 2) × 3 = 6.
  EXPECT_EQ(v[3].position, glm::vec3(2, 6, 0));
  EXPECT_EQ(v[1].color, rt::Color::Black());
}

TEST_F(PlaneMeshTest, ASpotIsADiscOrARingOfFans) {
  struct Case {
    float inner;
    size_t vertices, indices;
  };
  // There are 36 segments. The disc has 36 rim vertices plus a centre and 36 × 3 = 108 indices;
  // the ring has 36 inner and outer pairs and 36 × 6 = 216 indices.
  for (Case c : {Case{0, 37, 108}, Case{0.5f, 72, 216}}) {
    auto* spot = rt::Object::Create("Spot")->Add<PlaneRoundSpotObject>();
    spot->SetRadii(c.inner, 1);
    Step();
    const auto& m = *spot->Obj().Get<rt::MeshRenderer>();
    EXPECT_EQ(m.Vertices().size(), c.vertices) << c.inner;
    EXPECT_EQ(m.Triangles().size(), c.indices) << c.inner;
    // Segment 0 lies just clockwise of straight up.
    const glm::vec3 first = m.Vertices()[c.inner > 0 ? 1 : 0].position;
    // Half a segment is 5 degrees, so on a radius of 1 this vertex lies at about x = 0.087, y =
    // 0.996.
    EXPECT_GT(first.x, 0);
    EXPECT_NEAR(first.y, std::cos(0.5f * 6.2831855f / 36), 1e-5f);
    const std::vector<int>& t = m.Triangles();
    if (c.inner > 0) {
      // The last segment has to wrap round to the first pair, 0 and 1, as index 72 would lie past
      // the end. Even indices are inner vertices, odd ones outer.
      EXPECT_EQ((std::vector<int>(t.end() - 6, t.end())), (std::vector<int>{70, 71, 1, 70, 1, 0}));
      EXPECT_EQ(m.Vertices()[0].color, rt::Color::White());
      EXPECT_EQ(m.Vertices()[1].color, rt::Color::Black());
    } else {
      EXPECT_EQ((std::vector<int>(t.end() - 3, t.end())), (std::vector<int>{36, 35, 0}));
      EXPECT_EQ(m.Vertices()[36].color, rt::Color::White());
    }
  }
}

TEST_F(PlaneMeshTest, ABlurredRimFadesOutAndTheSameColourAfterwardsChangesNothing) {
  auto* spot = rt::Object::Create("Spot")->Add<PlaneRoundSpotObject>();
  Step();
  const rt::Color red{1, 0, 0, 1};
  spot->SetColorOuterBlur(red);
  const auto& m = *spot->Obj().Get<rt::MeshRenderer>();
  EXPECT_EQ(m.Vertices()[36].color, red);
  EXPECT_EQ(m.Vertices()[0].color, red.WithAlpha(0));
  // A repeat of the inner colour is ignored; otherwise the rim would lose its fade, as it does
  // with white below.
  spot->SetColor(red);  // the inner colour is already red
  EXPECT_EQ(spot->OuterColor(), red.WithAlpha(0));
  spot->SetColor(rt::Color::White());
  EXPECT_EQ(m.Vertices()[0].color, rt::Color::White());
}

class RenderTextureCameraTest : public test::EngineTest {
 protected:
  // The engine is reset while the canvas still exists, so whatever the reset lets go of can still
  // use it. The screen size then goes back to 1080 × 1920, whatever a test left.
  void TearDown() override {
    rt::Engine::Reset();
    canvas_.reset();
    rt::Screen::SetSize(1080, 1920);
    test::EngineTest::TearDown();
  }
  std::unique_ptr<rt::OffscreenCanvas> canvas_;
};

TEST_F(RenderTextureCameraTest, ASnapshotHoldsWhatTheCameraSawOnce) {
  canvas_ = rt::OffscreenCanvas::Create(90, 160);
  ASSERT_NE(canvas_, nullptr);
  rt::Object* o = rt::Object::Create("Snapshot");
  o->SetLocalPosition({0, 0, -10});
  auto* cam = o->Add<rt::Camera>();
  cam->SetOrthographicSize(1);
  cam->SetClear(rt::ClearMode::Color);
  cam->SetBackground(rt::Color::FromHex(0x0000ff));
  auto* snap = o->Add<RenderTextureCamera>();
  EXPECT_FALSE(cam->Enabled());
  snap->SetSize(8, 8);
  auto* plane = rt::Object::Create("Plane")->Add<PlaneMeshObject>();
  // The square view spans -1 to 1, so a pixel is 0.25 units wide and the plane, ending at x = 0,
  // fills columns 0 to 3. Row direction does not matter, because the picture is the same from top
  // to bottom.
  plane->SetRegion({-1, -1, 1, 2});  // the left half, white
  Step();
  rt::TextureId texture = rt::Textures::Create(8, 8, {}, true);
  snap->BuildTexture2D(texture);
  std::vector<uint8_t> px = rt::Textures::Read(texture);
  ASSERT_EQ(px.size(), 8u * 8 * 4);
  auto at = [&](int x, int y) {
    // Four bytes a pixel, row after row: pixel (1, 4) starts at byte (4 × 8 + 1) × 4 = 132.
    size_t i = (static_cast<size_t>(y) * 8 + static_cast<size_t>(x)) * 4;
    return std::array<uint8_t, 3>{px[i], px[i + 1], px[i + 2]};
  };
  EXPECT_EQ(at(1, 4), (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(at(6, 4), (std::array<uint8_t, 3>{0, 0, 255}));
  EXPECT_FALSE(cam->Target());
  rt::TextureId made = snap->BuildTexture2D();
  EXPECT_EQ(rt::Textures::Size(made), glm::ivec2(8, 8));
  rt::Textures::Destroy(made);
  rt::Textures::Destroy(texture);
}

TEST_F(RenderTextureCameraTest, AFullScreenSnapshotTakesTheScreensSize) {
  rt::Screen::SetSize(1080, 1920);
  rt::Object* o = rt::Object::Create("Snapshot");
  // Asleep, so that the full-screen flag is set before activation; the screen's size is already
  // taken over by then, without a step.
  o->SetActive(false);
  o->Add<rt::Camera>();
  auto* snap = o->Add<RenderTextureCamera>();
  snap->SetUseFullScreen(true);
  o->SetActive(true);
  EXPECT_EQ(snap->Width(), 1080);
  EXPECT_EQ(snap->Height(), 1920);
  rt::TextureId made = snap->BuildTexture2D();  // headless: blank, of that size
  EXPECT_EQ(rt::Textures::Size(made), glm::ivec2(1080, 1920));
  rt::Textures::Destroy(made);
}

}  // namespace
