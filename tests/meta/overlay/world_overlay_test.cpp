// The world overlay over the lobby: the coin label, the lives widget, the pages, the side buttons, the
// daily bonus, the quest banner and the back key.
#include <gtest/gtest.h>

#include <string>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/quest/notification_banner.h"
#include "meta/quest/quest.h"
#include "meta/shop/store_handler.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_scroll_area.h"
#include "support/video_ads.h"

namespace lobby_test {

/// A quest that the test makes achieved through the framework's own setter.
class AnnouncedQuest : public Kestrune::Quest::Quest {
  // This goes with the RT_DESCRIBE below the class, which names the same type and its base. The
  // test adds the quest to an object as a component.
  RT_COMPONENT(AnnouncedQuest)
 public:
  // The values here are fixed fillers; only the state that the test sets on the quest matters.
  int GroupIndex() const override { return 0; }
  int Index() const override { return 0; }
  std::string Title() const override { return "Announced"; }
  std::string Description() const override { return "Announced"; }
  std::string RewardItemName() const override { return "coin"; }
  int RewardCount() const override { return 1; }
  std::string ID() const override { return "Announced"; }
  // Tracking does nothing, so the quest cannot reach a state by itself.
  void BeginTracking() override {}
  void EndTracking() override {}
};
RT_DESCRIBE(AnnouncedQuest, Kestrune::Quest::Quest) {}

namespace {

// The tests drive the overlay in three ways: through the wallet, through messages sent to its
// handler by name, and through presses on parts given by their full path. Most effects need some
// frames, so For() or Step() usually stands between an action and its check.
class OverlayTest : public LobbyTest {
 protected:
  // The difference goes through Gain or Use, as in play, instead of being written into the
  // wallet's count. An equal count changes nothing.
  static void SetCoins(int count) {
    // The count is read once, so after a gain the second test still compares with the old value
    // and does not spend.
    const int now = Kestrune::Wallet::GetItemCount("coin");
    if (count > now) Kestrune::Wallet::Gain("coin", count - now);
    if (count < now) Kestrune::Wallet::Use("coin", now - count);
  }
  static std::string Coins() { return Overlay().coinCount.Get()->Text(); }
};

// This needs no lobby, because PageOf is a static mapping. Page 0 is the shop, 1 the main page and
// 2 the quests; "MoreOffer" shares the shop's page, and an unknown name falls back to the main
// page.
TEST(WorldOverlayPages, EveryTabNameHasItsPage) {
  EXPECT_EQ(WorldOverlayHandler::PageOf("BtnShop"), 0);
  EXPECT_EQ(WorldOverlayHandler::PageOf("MoreOffer"), 0);
  EXPECT_EQ(WorldOverlayHandler::PageOf("BtnMain"), 1);
  EXPECT_EQ(WorldOverlayHandler::PageOf("BtnDailyQuest"), 2);
  EXPECT_EQ(WorldOverlayHandler::PageOf(""), 1);
  EXPECT_EQ(WorldOverlayHandler::PageOf("Anything"), 1);
}

TEST_F(OverlayTest, EntryShowsTheCoinsAndTakesTheLastClearedLevel) {
  // Gaining the difference brings the count to exactly 1,234, provided the wallet starts below
  // that.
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
  // The label stays behind the wallet here; the 100 coins appear only with the next update.
  EXPECT_EQ(Coins(), before) << "no popup open";

  Scene::ShowPopup("QuitPopup");
  For(0.5);
  // Under this popup the label follows at once, and it shows the whole wallet, including the 100
  // coins gained before.
  Kestrune::Wallet::Gain("coin", 5);
  EXPECT_EQ(Coins(), rt::formats::FormatGrouped(Kestrune::Wallet::GetItemCount("coin")));
  Scene::ClosePopup("QuitPopup");
  For(0.5);

  // With the popup closed the label stops following again, so the message has to ask for the new
  // total. The label then gets 0.7 seconds to reach it.
  Kestrune::Wallet::Gain("coin", 10);
  Scene::SendMessage<WorldOverlayHandler>("SetCurrentCoin");
  For(0.7);
  EXPECT_EQ(Coins(), rt::formats::FormatGrouped(Kestrune::Wallet::GetItemCount("coin")));
}

TEST_F(OverlayTest, EachTabShowsItsPageAloneAndLightsItsTabAFrameLater) {
  Enter();
  auto shown = [](const char* path) {
    rt::Object* o = Overlay().Obj().Find(path);
    return o && o->ActiveSelf();
  };
  EXPECT_TRUE(shown("BottomSlideButton/BtnMain/On"));
  // No frame is run between a message and its checks, so the page and the tab lights must both
  // have changed by the time the message returns.
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string("BtnShop"));
  EXPECT_TRUE(shown("ShopPage"));
  EXPECT_FALSE(shown("MainPage"));
  EXPECT_TRUE(shown("BottomSlideButton/BtnShop/On"));
  EXPECT_FALSE(shown("BottomSlideButton/BtnMain/On"));
  EXPECT_TRUE(shown("BottomSlideButton/BtnMain/Off"));

  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string(""));
  EXPECT_TRUE(shown("MainPage"));
  EXPECT_FALSE(shown("ShopPage"));
  EXPECT_EQ(Overlay().CurrentPage(), 1);
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string("BtnDailyQuest"));
  EXPECT_EQ(Overlay().CurrentPage(), 2);
  EXPECT_TRUE(shown("QuestPage"));
  EXPECT_FALSE(shown("MainPage"));
  EXPECT_TRUE(shown("BottomSlideButton/BtnDailyQuest/On"));
}

TEST_F(OverlayTest, MoreOffersShowTheShopAtItsLivesOffers) {
  Enter();
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string("MoreOffer"));
  // A frame is run before the section and the list's position are read.
  Step();
  rt::Object& overlay = Overlay().Obj();
  EXPECT_EQ(Overlay().CurrentPage(), 0);
  EXPECT_TRUE(overlay.Find("ShopPage/Sections/Lives/on")->ActiveSelf());
  EXPECT_FALSE(overlay.Find("ShopPage/Sections/Bundles/on")->ActiveSelf());
  auto* shop = overlay.Find("ShopPage")->Get<StoreHandler>();
  auto* list = overlay.Find("ShopPage/List")->Get<rt::UiScrollArea>();
  // The expected position is asked from the shop itself, so a changed layout does not break the
  // test.
  EXPECT_FLOAT_EQ(list->Position().y, shop->SectionValue(StoreHandler::Section::Lives));

  // Entering the shop from its tab starts at the bundles.
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string("BtnMain"));
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string("BtnShop"));
  Step();
  EXPECT_TRUE(overlay.Find("ShopPage/Sections/Bundles/on")->ActiveSelf());
  EXPECT_FLOAT_EQ(list->Position().y, 0);
}

TEST_F(OverlayTest, TheLivesWidgetOpensTheRefill) {
  Enter();
  // One life is spent before the plus is pressed; the test of the plate further down leaves the
  // lives untouched.
  Kestrune::Wallet::Use("heart", 1);
  For(1.2);
  Press("UIOverlay/WorldOverlay/TopBar/Lives/Plus");
  EXPECT_EQ(TopPopup(), "HeartRefillPopup");
}

// The lobby had no way to the settings, the game services or the last level: the overlay's handlers
// were there with no buttons for them.
TEST_F(OverlayTest, TheSideButtonsOpenTheSettingsAndTheGameServicesAndFindTheLastLevel) {
  Enter();
  for (const auto& [button, popup] :
       {std::pair{"Setting", "SettingPopup"}, {"GameService", "GameServicePopup"}}) {
    SCOPED_TRACE(button);
    Press(std::string("UIOverlay/WorldOverlay/MainPage/Buttons/") + button);
    For(0.5);
    EXPECT_EQ(TopPopup(), popup);
    Scene::ClosePopup(popup);
    // The popup has to be gone before the next button is pressed, or it would still lie over the
    // lobby.
    For(1);
  }
  // The map's answer shows once its theme items are built: the window of themes round the last level.
  AddThemeRoots(2);  // the lobby's one theme and the end piece
  Lobby().MakeThemeItems();
  // The list must be empty before the press, otherwise finding it filled afterwards would prove
  // nothing.
  ASSERT_TRUE(Lobby().ViewThemeIndexs().empty());
  Press("UIOverlay/WorldOverlay/MainPage/Buttons/LastLevel");
  For(0.5);
  EXPECT_FALSE(Lobby().ViewThemeIndexs().empty()) << "the lobby went back to the last level";
  EXPECT_EQ(TopPopup(), "");
}

// The lives plate and the refill popup's more-offers button had no presses bound.
TEST_F(OverlayTest, TheLivesPlateOpensTheRefillWhoseMoreOffersTurnToTheShopsLivesOffers) {
  Enter();
  Press("UIOverlay/WorldOverlay/TopBar/Lives/Plate");
  ASSERT_EQ(TopPopup(), "HeartRefillPopup");
  For(0.5);
  // Popups hang under their own root, not under the overlay. This one press both closes the refill
  // and turns the page behind it.
  Press("PopupWnd/HeartRefillPopup/Body/MoreOffer");
  For(0.5);
  EXPECT_EQ(TopPopup(), "");
  EXPECT_EQ(Overlay().CurrentPage(), 0);
  EXPECT_TRUE(Overlay().Obj().Find("ShopPage/Sections/Lives/on")->ActiveSelf());
}

TEST_F(OverlayTest, TheDailyBonusShowsAVideoAndTheReviveCostsFifteenCoinsOrLeadsToTheStore) {
  test::VideoAds videos;
  videos.SetReady(true);
  // The flag is static, so it is cleared before the test relies on it and again at the end.
  WorldOverlayHandler::isDoubleReward = false;
  Enter();
  Press("UIOverlay/WorldOverlay/MainPage/DailyBonus/Video");
  ASSERT_EQ(videos.Shown(), 1);
  // Finishing with true reports the video as watched, and only then is the reward doubled.
  videos.Finish(true);
  For(0.1);
  EXPECT_TRUE(WorldOverlayHandler::isDoubleReward);

  // One coin short of the price of 15: the store opens and nothing is taken.
  SetCoins(14);
  Press("UIOverlay/WorldOverlay/MainPage/DailyBonus/Revive");
  EXPECT_EQ(TopPopup(), "StorePopup");
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), 14);
  For(0.5);
  Scene::ClosePopup("StorePopup");
  For(1);
  // 20 less 15 leaves 5, and today's local date is stored as the day of the bonus.
  SetCoins(20);
  Press("UIOverlay/WorldOverlay/MainPage/DailyBonus/Revive");
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), 5);
  EXPECT_EQ(rt::Prefs::Get().GetString("dailyBonusDate"),
            rt::formats::FormatDate(rt::Clocks::LocalNow().Wall(), rt::formats::DateFormat::SlashedDate));
  WorldOverlayHandler::isDoubleReward = false;
}

// No scene held a banner, so achieved quests were announced to nobody.
TEST_F(OverlayTest, AnAchievedQuestSlidesTheLobbysBannerIntoViewAndBack) {
  Enter();
  rt::Object* banner = Overlay().Obj().Find("QuestBanner/Banner");
  ASSERT_NE(banner, nullptr);
  rt::Object* holder = rt::Object::Create("Announced");
  // Setting the state is all it takes to announce the quest; the banner is not called directly.
  holder->Add<AnnouncedQuest>()->SetState(Kestrune::Quest::STATE::ACHIEVED);
  // The waits are built from the banner's own times plus a tenth of a second, so they stay right
  // when those times change.
  For(NotificationBanner::kSlideSeconds + 0.1);
  EXPECT_NEAR(banner->LocalPosition().y, NotificationBanner::kShownY, 1e-3);
  For(NotificationBanner::kStaySeconds + NotificationBanner::kSlideSeconds + 0.1);
  // Height 0 is where the banner rests out of view.
  EXPECT_NEAR(banner->LocalPosition().y, 0.0f, 1e-3);
  // The test made this object itself, so it also removes the quest with it.
  rt::Object::Destroy(holder);
}

TEST_F(OverlayTest, TheBackKeyQueuesTheQuestion) {
  Enter();
  Scene::SendMessage<WorldOverlayHandler>("OnEscape");
  // The question is queued rather than opened inside the call, so it needs some frames to appear.
  For(0.5);
  EXPECT_EQ(TopPopup(), "QuitPopup");
}

}  // namespace
}  // namespace lobby_test
