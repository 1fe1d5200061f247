// Cameras: the mapping between screen pixels and the world, with viewports and render targets,
// and the order cameras draw in.
#include <gtest/gtest.h>

#include "runtime/draw/camera.h"
#include "support/engine_fixture.h"

namespace {

class CameraTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    rt::Screen::SetSize(900, 1600);
  }
  void TearDown() override {
    // The screen size is static and not part of the fixture, so it is set again here for the tests
    // that follow.
    rt::Screen::SetSize(1080, 1920);
    test::EngineTest::TearDown();
  }
  // The orthographic size is half the visible height in world units: 4 shows 8 units from top to
  // bottom, and the width follows from the viewport's shape.
  rt::Camera* Make(glm::vec3 at, float halfHeight, glm::vec4 viewport = {0, 0, 1, 1}, float depth = 0) {
    rt::Object* o = rt::Object::Create("Camera");
    o->SetLocalPosition(at);
    auto* c = o->Add<rt::Camera>();
    c->SetOrthographicSize(halfHeight);
    c->SetViewport(viewport);
    c->SetDepth(depth);
    return c;
  }
};

TEST_F(CameraTest, ScreenAndWorldRoundTripThroughViewports) {
  struct Case {
    glm::vec4 viewport;
    glm::vec3 at;
    glm::vec2 pixel;  // a pixel inside the viewport
  };
  // Viewports count from the bottom and pixels from the top. The last one covers x 90 to 360 and y
  // 160 to 640 on the 900 x 1600 screen, so (300, 300) lies inside.
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 0, -10}, {450, 800}},
      {{0, 0, 1, 1}, {3, -2, -10}, {10, 1590}},
      {{0.5f, 0, 0.5f, 0.25f}, {50, 0, -10}, {700, 1500}},
      {{0.1f, 0.6f, 0.3f, 0.3f}, {-7, 4, 0}, {300, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "viewport " << c.viewport.x << "," << c.viewport.y);
    rt::Camera* cam = Make(c.at, 4, c.viewport);
    EXPECT_TRUE(cam->ContainsPixel(c.pixel));
    glm::vec3 w = cam->ScreenToWorld(c.pixel);
    // A pixel has no depth, so the result takes the camera's own z.
    EXPECT_EQ(w.z, c.at.z);
    glm::vec2 back = cam->WorldToScreen(w);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    // The viewport's centre shows the camera's position; its top-left corner the top-left of the view.
    glm::vec4 r = cam->PixelRect();
    glm::vec3 centre = cam->ScreenToWorld({r.x + r.z / 2, r.y + r.w / 2});
    EXPECT_NEAR(centre.x, c.at.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.at.y, 1e-4f);
    glm::vec3 corner = cam->ScreenToWorld({r.x, r.y});
    EXPECT_NEAR(corner.x, c.at.x - cam->WorldSize().x / 2, 1e-4f);
    // Pixel y grows downwards and world y upwards, so the top edge is the camera's y plus the half
    // height of 4.
    EXPECT_NEAR(corner.y, c.at.y + 4, 1e-4f);
    // Each case makes its own camera; this one is switched off before the next is created.
    cam->Obj().SetActive(false);
  }
}

TEST_F(CameraTest, ViewportsAreFractionsFromTheBottomLeft) {
  rt::Camera* cam = Make({0, 0, 0}, 2, {0.5f, 0, 0.5f, 0.25f});
  // The left edge is 0.5 * 900 = 450. The viewport's top is a quarter of the way up, so in pixels
  // it starts at 1600 - 400 = 1200.
  EXPECT_EQ(cam->PixelRect(), glm::vec4(450, 1200, 450, 400));
  EXPECT_FLOAT_EQ(cam->Aspect(), 450.0f / 400.0f);
  EXPECT_EQ(cam->WorldSize(), glm::vec2(4 * 450.0f / 400.0f, 4));
  // One pixel left of the viewport; the next check is one pixel above it.
  EXPECT_FALSE(cam->ContainsPixel({449, 1300}));
  EXPECT_FALSE(cam->ContainsPixel({600, 1199}));
}

TEST_F(CameraTest, ARenderTargetCameraTakesItsTargetsShape) {
  rt::Camera* cam = Make({0, 0, 0}, 1);
  rt::TextureId target = rt::Textures::Create(200, 100, {}, true);
  cam->SetTarget(target);
  EXPECT_EQ(cam->SurfaceSize(), glm::vec2(200, 100));
  // The 900 x 1600 screen no longer counts: the half height of 1 gives 2 units of height, and the
  // target's 2:1 shape gives 4 of width.
  EXPECT_EQ(cam->WorldSize(), glm::vec2(4, 2));
  rt::Textures::Destroy(target);
}

TEST_F(CameraTest, CamerasComeByDepthAndTiesKeepTheOrderTheyWereEnabled) {
  rt::Camera* a = Make({0, 0, 0}, 1, {0, 0, 1, 1}, 1);
  rt::Camera* b = Make({0, 0, 0}, 1, {0, 0, 1, 1}, -1);
  rt::Camera* c = Make({0, 0, 0}, 1, {0, 0, 1, 1}, 1);
  rt::Camera* d = Make({0, 0, 0}, 1, {0, 0, 1, 1}, 0);
  EXPECT_EQ(rt::Camera::AllByDepth(), (std::vector<rt::Camera*>{b, d, a, c}));
  a->SetEnabled(false);
  a->SetEnabled(true);  // enabled again: now after c among equals
  EXPECT_EQ(rt::Camera::AllByDepth(), (std::vector<rt::Camera*>{b, d, c, a}));
  d->Obj().SetActive(false);
  EXPECT_EQ(rt::Camera::AllByDepth(), (std::vector<rt::Camera*>{b, c, a}));
  rt::Object::Destroy(&b->Obj());
  // Destruction waits for the end of the frame, so the list is checked after a step.
  Step();
  EXPECT_EQ(rt::Camera::AllByDepth(), (std::vector<rt::Camera*>{c, a}));
}

}  // namespace
