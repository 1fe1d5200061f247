// How a level ends on the real play screen and where each popup's answer leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include "app/scene/scene.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/popup_results.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "play/level_result_info.h"
#include "play/play_scene_handler.h"
#include "play/support/play_scene_fixture.h"
#include "play/tutorial_hooks.h"
#include "runtime/core/object.h"

namespace play_test {
namespace {

// The tests share one path: Play enters a level and passes the ribbon until the engine is in PLAY,
// GameOver or OnEscape brings up a popup, and Close answers it with a result. What follows is read
// from the popup stack, the level's record, the logs and the move handed to the map. Changes of
// scene take time, so For has to run before MapMove is read.
class PlayResults : public PlaySceneTest {
 protected:
  // A failed ASSERT leaves this helper but not the test that called it, so the test's later checks
  // still run and may fail as well.
  void Play(int global) {
    Enter(Global(global));
    PassRibbon();
    ASSERT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  }
};

TEST_F(PlayResults, ALossOffersAContinueAndCountsALossAtOnce) {
  Play(12);
  GameOver(false);
  EXPECT_EQ(TopPopup(), "ContinuePopup");
  // The cast must name the exact stored type, here a pointer to Level; another type would throw.
  // Comparing addresses shows that the popup got this very level and not a copy.
  EXPECT_EQ(std::any_cast<Data::Level*>(PopupParam("ContinuePopup")), &Global(12));
  // Counted while the popup is still open, before the player has chosen to go on or to give up.
  EXPECT_EQ(Global(12).StraightFailCount(), 1);
}

TEST_F(PlayResults, AContinueIsLoggedWithItsNumberAndRefreshesTheOverlay) {
  Play(12);
  GameOver(false);
  // Emptied after the loss, so that the comparison of the whole journal below covers just what the
  // continue itself causes.
  Journal().clear();
  Close("ContinuePopup", CONTINUE_RESULT::CONTINUE);
  EXPECT_EQ(GM().CountinueCount, 1);
  std::vector<std::string> used = Logged("ZEPTAHelper.logEvent:Use_Item");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_NE(used[0].find("Continue_1"), std::string::npos) << used[0];
  EXPECT_EQ(Journal(), std::vector<std::string>{"PlayOverlay.UpdateItems"});
  EXPECT_EQ(TopPopup(), "");
}

TEST_F(PlayResults, DecliningTheContinueOpensTheFailPopupAndClosesTheStage) {
  Play(12);
  GameOver(false);
  Close("ContinuePopup", CONTINUE_RESULT::CLOSE);
  EXPECT_EQ(TopPopup(), "FailPopup");
  auto info = std::any_cast<FailInfo>(PopupParam("FailPopup"));
  EXPECT_EQ(info.level, &Global(12));
  EXPECT_FALSE(PlaySceneHandler::isProgressLevel);
  EXPECT_EQ(Logged("ZEPTAHelper.logEvent:FailState").size(), 1u);
  EXPECT_EQ(GM().CountinueCount, 0);
}

TEST_F(PlayResults, AFailReplayOffersTheReadyPopupWhosePlayStartsThroughTheRibbon) {
  Play(12);
  GameOver(false);
  Close("ContinuePopup", CONTINUE_RESULT::CLOSE);
  Close("FailPopup", FAIL_RESULT::REPLAY);
  EXPECT_EQ(TopPopup(), "LevelReadyPopup");
  // Between the replay and the closing of the ribbon the board waits in PENDING; PLAY begins when
  // the ribbon closes, not when the ready popup is answered.
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PENDING) << "the board is set up again";
  Close("LevelReadyPopup", READY_RESULT::PLAY);
  EXPECT_EQ(TopPopup(), "RibbonPopup");
  Close("RibbonPopup");
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
}

TEST_F(PlayResults, AWinRecordsTheClearAndHandsTheClearPopupItsRecord) {
  // An earlier grade that differs from the new one, so that a mix-up of prevGrade and currGrade
  // would show.
  Global(12).record().Grade = 1;
  Play(12);
  GameOver(true, 3, 4200);
  EXPECT_EQ(TopPopup(), "ClearPopup");
  auto info = std::any_cast<ClearInfo>(PopupParam("ClearPopup"));
  EXPECT_EQ(info.level, &Global(12));
  // The record already holds 3 by now, so the old grade must be read before the win overwrites it.
  EXPECT_EQ(info.prevGrade, 1);
  EXPECT_EQ(info.currGrade, 3);
  EXPECT_EQ(info.score, 4200);
  EXPECT_EQ(info.levelNumber, 12);
  EXPECT_EQ(info.fromScene, "PlayScene");
  EXPECT_TRUE(Global(12).record().Cleared);
  EXPECT_EQ(Global(12).record().Grade, 3);
  EXPECT_FALSE(PlaySceneHandler::isProgressLevel);
}

// A won level is no longer in progress, so the next start takes no life for it.
TEST_F(PlayResults, AWinClearsIsPlayingAndSavesIt) {
  Play(12);
  Economy::SetPlaying(true);
  GameOver(true, 2, 100);
  EXPECT_FALSE(Economy::IsPlaying());
  // Loading puts the stored state back over the one in memory. A flag cleared in memory alone
  // would come back as true.
  DataContainer<Data::Root>::Data()->gameData->LoadContext();
  EXPECT_FALSE(Economy::GameRecord()->isPlaying) << "stored, not only in memory";
}

struct MapCase {
  const char* name;
  int global;
  int openedUpTo;  // the levels before this one are cleared, so it is the last opened
  CLEAR_RESULT result;
  const char* move;
};

class PlayClearWays : public PlayResults, public testing::WithParamInterface<MapCase> {};

TEST_P(PlayClearWays, TheClearPopupLeadsToTheMapWithTheRightMove) {
  const MapCase& c = GetParam();
  // With openedUpTo at 20, levels 1 to 19 are cleared, so a win on 12 is a replay of an old level.
  // With 12, levels 1 to 11 are cleared and 12 itself is the newest.
  for (int g = 1; g < c.openedUpTo; ++g) Global(g).record().Cleared = true;
  Play(c.global);
  GameOver(true, 2, 100);
  Close("ClearPopup", c.result);
  For(3.0);
  EXPECT_EQ(MapMove(), c.move);
}

// Each answer is tried on the newest level, an old one and the last of the set. CLOSE moves on the
// map for the newest level alone; NEXT_LEVEL tells a new next level, READY, from one opened
// before, OLD_READY; after the last level there is nothing to go to and both give NONE.
INSTANTIATE_TEST_SUITE_P(
    Ways, PlayClearWays,
    testing::Values(MapCase{"CloseOnTheNewestLevel", 12, 12, CLEAR_RESULT::CLOSE, "MOVE"},
                    MapCase{"CloseOnAnOldLevel", 12, 20, CLEAR_RESULT::CLOSE, "NONE"},
                    MapCase{"CloseOnTheLastLevel", 40, 40, CLEAR_RESULT::CLOSE, "NONE"},
                    MapCase{"NextOnTheNewestLevel", 12, 12, CLEAR_RESULT::NEXT_LEVEL, "READY"},
                    MapCase{"NextOnAnOldLevel", 12, 20, CLEAR_RESULT::NEXT_LEVEL, "OLD_READY"},
                    MapCase{"NextOnTheLastLevel", 40, 40, CLEAR_RESULT::NEXT_LEVEL, "NONE"}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST_F(PlayResults, TheThankYouIsQueuedAfterTheClearPopup) {
  Play(12);
  GameOver(true, 2, 100);
  Close("ClearPopup", CLEAR_RESULT::NEXT_THX);
  EXPECT_EQ(TopPopup(), "HavingFunPopup");
  EXPECT_EQ(std::any_cast<std::string>(PopupParam("HavingFunPopup")), "True,False,True");
}

// Both from and offered are global numbers, which run on across the themes: with two themes of 20,
// number 21 is the first level of the second.
struct NextCase {
  const char* name;
  int themes, levelsPerTheme;
  int from;
  int offered;  // 0: back to the map with "NONE"
};

class PlayDirectNext : public PlayResults, public testing::WithParamInterface<NextCase> {};

// Any layout of themes and episodes offers the level that follows, or none.
TEST_P(PlayDirectNext, TheDirectNextLevelIsTheOneThatFollows) {
  const NextCase& c = GetParam();
  MakeLevelSet(c.themes, c.levelsPerTheme);
  Play(12);
  // Play always enters on level 12; ReadyGame then puts the level under test in its place, and
  // that is the one GameOver ends.
  Handler().ReadyGame(&Global(c.from));
  GameOver(true, 2, 100);
  Close("ClearPopup", CLEAR_RESULT::DIRECT_NEXT_LEVEL);
  // With no level to offer, no popup opens and the screen goes back to the map by itself.
  if (c.offered == 0) {
    EXPECT_EQ(TopPopup(), "");
    For(3.0);
    EXPECT_EQ(MapMove(), "NONE");
    return;
  }
  ASSERT_EQ(TopPopup(), "LevelReadyPopup");
  EXPECT_EQ(std::any_cast<Data::Level*>(PopupParam("LevelReadyPopup"))->GlobalIndex(), c.offered);
}

// The step is normally one, as from 12 to 13, but after levels 2 and 8 one stage is left out: 2
// leads to 4 and 8 to 10. The end of a theme does not stop the count, the end of the whole set
// does.
INSTANTIATE_TEST_SUITE_P(
    Sets, PlayDirectNext,
    testing::Values(NextCase{"SkipsTheStageAfterTwo", 1, 40, 2, 4},
                    NextCase{"SkipsTheStageAfterEight", 1, 40, 8, 10}, NextCase{"PlainLevel", 1, 40, 12, 13},
                    NextCase{"IntoTheNextTheme", 2, 20, 20, 21}, NextCase{"LastPlayableLevel", 1, 40, 40, 0},
                    NextCase{"LastOfTwoThemes", 2, 20, 40, 0}),
    [](const testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

TEST_F(PlayResults, TheDirectNextLevelDeclinedGoesToTheMapAsNextLevelDoes) {
  // Makes 12 the newest level, the same case for which NEXT_LEVEL gives READY.
  for (int g = 1; g < 12; ++g) Global(g).record().Cleared = true;
  Play(12);
  GameOver(true, 2, 100);
  Close("ClearPopup", CLEAR_RESULT::DIRECT_NEXT_LEVEL);
  Close("LevelReadyPopup", READY_RESULT::CLOSE);
  For(3.0);
  EXPECT_EQ(MapMove(), "READY");
}

// The shipped clear popup's Next and the ready popup's Play, each pressed again and again until the
// screen answers, as a player does: the play screen loads anew with the next level, the first of
// the next theme, and nothing of the screen that went is touched once it has gone.
TEST_F(PlayResults, NextThenPlayLoadsThePlayScreenAnewWithTheNextLevelAndNoError) {
  MakeLevelSet(2, 20);
  // Set before Play, so that the screen's popups come with their shipped members and answer the
  // button messages sent below.
  shippedMembers_ = true;
  for (int g = 1; g < 20; ++g) Global(g).record().Cleared = true;
  Play(20);
  GameOver(true, 3, 5000);
  ASSERT_EQ(TopPopup(), "ClearPopup");
  auto pressUntil = [](const char* message, const std::function<bool()>& done) {
    // Sends the press once a frame, for at most 600 frames. The top popup is looked up anew each
    // time, as it may have closed or changed since the last step. The return value tells whether
    // the goal was reached or the frames ran out.
    for (int frame = 0; frame < 600 && !done(); ++frame) {
      if (rt::Object* top = Scene::CurrentPopup()) top->SendMessage(message, std::any());
      Step();
    }
    return done();
  };
  ASSERT_TRUE(pressUntil("OnClickNext", [] { return TopPopup() == "LevelReadyPopup"; }));
  ASSERT_TRUE(pressUntil("OnClickRePlay", [] { return Scene::IsChangingEngineScene(); }));
  For(8.0);
  EXPECT_FALSE(Scene::IsChangingEngineScene());
  // Handler is asked again after the load, so this reads the new play screen and not the one that
  // went.
  ASSERT_NE(Handler().CurrentLevel(), nullptr);
  EXPECT_EQ(Handler().CurrentLevel()->GlobalIndex(), 21);
  // The streamed part is evaluated only when the check fails, which means that the list has an
  // entry; front on an empty vector would be undefined. The next line relies on the same rule.
  EXPECT_TRUE(Logged("tween failed").empty()) << Logged("tween failed").front();
  EXPECT_TRUE(Logged("destroyed").empty()) << Logged("destroyed").front();
}

// Pause ------------------------------------------------------------------------------------------------

TEST_F(PlayResults, TheBackKeyPausesAndResumeGoesOn) {
  Play(12);
  Handler().OnEscape();
  For(0.5);
  EXPECT_EQ(TopPopup(), "PausePopup");
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PAUSE);
  // The second press comes with the popup already up and must neither stack another pause nor
  // close the first.
  Handler().OnEscape();
  For(0.5);
  EXPECT_EQ(Scene::PopupStack().size(), 1u) << "no second pause over the first";
  Close("PausePopup", PAUSE_RESULT::RESUME);
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
}

TEST_F(PlayResults, RestartFromPauseCountsALossAndOffersTheReadyPopup) {
  Play(12);
  Handler().OnEscape();
  For(0.5);
  Close("PausePopup", PAUSE_RESULT::RESTART);
  EXPECT_EQ(TopPopup(), "LevelReadyPopup");
  // Restarting gives the running game up, so it counts as a loss although no GameOver took place.
  EXPECT_EQ(Global(12).StraightFailCount(), 1);
  EXPECT_FALSE(PlaySceneHandler::isProgressLevel);
}

TEST_F(PlayResults, QuitFromPauseCountsALossAndGoesToTheMap) {
  Play(12);
  Handler().OnEscape();
  For(0.5);
  Close("PausePopup", PAUSE_RESULT::QUIT);
  For(3.0);
  EXPECT_EQ(MapMove(), "NONE");
  EXPECT_EQ(Global(12).StraightFailCount(), 1);
}

TEST_F(PlayResults, TheLeavingFadeQuitsThroughThePausePopup) {
  Play(12);
  Handler().OnEscape();
  For(0.5);
  Handler().fadeOut();
  // Waits out the handler's own delay and then 1.5 s more, in which the pause popup is answered
  // and closes.
  For(Handler()._waitTime + 1.5);
  EXPECT_EQ(TopPopup(), "");
  For(3.0);
  EXPECT_EQ(MapMove(), "NONE");
  EXPECT_EQ(Global(12).StraightFailCount(), 1) << "a quit counts a loss";
}

TEST_F(PlayResults, WithTheTutorialUpTheBackKeyClosesItAndAPauseShowsItsCurtainAfter) {
  // Stays true throughout: the deactivate hook below just counts, so the pause and the resume also
  // take place with the tutorial up.
  bool active = true;
  int deactivated = 0, curtains = 0;
  TutorialHooks::Instance().isActive = [&active] { return active; };
  TutorialHooks::Instance().showCurtain = [&curtains] { ++curtains; };
  Play(12);
  MatchHooks::Instance().tutorialDeactivate = [&deactivated] { ++deactivated; };
  Handler().OnEscape();
  For(0.5);
  EXPECT_EQ(deactivated, 1);
  EXPECT_EQ(TopPopup(), "");
  Handler().OnPause(true);
  For(0.5);
  EXPECT_EQ(TopPopup(), "PausePopup") << "the app going away pauses all the same";
  Close("PausePopup", PAUSE_RESULT::RESUME);
  // The curtain is shown once, and the back key's press, which opened no pause, adds nothing to
  // the count.
  EXPECT_EQ(curtains, 1);
}

// The board slides between two stages while the engine is still in PLAY: no pause may open then.
TEST_F(PlayResults, NoPauseWhileTheTutorialBoardMoves) {
  Play(12);
  MatchHooks::Instance().nextTutorialStage(12);
  For(0.1);
  // Without a board in motion the refusals below would prove nothing, so the test stops here if
  // the slide has not begun.
  ASSERT_TRUE(Handler().IsTutorialBoardMoving());
  Handler().OnEscape();
  // Both ways into a pause are tried, the back key and the app going away, and both must be
  // refused.
  Handler().OnPause(true);
  For(0.2);
  EXPECT_EQ(TopPopup(), "");
  for (int frame = 0; frame < 240 && Handler().IsTutorialBoardMoving(); ++frame) Step();
  EXPECT_FALSE(Handler().IsTutorialBoardMoving());
  // Positions count from 0 while global numbers count from 1, so position 12 is level 13.
  EXPECT_EQ(Handler().CurrentLevel(), &Global(13)) << "the hook's number is a position in the first theme";
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  // The same key works once the board has come to rest, which shows that the slide was what held
  // it back.
  Handler().OnEscape();
  For(0.5);
  EXPECT_EQ(TopPopup(), "PausePopup");
}

TEST_F(PlayResults, TheTutorialBoardSlidesOutAndBackToWhereItWas) {
  Play(12);
  glm::vec3 home = Handler().gmObject->LocalPosition();
  MatchHooks::Instance().nextTutorialStage(12);
  // Follows the lowest point of the slide. The board starts and ends in the same place, so its end
  // position alone could not show that it ever left.
  float lowest = home.y;
  for (int frame = 0; frame < 240 && Handler().IsTutorialBoardMoving(); ++frame) {
    Step();
    lowest = std::min(lowest, Handler().gmObject->LocalPosition().y);
  }
  EXPECT_FALSE(Handler().IsTutorialBoardMoving());
  EXPECT_LT(lowest, home.y - 19.0f) << "out downward";
  glm::vec3 end = Handler().gmObject->LocalPosition();
  EXPECT_NEAR(end.x, home.x, 0.11f);
  EXPECT_NEAR(end.y, home.y, 0.11f);
}

}  // namespace
}  // namespace play_test
