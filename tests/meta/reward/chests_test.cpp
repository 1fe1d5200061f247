// The level box, the star clam and the reward popup: what they draw, show, pay and save.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/reward_item.h"
#include "economy/wallet.h"
#include "meta/reward/all3star_popup_handler.h"
#include "meta/reward/chest_rewards.h"
#include "meta/reward/level_box_popup_handler.h"
#include "meta/reward/reward_all3star_popup_handler.h"
#include "meta/reward/star_box_popup_handler.h"
#include "meta/reward/support/reward_lobby.h"
#include "runtime/core/object.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

#include <glm/vec3.hpp>

namespace reward_test {
namespace {

using Reward::ChestRewards;
using Reward::Item;

// Draws count from 1, and a row wins as soon as the running weight is at least the draw. Draw 50
// therefore still gives 30 minutes of lives, while 51 passes on to the 60 minute row. The weights
// add up to 100, so 101 runs off the end and yields nothing.
TEST(ChestRewards, ADrawWalksTheFreeRowsUntilTheRunningWeightReachesIt) {
  const auto& table = ChestRewards::chests();
  EXPECT_EQ(ChestRewards::Pick(table, {}, 1), (Item{"infinity_heart", 30}));
  EXPECT_EQ(ChestRewards::Pick(table, {}, 50), (Item{"infinity_heart", 30}));
  EXPECT_EQ(ChestRewards::Pick(table, {}, 51), (Item{"infinity_heart", 60}));
  EXPECT_EQ(ChestRewards::Pick(table, {}, 100), (Item{"change_lollipop", 1}));
  EXPECT_FALSE(ChestRewards::Pick(table, {}, 101).has_value());
  // With unlimited lives drawn, its three rows are out and the boosters share 35.
  const std::vector<Item> taken = {{"coin", 5}, {"infinity_heart", 60}};
  // Rows are ruled out by item name, not by count: the 60 minute prize in taken also removes the
  // 30 minute row. That takes 65 of the 100 away, so the draws now run from 1 to 35 and extra_move
  // comes first.
  EXPECT_EQ(ChestRewards::Pick(table, taken, 1), (Item{"extra_move", 1}));
  EXPECT_EQ(ChestRewards::Pick(table, taken, 35), (Item{"change_lollipop", 1}));
  EXPECT_FALSE(ChestRewards::Pick(table, taken, 36).has_value());
}

// Fills many chests at level indices around the points where boosters come in. Index 11 allows
// none and 12 allows extra_move, which pins that step exactly; 26 and 31 check that the later ones
// have joined.
TEST(ChestRewards, BoostersTheLevelHasNotReachedBecomeALife) {
  struct Case {
    int index;
    std::set<std::string> allowed;
  };
  const std::vector<Case> cases = {
      {11, {}},
      {12, {"extra_move"}},
      {26, {"extra_move", "hammer", "honey_brush", "change_lollipop", "bomb_lollipop"}},
      {31, {"extra_move", "hammer", "honey_brush", "change_lollipop", "bomb_lollipop", "rainbow"}},
  };
  const std::set<std::string> boosters = {"extra_move",      "hammer",        "honey_brush",
                                          "change_lollipop", "bomb_lollipop", "rainbow"};
  // A fixed seed makes the random chests the same on each run, so a failure can be repeated.
  rt::Random::SeedAll(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    std::set<std::string> seen;
    // One chest can miss an allowed booster by chance. Collecting the names over 300 chests makes
    // it very unlikely that one never turns up.
    for (int n = 0; n < 300; ++n) {
      const std::vector<Item> chest = ChestRewards::Fill(8, c.index);
      // This has to be fatal, because the next line reads the first item.
      ASSERT_EQ(chest.size(), 8u);
      EXPECT_EQ(chest[0].itemName, "coin");
      std::set<std::string> ids;
      for (size_t i = 1; i < chest.size(); ++i) {
        // Several boosters in one chest can each be turned into a life, so "heart" may repeat. The
        // other names must be unique within the chest.
        if (chest[i].itemName == "heart") continue;
        EXPECT_TRUE(ids.insert(chest[i].itemName).second) << "two " << chest[i].itemName;
        if (boosters.count(chest[i].itemName)) seen.insert(chest[i].itemName);
      }
    }
    // Comparing whole sets catches both errors: a booster given too early and one that is never
    // given.
    EXPECT_EQ(seen, c.allowed);
  }
}

// Times are in minutes. Under an hour the hour part reads "00"; from 60 on it is the plain hour
// number, so 90 becomes "1:30".
TEST(ChestRewards, UnlimitedLivesShowTheirTimeAndEveryPrizeItsSprite) {
  EXPECT_EQ(ChestRewards::TimeText(30), "00:30");
  EXPECT_EQ(ChestRewards::TimeText(60), "1:00");
  EXPECT_EQ(ChestRewards::TimeText(120), "2:00");
  EXPECT_EQ(ChestRewards::TimeText(90), "1:30");
  EXPECT_EQ(ChestRewards::itemSpriteName("coin"), "store_coin1");
  EXPECT_EQ(ChestRewards::itemSpriteName("honey_brush"), "item_cross");
}

class ChestsTest : public RewardLobbyTest {
 protected:
  void SetUp() override {
    RewardLobbyTest::SetUp();
    Enter();
  }
  // Reads the prizes in slot order and leaves out slots whose icon is hidden. A slot with a
  // visible Time label gives that text, otherwise its count, so ten coins read "x10" and half an
  // hour of lives "00:30". The popup has to exist, because Visible looks it up and throws when it
  // is not found.
  static std::vector<std::string> Slots(const std::string& popup) {
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
      const std::string slot = "Open/Slots/Slot" + std::to_string(i);
      if (!Visible(popup, slot + "/Icon")) continue;
      shown.push_back(Visible(popup, slot + "/Time") ? Label(popup, slot + "/Time")
                                                     : Label(popup, slot + "/Count"));
    }
    return shown;
  }
};

TEST_F(ChestsTest, AClosedBoxSaysWhatItNeeds) {
  // A parameter above zero keeps the box closed and becomes the number in its message. The tests
  // below pass 0 to get an open one.
  Open("LevelBoxPopup", 30);
  EXPECT_TRUE(Visible("LevelBoxPopup", "Need"));
  EXPECT_FALSE(Visible("LevelBoxPopup", "Open"));
  EXPECT_EQ(Label("LevelBoxPopup", "Need/Message"), "Reach Level 30 to open!");
  Scene::ClosePopup("LevelBoxPopup");
  // Gives the closing popup a second of frames before the next one is opened.
  For(1);
  Open("StarBoxPopup", 7);
  EXPECT_EQ(Label("StarBoxPopup", "Need/Message"), "Earn 7 stars to open the Star clam!");
}

// The first star clam once filled every slot from its two prizes; now it shows two and hides the rest.
TEST_F(ChestsTest, TheFirstStarClamGivesTenCoinsAndHalfAnHourInTwoSlotsAndSavesThem) {
  // The counts are taken before opening because the clam pays as it opens: the checks below pass
  // before any button is pressed.
  const int coins = Kestrune::Wallet::GetItemCount("coin");
  const int hearts = Kestrune::Wallet::GetItemCount("infinity_heart");
  Open("StarBoxPopup", 0);
  EXPECT_EQ(Slots("StarBoxPopup"), (std::vector<std::string>{"x10", "00:30"}));
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), coins + 10);
  // The wallet count alone would not show a save, so the stored inventory is read too.
  EXPECT_EQ(StoredCount("coin"), coins + 10) << "saved with the stars spent";
  EXPECT_EQ(StoredCount("infinity_heart"), hearts + 30);
  EXPECT_TRUE(Economy::GameRecord()->isFirstLevelChestOpen);
  // The two stand centred under the popup, a slot's pitch apart.
  auto slotX = [](int i) {
    // The popup is looked up on each call, so the same lambda serves the second clam further down.
    return Popup("StarBoxPopup")->Find("Body/Open/Slots/Slot" + std::to_string(i))->LocalPosition().x;
  };
  // Two centred slots a pitch p apart stand at -p/2 and p/2, which is why their positions must add
  // up to zero.
  const float pitch = slotX(1) - slotX(0);
  EXPECT_GT(pitch, 0.5f);
  EXPECT_NEAR(slotX(0) + slotX(1), 0.0f, 1e-4f);
  Handler<StarBoxPopupHandler>("StarBoxPopup").OnClickOK();
  For(1);

  DirectorStatics::currentPlayedLevelIndex = 40;
  Open("StarBoxPopup", 0);
  EXPECT_EQ(Slots("StarBoxPopup").size(), 4u) << "the second one is drawn";
  EXPECT_EQ(Handler<StarBoxPopupHandler>("StarBoxPopup").currentItems.size(), 4u);
  // With four slots the outer pair, 0 and 3, has to mirror around the centre. The pitch must equal
  // the one measured with two slots, so filling the row moves the slots without changing their
  // spacing.
  EXPECT_NEAR(slotX(0) + slotX(3), 0.0f, 1e-4f) << "a full row stands as designed";
  EXPECT_NEAR(slotX(1) - slotX(0), pitch, 1e-4f);
}

TEST_F(ChestsTest, ALevelBoxHoldsACoinPrizeAndThreeDifferentItemsAllSavedAtOnce) {
  DirectorStatics::currentPlayedLevelIndex = 40;
  Open("LevelBoxPopup", 0);
  // This refers to the handler's own list and is read while the popup is still open.
  const std::vector<Item>& items = Handler<LevelBoxPopupHandler>("LevelBoxPopup").currentItems;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].itemName, "coin");
  std::set<std::string> ids;
  for (const Item& item : items) {
    ids.insert(item.itemName);
    // Stored and live counts are compared for each item, so a save made before the last prize was
    // added would show up here.
    EXPECT_EQ(StoredCount(item.itemName), Kestrune::Wallet::GetItemCount(item.itemName)) << item.itemName;
  }
  // The set drops repeated names, so four entries mean the coin prize and three others that all
  // differ.
  EXPECT_EQ(ids.size(), 4u);
}

// The fixture's clock starts on 28 December 2026 at 20:00, so the next midnight is "12/29/2026
// 00:00:00". A stored moment still ahead of the clock keeps the question back, and a rated game is
// not asked at all. The star clam also needs level index 30.
TEST_F(ChestsTest, AClosedChestAsksWhetherThePlayerHasFunOncePerDayUnlessRated) {
  struct Case {
    const char* what;
    const char* popup;
    int index;
    bool rated;
    std::string stored;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"level box, never asked", "LevelBoxPopup", 3, false, "", true},
      {"level box, unreadable moment", "LevelBoxPopup", 3, false, "tomorrow", true},
      {"level box, asked today", "LevelBoxPopup", 3, false, "12/29/2026 00:00:00", false},
      {"level box, rated", "LevelBoxPopup", 3, true, "", false},
      {"star clam below index 30", "StarBoxPopup", 29, false, "", false},
      {"star clam from index 30", "StarBoxPopup", 30, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The level, the rating and the stored moment are set anew for each case, because a case that
    // asks leaves the next midnight in the store and would silence the ones after it.
    DirectorStatics::currentPlayedLevelIndex = c.index;
    Economy::GameRecord()->Rated = c.rated;
    rt::Prefs::Get().SetString("SEEN_HAVINGFUN_TIME", c.stored);
    Open(c.popup, 5);
    // The two handlers are left through different methods, even though both boxes are closed ones
    // here.
    if (std::string(c.popup) == "LevelBoxPopup")
      Handler<LevelBoxPopupHandler>(c.popup).OnClickClose();
    else
      Handler<StarBoxPopupHandler>(c.popup).OnClickClaim();
    For(1.2);
    EXPECT_EQ(TopPopup(), c.asks ? "HavingFunPopup" : "");
    if (c.asks) {
      EXPECT_EQ(rt::Prefs::Get().GetString("SEEN_HAVINGFUN_TIME"), "12/29/2026 00:00:00")
          << "the next midnight";
      // The question must be gone before the next case, since a case that does not ask expects no
      // popup on top.
      Scene::Escape();
      For(1);
    }
  }
}

// The popup pays on opening, so the hammers are in the store before OK is tapped. The second tap
// comes while the popup may still be closing and must add nothing.
TEST_F(ChestsTest, TheRewardPopupPaysItsBoosterOnceAndSavesIt) {
  const int hammers = Kestrune::Wallet::GetItemCount("hammer");
  Open("RewardPopup", RewardItem{REWARD_ITEM_TYPE::HAMMER, 2, "Free Booster", "", "RewardAds"});
  EXPECT_EQ(Label("RewardPopup", "Title/Label"), "Free Booster");
  EXPECT_EQ(Label("RewardPopup", "Name"), "Hammer");
  EXPECT_EQ(Label("RewardPopup", "Count"), "x 2");
  EXPECT_EQ(StoredCount("hammer"), hammers + 2);
  Tap("RewardPopup", "OK");
  Tap("RewardPopup", "OK");
  For(1);
  EXPECT_FALSE(Scene::IsPopupOpen("RewardPopup"));
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("hammer"), hammers + 2);

  Open("RewardPopup", RewardItem{REWARD_ITEM_TYPE::EXTRA_MOVE, 0, "Gift", "", ""});
  // A count of zero is shown bare, without the "x " that stands before 2.
  EXPECT_EQ(Label("RewardPopup", "Count"), "0");
  Scene::Escape();
  For(1);

  const int coins = Kestrune::Wallet::GetItemCount("coin");
  {
    // The expected error is confined to this block; the checks after it run without the guard.
    test::ExpectErrors errors;
    Open("RewardPopup", RewardItem{REWARD_ITEM_TYPE::COIN, 50, "Coins", "", "earn"});
    EXPECT_TRUE(errors.Saw("RewardPopup_rewardItemName_is_null"));
  }
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), coins) << "coins are not the popup's";
  EXPECT_FALSE(Visible("RewardPopup", "Prize/Icon"));
}

}  // namespace
}  // namespace reward_test

namespace reward_test {
namespace {

class ThemeBoxTest : public RewardLobbyTest {
 protected:
  void SetUp() override {
    RewardLobbyTest::SetUp();
    // A first episode of 30 levels, all won with three stars: the half box is full.
    ClearUpTo(31, 3);
    Enter();
  }
  // Box index 0 is the half box and 1 the full one. The values travel in std::any, which hands a
  // value back only as the exact type put in, so the index has to stay an int.
  static std::map<std::string, std::any> Param(int starBoxIndex) {
    return {{"themeIndex", 0}, {"starBoxIndex", starBoxIndex}, {"starBoxPos", glm::vec3(0)}};
  }
};

TEST_F(ThemeBoxTest, TheHalfBoxGivesItsTwoRewardsOneClaimAtATimeAndEachOnce) {
  const int coins = Kestrune::Wallet::GetItemCount("coin");
  const int bombs = Kestrune::Wallet::GetItemCount("bomb_lollipop");
  Open("All3StarPopup", Param(0));
  // 30 levels with three stars each make 90, just what the half box needs.
  EXPECT_EQ(Label("All3StarPopup", "Bar/Count"), "90/90");
  EXPECT_FALSE(Visible("All3StarPopup", "Open/Cover"));
  auto& box = Handler<All3StarPopupHandler>("All3StarPopup");
  box.OnClickOpen();
  // A repeated press straight after the first must not pay the 35 coins again.
  box.OnClickOpen();
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), coins + 35);
  EXPECT_EQ(StoredCount("coin"), coins + 35);
  For(1);
  // The first claim brings the second reward, one bomb_lollipop, which is saved at once.
  box.OnClickClaim();
  EXPECT_EQ(StoredCount("bomb_lollipop"), bombs + 1);
  For(1);
  // With both rewards given, a further claim only closes the popup. The extra call checks that
  // pressing during the close pays nothing.
  box.OnClickClaim();
  box.OnClickClaim();
  For(1);
  EXPECT_FALSE(Scene::IsPopupOpen("All3StarPopup"));
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), coins + 35);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("bomb_lollipop"), bombs + 1);
  EXPECT_TRUE(DataContainer<Data::Root>::Data()->ThemeAt(0)->record().GainedRewardHalfStarCount);
}

TEST_F(ThemeBoxTest, AShortBoxIsCoveredAndTheFullRewardPaysOnce) {
  // The full box counts to 180, so the 90 stars won fill half of it and the cover stays on.
  Open("All3StarPopup", Param(1));
  EXPECT_EQ(Label("All3StarPopup", "Bar/Count"), "90/180");
  EXPECT_TRUE(Visible("All3StarPopup", "Open/Cover"));
  Scene::Escape();
  For(1);

  const int coins = Kestrune::Wallet::GetItemCount("coin");
  // The reward popup is opened directly, not through the box. It pays its 55 coins on the theme's
  // 90 of 180 stars, so the star count is not checked here.
  Open("RewardAll3StarPopup", std::map<std::string, std::any>{{"themeIndex", 0}, {"starBoxIndex", 1}});
  auto& reward = Handler<RewardAll3StarPopupHandler>("RewardAll3StarPopup");
  reward.OnClickOK();
  reward.OnClickOK();
  For(1);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), coins + 55);
  EXPECT_EQ(StoredCount("coin"), coins + 55);
  // The full reward has its own flag in the theme's record, apart from the half box's.
  EXPECT_TRUE(DataContainer<Data::Root>::Data()->ThemeAt(0)->record().GainedRewardFullStarCount);
}

}  // namespace
}  // namespace reward_test
