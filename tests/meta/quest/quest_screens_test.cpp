// The quest page in the real lobby: its rows and their three looks, the claim, the quest chest and its
// popup, the announcement popup, and stored values that cannot be right.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sprites/spr_progress.h"
#include "data/records.h"
#include "economy/wallet.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/quest/daily_quest.h"
#include "meta/quest/daily_quest_kinds.h"
#include "meta/quest/daily_quest_manager.h"
#include "meta/quest/daily_quest_popup_handler.h"
#include "meta/quest/quest_boss.h"
#include "meta/quest/quest_boss_reward_popup.h"
#include "meta/quest/quest_item.h"
#include "meta/quest/support/quest_fixture.h"
#include "meta/quest/weekend_quest_item.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"

namespace quest_test {
namespace {

using Kestrune::Wallet;
using Kestrune::Quest::STATE;

/// Long enough for a popup's show or hide.
constexpr double kShow = 1.2;

// Drives the page as a player would, through the lobby, its slide and taps, and reads results from
// the object tree, the wallet and the preferences.
class QuestPage : public QuestTest {
 protected:
  /// Draws the day at `level` and sets the counters of the tiers in `met` to their goals, then
  /// enters the lobby and turns to the quest page.
  void Open(int level, std::vector<int> met = {}) {
    SetLevel(level);
    // Must come before the counters are set: it draws the quests that Today() returns, and when it
    // starts a new day it clears the counters.
    DailyQuestManager::RefreshDailyQuest();
    for (int tier : met) {
      // The kind in each tier is drawn at random, so its counter and goal have to be looked up and
      // cannot be written into a test.
      const auto& info = dynamic_cast<DailyQuestKind&>(Today(tier)).Info();
      Record().*(info.counter) = info.goal;
    }
    // The starter pack offers itself on the first entry past level 19; it is not what these tests see.
    DirectorStatics::VisStarterPackPopup = true;
    Enter();
    // The lobby announces an achieved quest as it opens; the tests look at the page behind it.
    if (TopPopup() == DailyQuestPopupHandler::kPopupName) {
      // The popup gets time to finish appearing before it is closed, and time to disappear before
      // the page is used.
      For(kShow);
      Scene::ClosePopup(DailyQuestPopupHandler::kPopupName);
      For(kShow);
    }
    // Sent last, because the lobby opens on its main page and the quest page has to be turned to.
    Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string(WorldOverlayHandler::kTabDailyQuest));
  }
  static rt::Object* At(const std::string& path) { return Overlay().Obj().Find(path); }
  // A missing object reads as false just like a hidden one, so a false result does not prove that
  // the path exists.
  static bool On(const std::string& path) {
    rt::Object* o = At(path);
    return o && o->ActiveInHierarchy();
  }
  // Uses the container without checking it, so it must exist even when the quests are locked and
  // no rows are built.
  static std::vector<QuestItem*> Rows() { return At("QuestPage/Rows")->GetAllInChildren<QuestItem>(); }
  // Returns a marker for a missing object or label, so a wrong path fails the comparison instead
  // of crashing.
  static std::string Label(rt::Object* root, const std::string& path) {
    rt::Object* o = root->Find(path);
    return o && o->Get<rt::Label>() ? o->Get<rt::Label>()->Text() : "<none>";
  }
  /// A finger's tap on the object.
  static void Tap(rt::Object* target) {
    // A failed assertion in here leaves only this helper. The calling test goes on, so its later
    // checks may fail as well.
    ASSERT_NE(target, nullptr);
    // The tap is given in screen coordinates, so the target's position has to go through the
    // camera that shows it.
    rt::Camera* cam = Scene::FindCameraForObject(target);
    ASSERT_NE(cam, nullptr);
    const glm::vec2 at = cam->WorldToScreen(target->Position());
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
    // Press and release are kept apart in time so that they fall in different frames, and the
    // longer wait afterwards lets the click take effect.
    For(0.1);
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
    For(0.6);
  }
  // Compares the stored text with the live count, so it holds only if the wallet was written after
  // its last change to that item.
  static bool WalletSaved(const std::string& id) {
    return rt::Prefs::Get()
               .GetString("wallet_inventory")
               .find("\"" + id + "\"," + std::to_string(Wallet::GetItemCount(id))) != std::string::npos;
  }
};

// At this level the page itself still opens, but it shows the ready form in place of the rows.
TEST_F(QuestPage, BelowLevelIndex20TheQuestsAreLocked) {
  Open(12);
  EXPECT_TRUE(On("QuestPage"));
  EXPECT_FALSE(On("MainPage"));
  EXPECT_TRUE(On("QuestPage/ReadyForm"));
  EXPECT_TRUE(Rows().empty());
}

TEST_F(QuestPage, TheDaysQuestsStand35UnitsApartWithTheirLooks) {
  Open(30, {0});
  EXPECT_FALSE(On("QuestPage/ReadyForm"));
  const std::vector<QuestItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (size_t a = 0; a < rows.size(); ++a) {
    const glm::vec3 p = rows[a]->Obj().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    // The rows stand 3.5 units apart, going down from the first: -1.75, -5.25 and -8.75.
    EXPECT_FLOAT_EQ(p.y, -1.75f - 3.5f * static_cast<float>(a));
    EXPECT_EQ(rows[a]->quest.Get(), &Today(static_cast<int>(a)));
    EXPECT_EQ(Label(&rows[a]->Obj(), "Title"), Today(static_cast<int>(a)).Title());
  }
  EXPECT_EQ(Today(0).State(), STATE::ACHIEVED) << "building the row marks a met quest";
  EXPECT_TRUE(rows[0]->Obj().Find("PlayingUI/ClaimBtn")->ActiveInHierarchy());
  EXPECT_FALSE(rows[0]->Obj().Find("PlayingUI/PlayBtn")->ActiveInHierarchy());
  EXPECT_TRUE(rows[1]->Obj().Find("PlayingUI/PlayBtn")->ActiveInHierarchy());
  // A row ready to be claimed has its own background. After the claim it returns to quest_bg.
  EXPECT_EQ(rows[0]->bg.Get()->Sprite(), "quest_bg2");
  EXPECT_TRUE(On("BottomSlideButton/BtnDailyQuest/Badge"));
  // The badge counts quests waiting to be claimed. With one goal met it reads 1, and it disappears
  // once that quest is claimed.
  EXPECT_EQ(Label(&Overlay().Obj(), "BottomSlideButton/BtnDailyQuest/Badge/Count"), "1");
  EXPECT_TRUE(On("QuestPage/Chest/Playing"));
}

TEST_F(QuestPage, AClaimPaysOnceAndSavesTheWallet) {
  Open(30, {0});
  QuestItem* row = Rows()[0];
  // The reward is drawn at random, so the item is read from the row, and the amount held is noted
  // before the tap.
  const std::string item = row->rewardItemName;
  const int before = Wallet::GetItemCount(item);
  Tap(row->Obj().Find("PlayingUI/ClaimBtn"));
  EXPECT_EQ(Today(0).State(), STATE::REWARDED);
  EXPECT_EQ(Wallet::GetItemCount(item), before + row->rewardCount);
  EXPECT_TRUE(WalletSaved(item)) << rt::Prefs::Get().GetString("wallet_inventory");
  EXPECT_TRUE(row->completedUI.Get()->ActiveInHierarchy());
  EXPECT_EQ(row->bg.Get()->Sprite(), "quest_bg");
  EXPECT_FALSE(On("BottomSlideButton/BtnDailyQuest/Badge"));

  // Calls the handler directly, so the refusal has to come from the quest's state and not from
  // whether the button can still be tapped.
  row->OnClickGet();
  EXPECT_EQ(Wallet::GetItemCount(item), before + row->rewardCount) << "a second press pays nothing";
}

TEST_F(QuestPage, TheChestOpensOnceAllThreeAreClaimedAndPaysOnce) {
  Open(30, {0, 1, 2});
  for (QuestItem* row : Rows()) {
    // Checked before each claim, which covers none, one and two quests claimed: the chest is not
    // ready in any of these.
    EXPECT_TRUE(On("QuestPage/Chest/Playing"));
    row->OnClickGet();
  }
  EXPECT_TRUE(On("QuestPage/Chest/Achieved")) << "the third claim readies the chest at once";
  // Read only now, because the three claims just made may have paid coins themselves.
  const int coins = Wallet::GetItemCount("coin");
  rt::Object* open = At("QuestPage/Chest/Achieved/ClaimBtn");
  Tap(open);
  EXPECT_EQ(rt::Prefs::Get().GetInt(QuestBoss::Key), QuestBoss::kClaimed);
  EXPECT_EQ(TopPopup(), "QuestBossRewardPopup");
  // The 40 coins are already in the wallet while the popup is still open, so closing it is not
  // what pays them.
  EXPECT_EQ(Wallet::GetItemCount("coin"), coins + 40);
  EXPECT_TRUE(WalletSaved("coin"));

  // A second press while the first popup is open. One close must then empty the stack, which shows
  // that no second popup was waiting beneath.
  At("QuestPage/Chest")->Get<QuestBoss>()->OnClickGet();
  For(kShow);
  Scene::ClosePopup("QuestBossRewardPopup");
  For(kShow);
  EXPECT_TRUE(Stack().empty()) << "a second press opened nothing more";
  EXPECT_EQ(Wallet::GetItemCount("coin"), coins + 40);
  EXPECT_TRUE(On("QuestPage/Chest/Completed"));
}

TEST_F(QuestPage, ARewardNotYetEarnableIsALifeAndCoinsPayByTier) {
  Open(30);
  QuestItem* row = Rows()[0];
  DailyQuest& easy = Today(0);
  easy.SetCurRewardIndex(1);  // rainbow
  // At level 30 the rainbow cannot be earned yet, so the row offers one life instead. At 31 the
  // same reward index gives the rainbow, which places the boundary between the two.
  row->SetData(QuestItem::QUEST_TYPE::NORMAL, easy, 30);
  EXPECT_EQ(row->rewardItemName, "heart");
  EXPECT_EQ(row->rewardCount, 1);
  EXPECT_EQ(row->rewardIcon.Get()->Sprite(), "store_hart");
  row->SetData(QuestItem::QUEST_TYPE::NORMAL, easy, 31);
  EXPECT_EQ(row->rewardItemName, "rainbow");
  EXPECT_EQ(row->rewardIcon.Get()->Sprite(), "item_magic");

  // Index 0 is coins in every tier, but the amount depends on the tier: 5 for the easy quest and 8
  // for the hard one.
  easy.SetCurRewardIndex(0);
  row->SetData(QuestItem::QUEST_TYPE::NORMAL, easy, 30);
  EXPECT_EQ(Label(&row->Obj(), "Reward/Count"), "x5");
  Today(2).SetCurRewardIndex(0);
  // Reuses the easy quest's row for the hard quest, so SetData has to replace what the row showed
  // before.
  row->SetData(QuestItem::QUEST_TYPE::NORMAL, Today(2), 30);
  EXPECT_EQ(Label(&row->Obj(), "Reward/Count"), "x8");
}

TEST_F(QuestPage, TheBarFollowsTheProgress) {
  Open(30);
  QuestItem* row = Rows()[0];
  auto& kind = dynamic_cast<DailyQuestKind&>(Today(0));
  const int goal = kind.Info().goal;
  // The halfway step uses whole numbers: a goal of 5 gives a counter of 2 and expects 40 percent,
  // not 50. The met goal comes last because a quest does not go back once it is achieved.
  for (auto [counter, percent] :
       {std::pair{0, 0.0f}, {goal / 2, 100.0f * (goal / 2) / goal}, {goal, 100.0f}}) {
    Record().*(kind.Info().counter) = counter;
    row->SetData(QuestItem::QUEST_TYPE::NORMAL, kind, 30);
    // Index 11 reports 0/1 until its goal is met, so its bar stays empty: with a goal of 2 and a
    // counter of 1 it shows 0 percent.
    EXPECT_NEAR(row->progress.Get()->Percent(), kind.Index() == 11 && counter < goal ? 0.0f : percent, 1e-3)
        << counter;
  }
}

TEST_F(QuestPage, AtLevelIndex12TheChestGivesCoinsAndOnlyWhatCanBeEarned) {
  Open(12);
  // Three of the four items are picked at random, so one opening proves little. Eight make a wrong
  // pick likely to show.
  for (int opening = 0; opening < 8; ++opening) {
    ASSERT_TRUE(Scene::ShowPopup(QuestBossRewardPopup::kPopupName));
    For(kShow);
    auto* popup = Scene::CurrentPopup()->Get<QuestBossRewardPopup>();
    // A reference into the popup, so the checks have to be finished before the popup is closed.
    const auto& got = popup->currentItems;
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (QuestBossRewardPopup::Item{"coin", 40}));
    // The extra move may appear once at most, so at least two of the three picks after the coins
    // are lives.
    EXPECT_LE(std::count(got.begin(), got.end(), QuestBossRewardPopup::Item{"extra_move", 1}), 1);
    for (size_t s = 1; s < got.size(); ++s)
      EXPECT_TRUE(got[s] == (QuestBossRewardPopup::Item{"heart", 1}) ||
                  got[s] == (QuestBossRewardPopup::Item{"extra_move", 1}))
          << got[s].itemName;
    Scene::ClosePopup(QuestBossRewardPopup::kPopupName);
    For(kShow);
  }
}

TEST_F(QuestPage, TheAnnouncementLeadsToTheQuestPage) {
  Open(30, {1});
  // Goes back to the main page first. Otherwise the quest page would already be showing and the
  // button's effect could not be seen.
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string(WorldOverlayHandler::kTabMain));
  ASSERT_TRUE(Scene::ShowPopup(DailyQuestPopupHandler::kPopupName, true));
  For(kShow);
  EXPECT_TRUE(Scene::CurrentPopup()->Get<DailyQuestPopupHandler>()->isClear);
  Tap(Scene::CurrentPopup()->Find("Body/OK"));
  For(0.5);
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(On("QuestPage"));
  EXPECT_FALSE(On("MainPage"));
}

TEST_F(QuestPage, PlayGoesBackToTheLobbyAndOpensTheNextLevel) {
  Open(30);
  // The second row's goal is not met, so it carries the play button and not the claim button.
  Tap(Rows()[1]->Obj().Find("PlayingUI/PlayBtn"));
  EXPECT_TRUE(On("MainPage"));
  EXPECT_FALSE(On("QuestPage"));
  EXPECT_EQ(TopPopup(), "LevelReadyPopup");
}

TEST_F(QuestPage, AGoalMetWhileThePageIsAwayIsAchievedWhenTheRowIsNextBuilt) {
  Open(30);
  auto& kind = dynamic_cast<DailyQuestKind&>(Today(2));
  Record().*(kind.Info().counter) = kind.Info().goal;
  // Filling the counter alone changes no state, because the quest is checked when its row is
  // built.
  EXPECT_EQ(kind.State(), STATE::TRACKING);
  // Entering the lobby again builds the rows anew, and that is where the met goal is noticed.
  Enter();
  EXPECT_EQ(kind.State(), STATE::ACHIEVED);
}

TEST_F(QuestPage, StoredChestAndQuestStatesThatAreNoStateOpenThePageAsUsual) {
  rt::Prefs::Get().SetInt(QuestBoss::Key, 7);
  SetLevel(30);
  DailyQuestManager::RefreshDailyQuest();
  // Written a second time because the refresh starts a new day here and puts the chest back to
  // playing, which would wipe the first value before the page could meet it.
  rt::Prefs::Get().SetInt(QuestBoss::Key, 7);
  rt::Prefs::Get().SetInt(Today(1).Key(), 42);
  Enter();
  Scene::SendMessage<WorldOverlayHandler>("SetSlide", std::string(WorldOverlayHandler::kTabDailyQuest));
  EXPECT_EQ(Rows().size(), 3u);
  // The chest falls back to playing and the quest to tracking, so a bad number costs the player a
  // state but not the page.
  EXPECT_TRUE(On("QuestPage/Chest/Playing"));
  EXPECT_EQ(Today(1).State(), STATE::TRACKING);
  EXPECT_TRUE(Rows()[1]->Obj().Find("PlayingUI/PlayBtn")->ActiveInHierarchy());
}

TEST_F(QuestPage, ARewardViewShowsItsPictureAndWritesItsCount) {
  rt::Object* view = rt::Object::Create("Reward");
  auto* item = view->Add<WeekendQuestItem>();
  rt::Object* icon = rt::Object::Create("Icon");
  icon->SetParent(view, false);
  item->icon = icon->Add<rt::SpriteRenderer>();
  item->text = view->Add<rt::Label>();
  // The arguments are the picture, the count, the text with its placeholder, and the icon's scale
  // along x, y and z.
  item->Reset("item_hammer", 3, "x{0} today", 0.8f, 0.8f, 1);
  EXPECT_EQ(item->icon.Get()->Sprite(), "item_hammer");
  EXPECT_EQ(icon->LocalScale(), glm::vec3(0.8f, 0.8f, 1));
  EXPECT_EQ(item->text.Get()->Text(), "x3 today");
  item->Reset("item_hammer", 12, "{0} of {0}", 1, 1, 1);
  EXPECT_EQ(item->text.Get()->Text(), "12 of 12") << "every placeholder takes the count";
}

}  // namespace
}  // namespace quest_test
