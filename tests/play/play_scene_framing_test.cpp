// The camera frames the board's cells that are not holes; the rules read the empty counts.
#include <gtest/gtest.h>

#include <functional>

#include "data/model.h"
#include "runtime/draw/sprite_renderer.h"

#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "play/play_scene_handler.h"
#include "play/support/play_scene_fixture.h"
#include "play/tutorial_hooks.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace play_test {
namespace {

// One board and the framing expected of it. The emptyColumns value is signed: empty columns on the
// left minus those on the right. The camera moves by half of it, so holes in columns 0, 6, 7 and 8
// give 1 - 3 = -2 and a camera one pitch to the left.
struct FramingCase {
  const char* name;
  std::vector<int> holeColumns, holeRows;
  float pitchesRight;
  int emptyColumns, bottomEmpty, topEmpty;
};

// Used by TEST_P and by TEST_F alike. GetParam may be called in the TEST_P bodies alone, since a
// TEST_F test has no parameter to read.
class PlaySceneFraming : public PlaySceneTest, public testing::WithParamInterface<FramingCase> {};

TEST_P(PlaySceneFraming, TheCameraCentresOnTheCellsAndEndsAtHeightZero) {
  const FramingCase& c = GetParam();
  // The holes have to be drawn before Enter, because the framing and the empty counts are worked
  // out from the level during entry.
  DrawHoles(Global(12), c.holeColumns, c.holeRows);
  Enter(Global(12));
  glm::vec3 cam = Handler().cam->Obj().LocalPosition();
  EXPECT_NEAR(cam.x, c.pitchesRight * GM().Size(), 1e-4f);
  EXPECT_FLOAT_EQ(cam.y, 0.0f) << "the framed height goes only to the tutorials and the masks";
  EXPECT_FLOAT_EQ(cam.z, -100.0f);
  EXPECT_EQ(PlaySceneHandler::_emptyColumnCount, c.emptyColumns);
  EXPECT_EQ(PlaySceneHandler::_bottomEmptyCount, c.bottomEmpty);
  EXPECT_EQ(PlaySceneHandler::_topEmptyCount, c.topEmpty);
  // The rules read the count through this hook, so it has to agree with the static member.
  EXPECT_EQ(MatchHooks::Instance().topEmptyCount(), c.topEmpty);
  // The overlay rebuilds its cell masks on every framing, balanced or not; only an unbalanced
  // board moves them sideways (less on a wide window).
  ASSERT_EQ(StandInOverlay::framings.size(), 1u);
  EXPECT_EQ(StandInOverlay::framings[0].isBoardCenterFix, c.emptyColumns != 0);
  // A window with an aspect above 0.7 takes three quarters of the shift. For -2 empty columns the
  // rate is 1.44 on a narrow window and 1.08 on a wide one.
  const float wide = Handler().cam->Aspect() > 0.7f ? 0.75f : 1.0f;
  EXPECT_NEAR(StandInOverlay::framings[0].fixedRate, static_cast<float>(c.emptyColumns) * -0.72f * wide,
              1e-4f);
}

// Columns and rows count from 0 to 8, rows from the bottom. Rows 0, 1 and 8 therefore give two
// empty below and one above, and leave the camera's x at 0.
INSTANTIATE_TEST_SUITE_P(Boards, PlaySceneFraming,
                         testing::Values(FramingCase{"Full", {}, {}, 0.0f, 0, 0, 0},
                                         FramingCase{"TwoEmptyColumnsLeft", {0, 1}, {}, 1.0f, 2, 0, 0},
                                         FramingCase{"TwoEmptyColumnsRight", {7, 8}, {}, -1.0f, -2, 0, 0},
                                         FramingCase{"OneLeftThreeRight", {0, 6, 7, 8}, {}, -1.0f, -2, 0, 0},
                                         FramingCase{"EmptyRowsBelowAndAbove", {}, {0, 1, 8}, 0.0f, 0, 2, 1}),
                         [](const testing::TestParamInfo<FramingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PlaySceneFraming, TheTutorialsAreToldTheFramedPositionWithItsHeight) {
  std::optional<glm::vec3> told;
  // In place before Enter, as the position is told during entry. The optional tells a hook that
  // was never called from one that was told zero.
  TutorialHooks::Instance().setCamPos = [&told](glm::vec3 p) { told = p; };
  DrawHoles(Global(12), {}, {0, 1});
  Enter(Global(12));
  ASSERT_TRUE(told.has_value());
  EXPECT_NEAR(told->y, GM().Size(), 1e-4f) << "two empty rows below: one pitch up";
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

// The goal function edits the level before it is entered. With basicShown true the fixed layer is
// hidden and its sprite is not compared, so that row leaves the name empty.
struct BackgroundCase {
  const char* name;
  std::function<void(Data::Level&)> goal;
  bool basicShown;
  const char* fixed;  // the fixed middle layer's sprite when shown
  const char* back;
};

class PlaySceneBackground : public PlaySceneTest, public testing::WithParamInterface<BackgroundCase> {};

TEST_P(PlaySceneBackground, TheGoalTypeChoosesTheBackground) {
  const BackgroundCase& c = GetParam();
  c.goal(Global(12));
  Enter(Global(12));
  PlaySceneHandler& h = Handler();
  // The two middle layers exclude each other: exactly one of them is on for any goal.
  EXPECT_EQ(h.bg_middle_Basic->Obj().ActiveSelf(), c.basicShown);
  EXPECT_EQ(h.bg_middle_Fixed->Obj().ActiveSelf(), !c.basicShown);
  if (!c.basicShown) EXPECT_EQ(h.bg_middle_Fixed->Sprite(), c.fixed);
  EXPECT_EQ(h.Background->Sprite(), c.back);
}

// A goal may change the middle layer alone: UnderLayer and Paws share middle_01 and keep the plain
// level's img_bg03, while Sinker and HiddenPiece change both layers.
INSTANTIATE_TEST_SUITE_P(
    Goals, PlaySceneBackground,
    testing::Values(BackgroundCase{"Plain", [](Data::Level&) {}, true, "", "img_bg03"},
                    BackgroundCase{"UnderLayer", [](Data::Level& l) { l.isClearUnderLayerGame = true; },
                                   false, "middle_01", "img_bg03"},
                    BackgroundCase{"Paws", [](Data::Level& l) { l.isPawsuseLevel = true; }, false,
                                   "middle_01", "img_bg03"},
                    BackgroundCase{"Sinker", [](Data::Level& l) { l.isCollectSinkerGame = true; }, false,
                                   "middle_05", "img_bg05"},
                    BackgroundCase{"HiddenPiece", [](Data::Level& l) { l.isClearHiddenPiece = true; }, false,
                                   "middle_06", "img_bg06"}),
    [](const testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

TEST_F(PlaySceneFraming, TheCameraFlyInEndsAtThePlayPositionAndOpensNothingTwice) {
  Enter(Global(12));
  PassRibbon();
  // Put off its place in x and y first, so that reaching the play position shows that the flight
  // moved it.
  Handler().cam->Obj().SetLocalPosition({3.0f, 24.0f, -100.0f});
  Handler().initMovingSceneCam();
  For(2.0);
  glm::vec3 cam = Handler().cam->Obj().LocalPosition();
  EXPECT_NEAR(cam.x, 0.0f, 0.2f);
  EXPECT_NEAR(cam.y, 0.0f, 0.2f);
  // PassRibbon has already dealt with the ribbon, so a popup on top here would have been opened a
  // second time by the landing.
  EXPECT_EQ(TopPopup(), "") << "the overlay and ribbon open once per handler";
}

}  // namespace
}  // namespace play_test
