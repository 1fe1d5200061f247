/*
 * Covers the popup shown after a lost level and the pause popup, mainly for what each does to the
 * player's lives. Opening the fail popup takes the life of the attempt, whereas pausing takes one
 * only when the player quits a level in progress. The tests set the heart count and the playing
 * flag first, open a popup, call a click method, then compare hearts, flag and result. Several of
 * these values are static and outlive a popup, so tests set them before use and put some back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "app/scene/scene.h"

#include "app/sound/kx_sound_helper.h"
#include "app/tools/assert_text.h"
#include "data/model.h"
#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "economy/popup_results.h"
#include "play/fail_popup_handler.h"
#include "play/level_result_info.h"
#include "play/pause_popup_handler.h"
#include "play/play_scene_handler.h"
#include "play/support/popup_fixture.h"
#include "runtime/core/object.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"
#include "support/expect_errors.h"

namespace {

constexpr const char* kFail = "PopupWnd/FailPopup";

class FailPausePopupTest : public test::PopupTest {
 protected:
  FailPopupHandler& Fail() { return Handler<FailPopupHandler>("FailPopup"); }
  PausePopupHandler& Pause() { return Handler<PausePopupHandler>("PausePopup"); }
  void OpenFail(int level) { Open("FailPopup", FailInfo{Level(level), 900}); }
};

TEST_F(FailPausePopupTest, TheFailPopupEncouragesByGoalType) {
  struct Case {
    // A pointer to member lets the table name the goal flag to set; null stands for a level
    // without a goal flag.
    bool Data::LevelParams::* flag;
    const char* text;
    int picture;
  };
  const Case cases[] = {
      {&Data::LevelParams::isClearUnderLayerGame, "Oh-uh.. You didn't clean all the sands.", 0},
      {&Data::LevelParams::isClearPuzzleGame, "Treasure is right ahead of you! \nJust a few more steps!", 1},
      {&Data::LevelParams::isPawsuseLevel, "Almost there! \nKeep going!", 2},
      {&Data::LevelParams::isCollectSinkerGame, "Almost there!  Only a few more accessories left.", 3},
      {&Data::LevelParams::isClearHiddenPiece, "So close! Just a few more Starfish to find!", 4},
      {nullptr, "Clear all the default!", 1},
  };
  // Each case moves on to a fresh level, because the flag set on the previous one stays set. The
  // title shows the global number minus 6, so level 11 reads "Level 5".
  int level = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.flag) Level(level)->*c.flag = true;
    OpenFail(level);
    EXPECT_EQ(Text(std::string(kFail) + "/Title"), "Level " + std::to_string(level - 6));
    EXPECT_EQ(Text(std::string(kFail) + "/Name"), c.text);
    // Exactly one of the five pictures may be visible. A level without a goal flag falls back to
    // picture 1, the one the puzzle goal uses.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Shown(std::string(kFail) + "/G" + std::to_string(i)), i == c.picture);
    Fail().OnEscape();
    For(1);
    EXPECT_EQ(Result<FAIL_RESULT>(), FAIL_RESULT::CLOSE);
    ++level;
  }
}

TEST_F(FailPausePopupTest, TheFailPopupTakesTheLifeOfTheAttempt) {
  struct Case {
    const char* name;
    int hearts;
    bool unlimited;
    int heartsAfter;
    bool playingAfter;
  };
  // An ordinary loss takes one life and ends the playing state. With no lives the count stays at 0
  // and does not go negative. Under unlimited lives nothing is taken and the playing flag stays
  // set.
  for (const Case& c : {Case{"a life held", 5, false, 4, false}, Case{"none left", 0, false, 0, false},
                        Case{"unlimited lives", 5, true, 5, true}}) {
    SCOPED_TRACE(c.name);
    SetCount("heart", c.hearts);
    SetCount("infinity_heart", 0);
    if (c.unlimited) HeartSystem::AddInfinityHeart(30);
    Economy::SetPlaying(true);
    OpenFail(12);
    EXPECT_EQ(Count("heart"), c.heartsAfter);
    EXPECT_EQ(Economy::IsPlaying(), c.playingAfter);
    Fail().OnClickLevel({});
    For(1);
    // The heart system keeps static state, so it is reset to stop one round's unlimited time from
    // reaching the next round or test.
    HeartSystem::ResetStatics();
  }
}

TEST_F(FailPausePopupTest, ReplayNeedsALifeElseTheRefillPopupOpens) {
  SetCount("heart", 1);
  // Opening takes the single life, which leaves none for the replay below.
  OpenFail(12);
  ASSERT_EQ(Count("heart"), 0);
  Fail().OnClickReplay({});
  For(1);
  EXPECT_EQ(TopPopup(), "HeartRefillPopup");
  // The refill popup lies on top and the fail popup stays open beneath it, so replay can be
  // pressed again once a life is there.
  EXPECT_EQ(closes, 0);
  SetCount("heart", 1);
  Scene::ClosePopup("HeartRefillPopup");
  For(1);
  Fail().OnClickReplay({});
  For(1);
  EXPECT_EQ(Result<FAIL_RESULT>(), FAIL_RESULT::REPLAY);
}

TEST_F(FailPausePopupTest, AWrongFailParameterTakesNothing) {
  test::ExpectErrors errors;
  Fail().OnEnterPopup(Level(3));
  EXPECT_TRUE(errors.Saw(test::AssertText("FailPopupHandler.OnEnterPopup : Param is wrong.")));
  // The test sets no hearts itself: 5 is the count it started with, so a life taken in error would
  // show as 4.
  EXPECT_EQ(Count("heart"), 5);
}

TEST_F(FailPausePopupTest, QuitFromPauseCostsALifeOnlyForALevelInProgress) {
  // Both rounds start with 3 hearts; only the playing flag decides whether quitting leaves 3 or 2.
  for (bool playing : {false, true}) {
    SCOPED_TRACE(playing);
    SetCount("heart", 3);
    Economy::SetPlaying(playing);
    PlaySceneHandler::isCallQuitUI = false;
    Open("PausePopup");
    Pause().OnClickQuit({});
    For(1);
    EXPECT_EQ(Result<PAUSE_RESULT>(), PAUSE_RESULT::QUIT);
    EXPECT_EQ(Count("heart"), playing ? 2 : 3);
    EXPECT_FALSE(Economy::IsPlaying());
    EXPECT_TRUE(PlaySceneHandler::isCallQuitUI);
  }
  // The flag is static and the quit has just set it, so it is cleared for whichever test runs
  // next.
  PlaySceneHandler::isCallQuitUI = false;
}

TEST_F(FailPausePopupTest, PauseResumesRestartsAndOpensHelpOnTop) {
  SetCount("heart", 3);
  Economy::SetPlaying(true);
  Open("PausePopup");
  Pause().OnClickHelp({});
  For(1);
  EXPECT_EQ(TopPopup(), "HowToPlayPopup");
  Scene::ClosePopup("HowToPlayPopup");
  For(1);
  EXPECT_EQ(TopPopup(), "PausePopup");
  Pause().OnEscape();
  For(1);
  EXPECT_EQ(Result<PAUSE_RESULT>(), PAUSE_RESULT::RESUME);
  Open("PausePopup");
  // Restart runs with the playing flag set, the state in which quitting would cost a life, and the
  // count must still be 3.
  Pause().OnClickRestart({});
  For(1);
  EXPECT_EQ(Result<PAUSE_RESULT>(), PAUSE_RESULT::RESTART);
  EXPECT_EQ(Count("heart"), 3) << "restart takes no life here";
}

TEST_F(FailPausePopupTest, TheSoundSwitchesFollowAndSetTheSettings) {
  // The two settings start out opposite, so a popup that mixed up its switches would fail the
  // first two checks.
  KXSoundHelper::SetEnableSFX(false);
  KXSoundHelper::SetEnableBGM(true);
  Open("PausePopup");
  auto* sfx = Find("PopupWnd/PausePopup/Sfx")->Get<rt::UiToggle>();
  auto* bgm = Find("PopupWnd/PausePopup/Bgm")->Get<rt::UiToggle>();
  EXPECT_FALSE(sfx->IsOn());
  EXPECT_TRUE(bgm->IsOn());
  sfx->SetIsOn(true);
  // Setting the toggle is not enough for this test: the handler is called with it, and that call
  // is what must carry the switch's new state into the sound settings.
  Pause().OnToggleSFX(static_cast<rt::UiItem*>(sfx));
  EXPECT_TRUE(KXSoundHelper::EnableSFX());
  bgm->SetIsOn(false);
  Pause().OnToggleBGM(static_cast<rt::UiItem*>(bgm));
  EXPECT_FALSE(KXSoundHelper::EnableBGM());
  KXSoundHelper::SetEnableSFX(false);
}

}  // namespace
