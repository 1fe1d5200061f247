// A fresh game must not inherit the play screen's shared state from the game before it: the
// end-to-end tests restart the program inside one test process.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "boot/title_fixture.h"
#include "data/model.h"
#include "meta/map/world_map_scene_handler.h"
#include "play/play_scene_handler.h"
#include "play/score_reports.h"
#include "play/tutorial_hooks.h"

namespace boot_test {
namespace {

using FreshGame = TitleTest;

// Each static gets a value other than the one expected after the restart, so a field the restart
// leaves alone fails its own check below.
TEST_F(FreshGame, ARestartForgetsThePlayScreensAndTheLobbysSharedState) {
  PlaySceneHandler::_emptyColumnCount = 2;
  PlaySceneHandler::_bottomEmptyCount = 1;
  PlaySceneHandler::_topEmptyCount = 3;
  PlaySceneHandler::isProgressLevel = true;
  PlaySceneHandler::isCallQuitUI = true;
  TutorialHooks::Instance().isActive = [] { return true; };
  int reported = 0;
  // The reporter counts its calls in a local of this test, so a later call that still reaches it
  // shows as a higher count.
  ScoreReports reports;
  reports.reportBestStage = [&reported](bool) { ++reported; };
  ScoreReports::Set(std::move(reports));
  ScoreReports::ReportBestStage(true);
  // These two checks prove that the reporter and the hook are plugged in before the restart;
  // without them the checks after it could pass on hooks that never took effect.
  ASSERT_EQ(reported, 1);
  ASSERT_TRUE(TutorialHooks::IsActive());
  WorldMapSceneHandler::isMove = true;
  // The theme lives on this test's stack and the static holds only its address, so it must outlive
  // the restart.
  Data::Theme theme;
  WorldMapSceneHandler::currentThemeForScroll = &theme;

  Restart();

  EXPECT_FALSE(WorldMapSceneHandler::isMove);
  EXPECT_EQ(WorldMapSceneHandler::currentThemeForScroll, nullptr);

  EXPECT_EQ(PlaySceneHandler::_emptyColumnCount, 0);
  EXPECT_EQ(PlaySceneHandler::_bottomEmptyCount, 0);
  EXPECT_EQ(PlaySceneHandler::_topEmptyCount, 0);
  EXPECT_FALSE(PlaySceneHandler::isProgressLevel);
  EXPECT_FALSE(PlaySceneHandler::isCallQuitUI);
  EXPECT_FALSE(TutorialHooks::IsActive());
  // The call must also work with no reporter plugged in; had the old one survived, the count would
  // go from 1 to 2.
  ScoreReports::ReportBestStage(true);
  EXPECT_EQ(reported, 1) << "the last game's reporter is unplugged";
}

}  // namespace
}  // namespace boot_test
