// The quest module: forward-only states, the registry's tracking and rewards, and the banners that
// announce achieved quests one after another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/wallet.h"
#include "meta/quest/notification_banner.h"
#include "meta/quest/quest_manager.h"
#include "meta/quest/support/quest_fixture.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/store/prefs.h"

namespace quest_test {

using Kestrune::Quest::Quest;
using Kestrune::Quest::QuestManager;
using Kestrune::Quest::STATE;

// A quest whose id and success the test decides, and which counts how often tracking starts and
// stops. It stands in the registry beside the daily kinds.
class ProbeQuest : public Quest {
  RT_COMPONENT(ProbeQuest)
 public:
  // Set it before the object is enabled: registration happens then, and the stored state is found
  // under KX_QUEST_ plus this id.
  std::string id = "Probe";
  // Read when the quest is enabled. If it is true by then, the quest goes straight to ACHIEVED and
  // tracking does not begin.
  bool achieved = false;
  int begun = 0;
  int ended = 0;

  int GroupIndex() const override { return 0; }
  int Index() const override { return 0; }
  std::string Title() const override { return "Probe"; }
  std::string Description() const override { return "Probe"; }
  // With the count below, a claim pays 7 coins, an amount the wallet checks can recognise.
  std::string RewardItemName() const override { return "coin"; }
  int RewardCount() const override { return 7; }
  std::string ID() const override { return id; }
  bool IsAchieved() const override { return achieved; }
  void BeginTracking() override { ++begun; }
  void EndTracking() override { ++ended; }
};

RT_DESCRIBE(ProbeQuest, Quest) {}

namespace {

// A task that ends at once, for a listener that must return one but has nothing to play.
rt::Task Nothing() { co_return; }

class QuestFramework : public QuestTest {
 protected:
  /// A quest of that id, enabled (and so registered) after its fields are set.
  ProbeQuest& Probe(const std::string& id, bool achieved = false) {
    rt::Object* o = rt::Object::Create(id);
    // Switched off first, because adding the component to an active object would enable it while
    // it still has its default id.
    o->SetActive(false);
    auto* probe = o->Add<ProbeQuest>();
    probe->id = id;
    probe->achieved = achieved;
    o->SetActive(true);
    return *probe;
  }
  // Counts entries instead of looking for one, so a quest registered twice gives 2 and fails a
  // check for 1.
  static int Registered(const Quest& q) {
    int n = 0;
    for (Quest* r : QuestManager::Quests()) n += r == &q;
    return n;
  }
};

TEST_F(QuestFramework, TheStateOnlyMovesForwardAndEachChangeIsRaisedOnce) {
  ProbeQuest& q = Probe("Forward");
  std::vector<STATE> raised;
  rt::Event<Quest&, STATE>::Subscription watch =
      q.OnChangeState.Subscribe([&](Quest&, STATE s) { raised.push_back(s); });
  const int coins = Kestrune::Wallet::GetItemCount("coin");

  q.SetState(STATE::ACHIEVED);
  // Repeating the current state must do nothing: the event list keeps one entry and tracking ends
  // once.
  q.SetState(STATE::ACHIEVED);
  EXPECT_EQ(raised, std::vector<STATE>{STATE::ACHIEVED});
  EXPECT_EQ(q.ended, 1) << "an achieved quest stops tracking";
  EXPECT_FALSE(rt::Prefs::Get().HasUncommittedChanges()) << "each change is written at once";

  q.SetState(STATE::REWARDED);
  // The test pays nothing itself. Moving to REWARDED is enough to make the reward arrive.
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), coins + 7) << "the registry pays the reward";
  // Looks in the stored text for the id followed by the new amount, since the live count would
  // look right even if nothing had been written.
  EXPECT_NE(rt::Prefs::Get().GetString("wallet_inventory").find("\"coin\"," + std::to_string(coins + 7)),
            std::string::npos)
      << "and saves it";
  // Both steps lead backwards and must leave the quest alone: no event is raised and the stored
  // number stays 2, which is REWARDED.
  q.SetState(STATE::ACHIEVED);
  q.SetState(STATE::TRACKING);
  EXPECT_EQ(raised, (std::vector<STATE>{STATE::ACHIEVED, STATE::REWARDED}));
  EXPECT_EQ(rt::Prefs::Get().GetInt("KX_QUEST_Forward"), 2);
}

TEST_F(QuestFramework, AQuestIsRegisteredAndTrackedOnceAndOnlyWhileTracking) {
  ProbeQuest& fresh = Probe("Fresh");
  // Switching the object off and on enables the quest a second time, which must neither add
  // another entry nor begin tracking again.
  fresh.Obj().SetActive(false);
  fresh.Obj().SetActive(true);
  EXPECT_EQ(Registered(fresh), 1);
  EXPECT_EQ(fresh.begun, 1);

  // Written before the quest exists, as if claimed in an earlier run. It still has to be
  // registered, but not tracked.
  rt::Prefs::Get().SetInt("KX_QUEST_Done", 2);
  ProbeQuest& done = Probe("Done");
  EXPECT_EQ(Registered(done), 1);
  EXPECT_EQ(done.begun, 0);

  // Met on enabling: stored ACHIEVED without the event, so it is neither tracked nor announced.
  ProbeQuest& met = Probe("Met", true);
  EXPECT_EQ(met.State(), STATE::ACHIEVED);
  EXPECT_EQ(met.begun, 0);
  EXPECT_EQ(QuestManager::GetQuestWithID("Met"), &met);

  // Removing a quest that is still tracking also ends its tracking, so begin and end stay paired.
  QuestManager::Unregister(fresh);
  EXPECT_EQ(Registered(fresh), 0);
  EXPECT_EQ(fresh.ended, 1);
}

TEST_F(QuestFramework, AStoredStateThatIsNoStateReadsAsTracking) {
  // Valid states are 0 to 2, so -1 and 3 lie just outside on either side.
  for (int stored : {-1, 3, 99}) {
    rt::Prefs::Get().SetInt("KX_QUEST_Odd", stored);
    rt::Object* o = rt::Object::Create("Odd");
    // The object stays inactive, so the state is read straight from the preferences without
    // registration taking part.
    o->SetActive(false);
    auto* q = o->Add<ProbeQuest>();
    q->id = "Odd";
    EXPECT_EQ(q->State(), STATE::TRACKING) << stored;
    // States only move forward, so a stored 99 taken at face value would rank above ACHIEVED and
    // block this step for good.
    q->SetState(STATE::ACHIEVED);
    EXPECT_EQ(q->State(), STATE::ACHIEVED) << stored;
    rt::Object::Destroy(o);
    // One frame lets the destruction finish before the next value is tried under the same id.
    Step();
  }
}

TEST_F(QuestFramework, AchievedQuestsAreAnnouncedOneAfterAnotherInOrder) {
  rt::Object* bannerObj = rt::Object::Create("Banner");
  std::vector<std::string> heard;
  // A listener ahead of the banner hears every announcement; the banner's own task is the one played.
  const int ear = QuestManager::OnAchievedQuest.Add([&](Quest& q) {
    heard.push_back(q.ID());
    return Nothing();
  });
  bannerObj->Add<NotificationBanner>();
  ProbeQuest& a = Probe("A");
  ProbeQuest& b = Probe("B");
  ProbeQuest& c = Probe("C");
  // All three change within one frame, so B and C have to queue while A is on screen.
  a.SetState(STATE::ACHIEVED);
  b.SetState(STATE::ACHIEVED);
  c.SetState(STATE::ACHIEVED);

  QuestManager* manager = QuestManager::Instance();
  EXPECT_EQ(heard, std::vector<std::string>{"A"});
  // The banner has finished dropping in by 0.55 seconds and rests at its shown height.
  For(0.55);
  EXPECT_NEAR(bannerObj->LocalPosition().y, NotificationBanner::kShownY, 1e-3);
  // This is 2.55 seconds in: A is done and B has started, but C is still waiting.
  For(2.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "B"})) << "the second waits for the first to go up";
  // At 5.05 seconds C has begun, so the queue is empty while a banner is still showing. The
  // manager has to report that as displaying.
  For(2.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(manager->IsDisplayingBanner());
  // At 7.65 seconds the last banner is back at height 0 and the manager is free again.
  For(2.6);
  EXPECT_FALSE(manager->IsDisplayingBanner());
  EXPECT_NEAR(bannerObj->LocalPosition().y, 0.0f, 1e-3);
  // The listener writes to a local list, and the event belongs to the class, not to this test.
  // Left in place, it would reach a list that no longer exists.
  QuestManager::OnAchievedQuest.Remove(ear);
}

// With nobody to play the announcement there is nothing to wait for, and the manager must not stay
// stuck in its displaying state.
TEST_F(QuestFramework, WithoutABannerTheQueueDrainsAtOnce) {
  ProbeQuest& a = Probe("Alone");
  a.SetState(STATE::ACHIEVED);
  EXPECT_FALSE(QuestManager::Instance()->IsDisplayingBanner());
}

}  // namespace
}  // namespace quest_test
