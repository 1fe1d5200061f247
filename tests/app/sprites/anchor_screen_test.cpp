/*
 * Places objects against the edges of a 1080 × 1920 view and compares their positions with
 * hand-worked world units. The camera or safe rectangle is set up first, then an object is woken
 * and its position read a known number of frames later. That count matters: anchoring happens on
 * the first frame, the safe-area move on the one after.
 */
#include <gtest/gtest.h>

#include "anchor_fixture.h"
#include "app/sprites/anchor_multi_resolution.h"
#include "app/sprites/safe_area.h"
#include "support/expect_errors.h"

namespace {

using SA = AnchorMultiResolution::ScreenAnchor;
using AnchorScreen = test::AnchorTest;

constexpr float kTol = 1e-4f;

// Insets push inward from an edge; on a centred axis they push right or up. TopRight is camera
// position plus anchor point plus world offset: x = 1 + 2.7604 + 0.5 = 4.2604, y = 2 + 4.8958 -
// 0.25 = 6.6458.
TEST_F(AnchorScreen, AnchorPointsWithInsetsOnAPortraitScreen) {
  // 1080 × 1920, S = 5: one pixel is 5 / 960 world units; the view is 5.625 × 10.
  constexpr float px = 5.0f / 960;
  struct Case {
    SA anchor;
    glm::vec2 expected;  // relative to the camera, before the world offset
  } cases[] = {
      {SA::TopRight, {2.8125f - 10 * px, 5 - 20 * px}},  // 2.7604, 4.8958
      {SA::TopLeft, {10 * px - 2.8125f, 5 - 20 * px}},  {SA::TopCenter, {10 * px, 5 - 20 * px}},
      {SA::CenterLeft, {10 * px - 2.8125f, 20 * px}},   {SA::Center, {10 * px, 20 * px}},
      {SA::CenterRight, {2.8125f - 10 * px, 20 * px}},  {SA::BottomLeft, {10 * px - 2.8125f, 20 * px - 5}},
      {SA::BottomCenter, {10 * px, 20 * px - 5}},       {SA::BottomRight, {2.8125f - 10 * px, 20 * px - 5}},
  };
  rt::Camera* cam = MakeMainCamera({1, 2, -10}, 5);
  for (const Case& c : cases) {
    rt::Object* o = MakeAsleep({0, 0, 3});
    auto* a = o->Add<AnchorMultiResolution>();
    a->anchor = c.anchor;
    a->pixelInsetX = 10;
    a->pixelInsetY = 20;
    a->xTransform = 0.5f;
    a->yTransform = -0.25f;
    o->SetActive(true);
    EXPECT_EQ(o->Position(), glm::vec3(0, 0, 3)) << "waits for its first frame";
    Step();
    EXPECT_NEAR(o->Position().x, 1 + c.expected.x + 0.5f, kTol) << static_cast<int>(c.anchor);
    EXPECT_NEAR(o->Position().y, 2 + c.expected.y - 0.25f, kTol) << static_cast<int>(c.anchor);
    // Depth stays the object's own; the camera's -10 is not copied.
    EXPECT_EQ(o->Position().z, 3);
    EXPECT_EQ(a->mainCamera.Get(), &cam->Obj());
    EXPECT_EQ(a->orthoSize, 5);
    EXPECT_NEAR(a->pixelFactor, px, 1e-7f);
  }
}

TEST_F(AnchorScreen, WithoutAMainCameraTheSetOrthoSizeAndTransformServe) {
  rt::Object* camObj = rt::Object::Create("Untagged camera");
  camObj->SetPosition({4, 0, -10});
  rt::Object* o = MakeAsleep({0, 0, 0});
  auto* a = o->Add<AnchorMultiResolution>();
  a->anchor = SA::TopRight;
  a->mainCamera = camObj;
  o->SetActive(true);
  // Has to exist before the step, because the warnings come during the component's first frame.
  test::ExpectErrors expect;
  Step();
  ASSERT_EQ(expect.Warnings().size(), 2u);
  EXPECT_NE(expect.Warnings()[0].find("Main Camera not found. \n Camera must be TAGGED as \"MainCamera\""),
            std::string::npos);
  EXPECT_NE(expect.Warnings()[1].find("If you do not want to use the camera, check the script comments"),
            std::string::npos);
  // orthoSize 1: half height 1, half width 0.5625.
  EXPECT_NEAR(o->Position().x, 4 + 0.5625f, kTol);
  EXPECT_NEAR(o->Position().y, 1, kTol);
}

TEST_F(AnchorScreen, SafeAreaHeightsFromTheSafeRectangle) {
  MakeMainCamera({0, 0, -10}, 5);
  EXPECT_EQ(SafeArea::TopHeightInPixel(), 0);
  EXPECT_EQ(SafeArea::BottomHeightInPixel(), 0);
  EXPECT_EQ(SafeArea::TopHeight(), 0);
  EXPECT_EQ(SafeArea::BottomHeight(), 0);

  // The rectangle is x, y, width, height measured from the bottom: 96 pixels lie below it and 1920
  // - 96 - 1632 = 192 above.
  DeviceScreen::SetSafeRect(glm::vec4{0, 96, 1080, 1920 - 96 - 192});
  EXPECT_EQ(SafeArea::TopHeightInPixel(), 192);
  EXPECT_EQ(SafeArea::BottomHeightInPixel(), 96);
  EXPECT_NEAR(SafeArea::TopHeight(), 1.0f, kTol);  // 2 × 5 × 192 / 1920
  EXPECT_NEAR(SafeArea::BottomHeight(), 0.5f, kTol);
}

TEST_F(AnchorScreen, SafeAreaControlMovesOneFrameAfterItsFirstFrame) {
  struct Case {
    bool cutOuts, bottomUI;
    float expectedY;
  } cases[] = {
      {false, false, 2},
      {false, true, 2},  // no cut-outs: no move
      {true, false, 1},
      {true, true, 2.5f},
  };
  MakeMainCamera({0, 0, -10}, 5);
  for (const Case& c : cases) {
    // Passing no rectangle clears the one the previous case left behind. With it set, top UI drops
    // by 1 world unit from 2 to 1, and bottom UI rises by 0.5 to 2.5.
    DeviceScreen::SetSafeRect(c.cutOuts ? std::optional(glm::vec4{0, 96, 1080, 1920 - 96 - 192})
                                        : std::nullopt);
    rt::Object* o = MakeAsleep({0, 2, 0});
    o->Add<SafeAreaControl>()->isBottomUI = c.bottomUI;
    o->SetActive(true);
    Step();  // its first frame
    EXPECT_EQ(o->LocalPosition().y, 2) << c.cutOuts << c.bottomUI;
    Step();
    EXPECT_NEAR(o->LocalPosition().y, c.expectedY, kTol) << c.cutOuts << c.bottomUI;
    // A move repeated each frame would carry the object past the expected height here.
    Step(5);
    EXPECT_NEAR(o->LocalPosition().y, c.expectedY, kTol) << "acts once";
  }
}

}  // namespace
