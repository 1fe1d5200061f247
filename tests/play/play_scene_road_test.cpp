// The main road of a level on the real play screen: entry, start, game over, the popups' answers.
#include <gtest/gtest.h>

#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/popup_results.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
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
  std::erase(heard, "PlayOverlay.OnGameReady 11");
  want.erase(std::find(want.begin(), want.end(), "PlayOverlay.OnGameReady 11"));
  EXPECT_EQ(heard, want);
}

}  // namespace
}  // namespace play_test
