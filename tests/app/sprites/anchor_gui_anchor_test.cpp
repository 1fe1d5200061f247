/*
 * Checks how a `GUIAnchor2` shifts and stretches an object when the screen's aspect differs from
 * the one the layout was designed for. A table of cases drives one parameterised test: it sets the
 * screen and orientation, makes a camera, configures the component on a sleeping object and wakes
 * it, which is when the layout is applied. The expected numbers are written as formulas of the
 * design and screen aspects. Separate tests cover the aspect range, the missing camera and the
 * choice between portrait and landscape.
 */
#include <gtest/gtest.h>

#include "anchor_fixture.h"
#include "app/sprites/gui_anchor2.h"
#include "support/expect_errors.h"

namespace {

using Scale = GUIAnchor2::eScaleType;

constexpr float kSize = 5;  // the camera's half-height
// Leaves room for float rounding; the shifts expected in the table are far larger.
constexpr float kTol = 1e-4f;

// One row of the table. The screen's aspect is `width` / `height`, while `orientation` selects the
// design aspect it is compared with; the two are independent, as the "inverted" case shows.
struct LayoutCase {
  const char* name;
  int width, height;
  ScreenOrientation orientation;
  GUIAnchor2::Anchor anchor;
  Scale scale;
  float rate;
  glm::vec3 position, expected;
  glm::vec3 expectedScale;  // from a saved local scale of (2, 3, 1)
};

class GUIAnchor2Layout : public test::AnchorTest, public testing::WithParamInterface<LayoutCase> {};

// The screen, the orientation and the camera have to be in place before the object wakes, since
// the component reads them at that moment and not again.
TEST_P(GUIAnchor2Layout, MovesAndScalesOnceAtCreation) {
  const LayoutCase& c = GetParam();
  rt::Screen::SetSize(c.width, c.height);
  DeviceScreen::SetOrientation(c.orientation);
  // Off the origin in x and y, so that an offset measured from the camera gives another result
  // than one measured from the world's origin.
  MakeMainCamera({1, -1, -10}, kSize);
  rt::Object* o = MakeAsleep(c.position);
  // A different factor on x, y and z shows which axes were scaled, and that the saved scale is
  // multiplied, not replaced.
  o->SetLocalScale({2, 3, 1});
  auto* a = o->Add<GUIAnchor2>();
  a->anchor = c.anchor;
  a->scale = c.scale;
  a->rate = c.rate;
  o->SetActive(true);

  EXPECT_NEAR(o->Position().x, c.expected.x, kTol) << c.name;
  EXPECT_NEAR(o->Position().y, c.expected.y, kTol) << c.name;
  EXPECT_NEAR(o->Position().z, c.expected.z, kTol) << c.name;
  EXPECT_NEAR(o->LocalScale().x, c.expectedScale.x, kTol) << c.name;
  EXPECT_NEAR(o->LocalScale().y, c.expectedScale.y, kTol) << c.name;
  EXPECT_NEAR(o->LocalScale().z, c.expectedScale.z, kTol) << c.name;

  // Acts once: frames later, and moved elsewhere, the object stays where it is put.
  o->SetPosition({7, 7, 7});
  // Several frames, so that a layout repeated in a later update would pull the object back and
  // fail.
  Step(3);
  EXPECT_EQ(o->Position(), glm::vec3(7, 7, 7)) << c.name;
}

constexpr float kWide = 16.0f / 9;      // a 16 : 9 landscape screen
constexpr float kTall = 900.0f / 1950;  // a 9 : 19.5 portrait screen
// The design aspects, 3 : 2 for landscape and 2 : 3 for portrait.
constexpr float kLand = 1.5f, kPort = 0.6666667f;

// In the notes below, D is the design aspect, C the camera's and S its half-height. For "wide
// left", 0.5 × 5 × (1.5 − 1.7778) = −0.694, so x goes from 3 to 2.306. For "wide both", the offset
// of 2 from the camera grows by 1.7778 / 1.5 = 1.185, so x becomes 1 + 2.370 = 3.370. For "tall
// top", 0.6667 / 0.4615 − 1 = 0.444, times 5 gives 2.222, so y goes from 2 to 4.222. The ALL and
// ORTH_ALL scales multiply z as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIAnchor2Layout,
    testing::Values(
        // 16 : 9 landscape, left edge: x moves out by rate × S × (D − C); no vertical pass.
        LayoutCase{"wide left",
                   1920,
                   1080,
                   ScreenOrientation::LandscapeLeft,
                   {.left = true},
                   Scale::NONE,
                   0.5f,
                   {3, 2, 4},
                   {3 + 0.5f * kSize * (kLand - kWide), 2, 4},
                   {2, 3, 1}},
        LayoutCase{"wide right",
                   1920,
                   1080,
                   ScreenOrientation::LandscapeRight,
                   {.right = true},
                   Scale::NONE,
                   1,
                   {3, 2, 4},
                   {3 - kSize * (kLand - kWide), 2, 4},
                   {2, 3, 1}},
        // Both edges spread the offset from the camera by C / D.
        LayoutCase{"wide both",
                   1920,
                   1080,
                   ScreenOrientation::LandscapeLeft,
                   {.left = true, .right = true},
                   Scale::HORIZON,
                   1,
                   {3, 2, 4},
                   {1 + (3 - 1) * kWide / kLand, 2, 4},
                   {2 * kWide / kLand, 3, 1}},
        LayoutCase{"wide scale all",
                   1920,
                   1080,
                   ScreenOrientation::LandscapeLeft,
                   {},
                   Scale::ALL,
                   1,
                   {3, 2, 4},
                   {3, 2, 4},
                   glm::vec3{2, 3, 1} * (kWide / kLand)},
        // 9 : 19.5 portrait, top edge: y moves up by (D / C − 1) × S × rate.
        LayoutCase{"tall top",
                   900,
                   1950,
                   ScreenOrientation::Portrait,
                   {.top = true},
                   Scale::NONE,
                   1,
                   {3, 2, 4},
                   {3, 2 + (kPort / kTall - 1) * kSize, 4},
                   {2, 3, 1}},
        LayoutCase{"tall bottom",
                   900,
                   1950,
                   ScreenOrientation::PortraitUpsideDown,
                   {.bottom = true},
                   Scale::NONE,
                   1,
                   {3, 2, 4},
                   {3, 2 - (kPort / kTall - 1) * kSize, 4},
                   {2, 3, 1}},
        LayoutCase{"tall both",
                   900,
                   1950,
                   ScreenOrientation::Portrait,
                   {.top = true, .bottom = true},
                   Scale::NONE,
                   1,
                   {3, 2, 4},
                   {3, -1 + kPort * (2 + 1) / kTall, 4},
                   {2, 3, 1}},
        // The vertical pass puts x back to its saved value, undoing the horizontal move.
        LayoutCase{"tall left and top",
                   900,
                   1950,
                   ScreenOrientation::Portrait,
                   {.left = true, .top = true},
                   Scale::NONE,
                   1,
                   {3, 2, 4},
                   {3, 2 + (kPort / kTall - 1) * kSize, 4},
                   {2, 3, 1}},
        // ORTH_HORIZON scales the vertical axis.
        LayoutCase{"tall orth horizon",
                   900,
                   1950,
                   ScreenOrientation::Portrait,
                   {},
                   Scale::ORTH_HORIZON,
                   1,
                   {3, 2, 4},
                   {3, 2, 4},
                   {2, 3 * kPort / kTall, 1}},
        LayoutCase{"tall orth all",
                   900,
                   1950,
                   ScreenOrientation::Portrait,
                   {},
                   Scale::ORTH_ALL,
                   1,
                   {3, 2, 4},
                   {3, 2, 4},
                   glm::vec3{2, 3, 1} * (kPort / kTall)},
        // A landscape camera for a portrait design is read inverted: the same as the tall screen.
        LayoutCase{"inverted",
                   1950,
                   900,
                   ScreenOrientation::Portrait,
                   {.top = true},
                   Scale::NONE,
                   1,
                   {3, 2, 4},
                   {3, 2 + (kPort / kTall - 1) * kSize, 4},
                   {2, 3, 1}},
        // At the range's end, and at the design aspect itself, nothing changes.
        LayoutCase{"aspect 2",
                   2000,
                   1000,
                   ScreenOrientation::LandscapeLeft,
                   {.left = true},
                   Scale::ALL,
                   1,
                   {3, 2, 4},
                   {3, 2, 4},
                   {2, 3, 1}},
        LayoutCase{"design aspect",
                   1500,
                   1000,
                   ScreenOrientation::LandscapeLeft,
                   {.left = true},
                   Scale::ALL,
                   1,
                   {3, 2, 4},
                   {3, 2, 4},
                   {2, 3, 1}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "wide left"
      // becomes "wide_left". The names also have to differ from one another.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

using GUIAnchor2Test = test::AnchorTest;

// Outside its range the anchor does nothing, so the position is compared exactly: not even
// rounding may change it.
TEST_F(GUIAnchor2Test, RangeLimitsAndItsText) {
  rt::Screen::SetSize(1920, 1080);
  DeviceScreen::SetOrientation(ScreenOrientation::LandscapeLeft);
  MakeMainCamera({0, 0, -10}, kSize);
  rt::Object* o = MakeAsleep({3, 2, 0});
  auto* a = o->Add<GUIAnchor2>();
  a->anchor.left = true;
  a->range = {1.2f, kWide};  // the open interval excludes 16 : 9 itself
  o->SetActive(true);
  EXPECT_EQ(o->Position(), glm::vec3(3, 2, 0));
  EXPECT_EQ(a->range.ToString(), "min(1.2), max(1.7777778)");
  // The default range ends at 2 and is open too, which is why the "aspect 2" case of the table
  // stays as it was.
  EXPECT_EQ(GUIAnchor2::Range{}.ToString(), "min(0), max(2)");
}

// Spreading between opposite edges needs a camera to measure from. With none assigned, the
// component warns once, takes the main camera and keeps it in `viewCamera`.
TEST_F(GUIAnchor2Test, OppositeEdgesWithoutCameraWarnAndUseTheMainCamera) {
  rt::Screen::SetSize(1920, 1080);
  DeviceScreen::SetOrientation(ScreenOrientation::LandscapeLeft);
  rt::Camera* cam = MakeMainCamera({1, 0, -10}, kSize);
  rt::Object* o = MakeAsleep({3, 2, 0});
  auto* a = o->Add<GUIAnchor2>();
  a->anchor = {.left = true, .right = true};
  // Created before the object wakes, because the warning is raised during `SetActive`.
  test::ExpectErrors expect;
  o->SetActive(true);
  ASSERT_EQ(expect.Warnings().size(), 1u);
  EXPECT_NE(expect.Warnings()[0].find("Invalid Camera !!!"), std::string::npos);
  EXPECT_EQ(a->viewCamera.Get(), cam);
  // The camera stands at x = 1, so the offset is 3 − 1 = 2 and the result 1 + 2 × 1.185 = 3.370.
  EXPECT_NEAR(o->Position().x, 1 + 2 * kWide / kLand, kTol);
}

// A fixed orientation decides alone: upside-down portrait stays portrait with both landscape turns
// allowed. Under auto-rotation the allowances decide, and one permitted landscape side is enough
// to make the answer false. An unknown orientation counts as portrait.
TEST_F(GUIAnchor2Test, IsPortrateFollowsOrientationAndRotationAllowances) {
  struct Case {
    ScreenOrientation orientation;
    bool left, right, portrait;
  };
  const Case cases[] = {
      {ScreenOrientation::Portrait, false, false, true},
      {ScreenOrientation::PortraitUpsideDown, true, true, true},
      {ScreenOrientation::Unknown, false, false, true},
      {ScreenOrientation::LandscapeLeft, false, false, false},
      {ScreenOrientation::LandscapeRight, false, false, false},
      {ScreenOrientation::AutoRotation, true, false, false},
      {ScreenOrientation::AutoRotation, true, true, false},
      {ScreenOrientation::AutoRotation, false, true, false},
      {ScreenOrientation::AutoRotation, false, false, true},
  };
  for (const Case& c : cases) {
    DeviceScreen::SetOrientation(c.orientation);
    // Set in every case, even where the orientation is fixed, so that no allowance carries over
    // from the case before.
    DeviceScreen::SetAutoRotateToLandscape(c.left, c.right);
    EXPECT_EQ(GUIAnchor2::IsPortrate(), c.portrait)
        << static_cast<int>(c.orientation) << " left " << c.left << " right " << c.right;
  }
}

}  // namespace
