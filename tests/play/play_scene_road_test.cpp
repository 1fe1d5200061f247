// The main road of a level on the real play screen: entry, start, game over, the popups' answers.
#include <gtest/gtest.h>

#include <set>

#include "app/scene/scene.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/popup_results.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "play/level_result_info.h"
#include "play/play_scene_handler.h"
#include "play/support/play_scene_fixture.h"

namespace play_test {
namespace {

using PlayScene = PlaySceneTest;

TEST_F(PlayScene, EntryOpensTheRibbonAndItsCloseStartsPlay) {
  Enter(Global(12));
  EXPECT_EQ(TopPopup(), "RibbonPopup");
  EXPECT_EQ(std::any_cast<Data::Level*>(PopupParam("RibbonPopup")), &Global(12));
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PENDING);
  PassRibbon();
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  EXPECT_TRUE(PlaySceneHandler::isProgressLevel);
  std::vector<std::string> want{"PlayOverlay.OnEnterUIOveray", "RibbonPopup.OnEnterPopup",
                                "PlayOverlay.OnTopMissionUI true", "PlayOverlay.OnGameReady 11",
                                "PlayOverlay.ArrangeItemButtons"};
  std::vector<std::string> heard = Journal();
  // The ready message is taken out of both lists, so the comparison fixes the order of the other
  // four entries and says nothing about when the ready message came.
  std::erase(heard, "PlayOverlay.OnGameReady 11");
  want.erase(std::find(want.begin(), want.end(), "PlayOverlay.OnGameReady 11"));
  EXPECT_EQ(heard, want);
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

// One level number and the boosters that must be unlocked once that level has started.
struct UnlockCase {
  int global;
  bool hammer, brush, lollipop;
};

class PlaySceneUnlocks : public PlaySceneTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(PlaySceneUnlocks, StartUnlocksTheInPlayBoostersByLevel) {
  const UnlockCase& c = GetParam();
  Enter(Global(c.global));
  PassRibbon();
  const Data::GameDataRecord& record = *Economy::GameRecord();
  EXPECT_EQ(record.HammerUnlocked, c.hammer);
  EXPECT_EQ(record.HoneyBrushUnlocked, c.brush);
  EXPECT_EQ(record.ChangeLollipopUnlocked, c.lollipop);
}

// The values bracket each step: 19 and 20 the hammer's, 20 and 24 the brush's, 24 and 28 the
// lollipop's. Each later case also shows that the earlier boosters stay unlocked.
INSTANTIATE_TEST_SUITE_P(Levels, PlaySceneUnlocks,
                         testing::Values(UnlockCase{19, false, false, false},
                                         UnlockCase{20, true, false, false},
                                         UnlockCase{24, true, true, false},
                                         UnlockCase{28, true, true, true}));

TEST_F(PlayScene, TutorialLevelsPlaySeedZeroAndOthersUseEverySeedOnceBeforeARepeat) {
  Enter(Global(12));
  // Positions 0, 2, 3 and 5 of the first theme are the scripted ones.
  for (int global : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(global);
    Handler().ReadyGame(&Global(global));
    // A position is the global number less one: 1, 3, 4 and 6 stand at 0, 2, 3 and 5 and are
    // scripted, while 2 and 5 stand at 1 and 4 and are not.
    bool scripted = global != 2 && global != 5;
    EXPECT_EQ(Handler().IsTutorialLevel(), scripted);
    if (scripted) EXPECT_EQ(GM().Seed, 0);
  }
  // Thirty draws from 100 seeds would repeat one four times in five without the rule.
  std::set<int> seeds;
  constexpr int kAttempts = 30;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Handler().ReadyGame(&Global(12));
    seeds.insert(GM().Seed);
    EXPECT_GE(GM().Seed, 0);
    EXPECT_LT(GM().Seed, 100);
  }
  // The set drops duplicates, so it reaches 30 only if all thirty draws differ.
  EXPECT_EQ(seeds.size(), static_cast<size_t>(kAttempts)) << "no seed twice";
}

TEST_F(PlayScene, ARelayGameReadyIsPassedToTheOverlay) {
  Enter(Global(12));
  PassRibbon();
  // Entry and start have filled the journal already; emptying it leaves just what the relay
  // causes. The relay passes no level, so the 11 comes from the screen's own current level, global
  // 12.
  Journal().clear();
  QRVRelay::FireOnGameReady();
  EXPECT_EQ(Journal(), std::vector<std::string>{"PlayOverlay.OnGameReady 11"});
}

TEST_F(PlayScene, LeavingTheSceneLeavesTheRelayAndTheRulesHooks) {
  Enter(Global(12));
  PassRibbon();
  EXPECT_TRUE(MatchHooks::Instance().topEmptyCount);
  EXPECT_TRUE(MatchHooks::Instance().nextTutorialStage);
  // The handler is told to leave directly, with no change of scene, so the popup window is still
  // loaded and a subscription left behind could still open a popup.
  Handler().OnLeaveScene();
  EXPECT_FALSE(MatchHooks::Instance().topEmptyCount);
  EXPECT_FALSE(MatchHooks::Instance().nextTutorialStage);
  QRVRelay::FireOnGameOver(true, 3, 100);
  For(0.5);
  EXPECT_EQ(TopPopup(), "") << "a game over after leaving opens nothing";
}

}  // namespace
}  // namespace play_test
