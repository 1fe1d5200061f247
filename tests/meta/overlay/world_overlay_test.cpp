// The world overlay over the lobby: the coin label, the lives widget, the pages and the back key.
#include <gtest/gtest.h>

#include <string>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/overlay/world_overlay_handler.h"
#include "runtime/core/object.h"
#include "runtime/services/formats.h"
#include "runtime/text/label.h"

namespace lobby_test {
namespace {

class OverlayTest : public LobbyTest {
 protected:
  static std::string Coins() { return Overlay().coinCount.Get()->Text(); }
};

TEST(WorldOverlayPages, EveryTabNameHasItsPage) {
  EXPECT_EQ(WorldOverlayHandler::PageOf("BtnShop"), 0);
  EXPECT_EQ(WorldOverlayHandler::PageOf("MoreOffer"), 0);
  EXPECT_EQ(WorldOverlayHandler::PageOf("BtnMain"), 1);
  EXPECT_EQ(WorldOverlayHandler::PageOf("BtnDailyQuest"), 2);
  EXPECT_EQ(WorldOverlayHandler::PageOf(""), 1);
  EXPECT_EQ(WorldOverlayHandler::PageOf("Anything"), 1);
}

TEST_F(OverlayTest, EntryShowsTheCoinsAndTakesTheLastClearedLevel) {
  Kestrune::Wallet::Gain("coin", 1234 - Kestrune::Wallet::GetItemCount("coin"));
  Economy::GameRecord()->CurrentClearLevel = 7;
  Enter();
  EXPECT_EQ(Coins(), "1,234");
  EXPECT_EQ(DirectorStatics::currentPlayedLevelIndex, 7);
  EXPECT_TRUE(Shown("PlayButton")) << "the main page is shown";
}

TEST_F(OverlayTest, TheCoinLabelFollowsTheWalletOnlyUnderAPopupThatDoesNotCountItself) {
  Enter();
  const std::string before = Coins();
  Kestrune::Wallet::Gain("coin", 100);
  EXPECT_EQ(Coins(), before) << "no popup open";

  Scene::ShowPopup("QuitPopup");
  For(0.5);
  Kestrune::Wallet::Gain("coin", 5);
  EXPECT_EQ(Coins(), rt::formats::FormatGrouped(Kestrune::Wallet::GetItemCount("coin")));
  Scene::ClosePopup("QuitPopup");
  For(0.5);

  Kestrune::Wallet::Gain("coin", 10);
  Scene::SendMessage<WorldOverlayHandler>("SetCurrentCoin");
  For(0.7);
  EXPECT_EQ(Coins(), rt::formats::FormatGrouped(Kestrune::Wallet::GetItemCount("coin")));
}

TEST_F(OverlayTest, TheQuestTabShowsTheQuestPageAndEveryOtherTabTheMainPageUntilTheShopExists) {
  Enter();
  for (const char* tab : {"BtnShop", "BtnDailyQuest", "MoreOffer", "BtnMain"}) {
    Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string(tab));
    const bool quests = std::string(tab) == "BtnDailyQuest";
    EXPECT_EQ(Shown("PlayButton"), !quests) << tab;
    EXPECT_EQ(Overlay().Obj().Find("QuestPage")->ActiveInHierarchy(), quests) << tab;
  }
}

TEST_F(OverlayTest, TheLivesWidgetOpensTheRefill) {
  Enter();
  Kestrune::Wallet::Use("heart", 1);
  For(1.2);
  Press("UIOverlay/WorldOverlay/TopBar/Lives/Plus");
  EXPECT_EQ(TopPopup(), "HeartRefillPopup");
}

TEST_F(OverlayTest, TheBackKeyQueuesTheQuestion) {
  Enter();
  Scene::SendMessage<WorldOverlayHandler>("OnEscape");
  For(0.5);
  EXPECT_EQ(TopPopup(), "QuitPopup");
}

}  // namespace
}  // namespace lobby_test
