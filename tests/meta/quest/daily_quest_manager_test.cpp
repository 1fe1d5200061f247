// The day's three quests: the 08:00 refresh, the draw of kinds and rewards, the counters' reset, the
// announcement test, the countdown, and stored values that cannot be right.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <set>
#include <vector>

#include "data/records.h"
#include "economy/game_record.h"
#include "meta/quest/daily_quest.h"
#include "meta/quest/daily_quest_manager.h"
#include "meta/quest/quest_boss.h"
#include "meta/quest/quest_manager.h"
#include "meta/quest/refresh_timer.h"
#include "meta/quest/support/quest_fixture.h"
#include "platform/native/alarm.h"
#include "runtime/core/engine.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

namespace quest_test {
namespace {

using Kestrune::Quest::STATE;
namespace chr = std::chrono;
using Dq = DailyQuestManager;

class DailyQuests : public QuestTest {};

// The next refresh lies strictly after the present moment, so 08:00 itself already points to the
// following day.
TEST_F(DailyQuests, TheNextRefreshIsTheComing0800) {
  struct Case {
    // Both arrays hold year, month, day and hour, the same four numbers that the record stores for
    // the next refresh.
    std::array<int, 4> now;
    std::array<int, 4> next;
  };
  // The cases are a minute before the refresh, the refresh itself, the end of a February with 28
  // days, and the end of a year. The last two fail if the day is raised without carrying into
  // month and year.
  for (const Case& c : {Case{{2027, 3, 10, 7}, {2027, 3, 10, 8}}, Case{{2027, 3, 10, 8}, {2027, 3, 11, 8}},
                        Case{{2027, 2, 28, 23}, {2027, 3, 1, 8}}, Case{{2026, 12, 31, 9}, {2027, 1, 1, 8}}}) {
    // Only the case at seven o'clock gets minute 59, which makes it the last minute that still
    // belongs to the same day's refresh.
    SetNow(c.now[0], c.now[1], c.now[2], c.now[3], c.now[3] == 7 ? 59 : 0);
    EXPECT_EQ(Dq::GetNextRefreshTime(), c.next) << c.now[2] << " " << c.now[3];
  }
}

TEST_F(DailyQuests, AFirstRunDrawsOneKindPerTierAndNeverTheTiersOwnNumber) {
  SetLevel(30);
  Dq::RefreshDailyQuest();
  ASSERT_TRUE(Record().Quest_todayQuestIdxes.has_value());
  // The clock is not set here, so this date rests on the fixture's starting time falling between
  // 08:00 on 10 March and 08:00 on 11 March 2027.
  EXPECT_EQ(*Record().Quest_nextRefreshTime, (std::vector<int32_t>{2027, 3, 11, 8}));
  const std::vector<int32_t> kinds = *Record().Quest_todayQuestIdxes;
  // Asserted before the loop, because the loop takes three quests by position.
  ASSERT_EQ(Dq::DailyQuests().size(), 3u);
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(Today(t).GroupIndex(), t);
    // The stored list is ordered by tier: its entry t is the kind drawn for tier t.
    EXPECT_EQ(Today(t).Index(), kinds[static_cast<size_t>(t)]);
  }
  // The shuffle moves every element, so the first three are never 0, 1 and 2 in their places.
  for (int draw = 0; draw < 300; ++draw) {
    // Draws three numbers from 0 to 11 with both ends included, which matches the twelve kinds.
    // The draw is random, hence the 300 repetitions.
    const std::vector<int> k = Dq::GetDiffRandomNum(11, 0, 3);
    // A set drops duplicates, so a size of three proves the numbers differ and that the three
    // positions read next exist.
    ASSERT_EQ(std::set<int>(k.begin(), k.end()).size(), 3u);
    EXPECT_NE(k[0], 0);
    EXPECT_NE(k[1], 1);
    EXPECT_NE(k[2], 2);
    for (int n : k) EXPECT_TRUE(n >= 0 && n <= 11);
  }
}

// Everything a new day resets is first given a value that differs from its reset value, so a reset
// that comes too early or misses a field shows up.
TEST_F(DailyQuests, FromLevelIndex21TheDayChangesOnlyAt0800) {
  SetLevel(30);
  Dq::RefreshDailyQuest();
  Record().Quest_RedPieceCount = 55;
  Record().Quest_DailyClearLevel = 3;
  Today(0).SetState(STATE::REWARDED);
  QuestBoss::SetState(QuestBoss::kClaimed);

  // The new level makes the start level telling: it has to stay 30 until the refresh is due and
  // become 33 with it.
  SetLevel(33);
  SetNow(2027, 3, 11, 7, 59);
  Dq::RefreshDailyQuest();
  EXPECT_EQ(Record().Quest_RedPieceCount, 55) << "not yet 08:00";
  EXPECT_EQ(Record().Quest_DailyStartLevel, 30);

  // The stored time counts as reached at 08:00 exactly, not a minute later.
  SetNow(2027, 3, 11, 8);
  Dq::RefreshDailyQuest();
  EXPECT_EQ(Record().Quest_RedPieceCount, 0);
  EXPECT_EQ(Record().Quest_DailyClearLevel, 0);
  EXPECT_EQ(Record().Quest_DailyStartLevel, 33);
  EXPECT_EQ(*Record().Quest_nextRefreshTime, (std::vector<int32_t>{2027, 3, 12, 8}));
  EXPECT_EQ(QuestBoss::State(), QuestBoss::kPlaying);
  // Goes through the whole registry and not just the day's three, since a kind left REWARDED today
  // could be drawn on a later day.
  for (Kestrune::Quest::Quest* q : Kestrune::Quest::QuestManager::Quests())
    EXPECT_EQ(q->State(), STATE::TRACKING) << q->ID() << ": all 36 kinds restart";
}

// The clock stands still throughout, so the level alone decides: at 20 a second refresh clears the
// count of 12, at 21 it keeps it.
TEST_F(DailyQuests, UpToLevelIndex20EveryEntryIsANewDay) {
  SetLevel(20);
  Dq::RefreshDailyQuest();
  Record().Quest_BluePieceCount = 12;
  Dq::RefreshDailyQuest();
  EXPECT_EQ(Record().Quest_BluePieceCount, 0);
  SetLevel(21);
  // Run once at the new level before the counter is written, so that the next refresh is an
  // ordinary repeat within the same day.
  Dq::RefreshDailyQuest();
  Record().Quest_BluePieceCount = 12;
  Dq::RefreshDailyQuest();
  EXPECT_EQ(Record().Quest_BluePieceCount, 12);
}

// Each case spoils one of the two stored lists and leaves the other good, so a check missing on
// either side is not hidden by the other.
TEST_F(DailyQuests, StoredKindsOrTimesThatCannotBeRightReadAsAbsent) {
  struct Case {
    std::vector<int32_t> kinds;
    std::vector<int32_t> next;
  };
  const std::vector<int32_t> goodKinds{4, 7, 1}, goodNext{2027, 3, 11, 8};
  // The kinds fail by length, with two or four entries, or by range, with 12 and -1 just outside 0
  // to 11. The times fail by length or by being impossible: month 13, 30 February, hour 25.
  for (const Case& c :
       {Case{{4, 7}, goodNext}, Case{{4, 7, 1, 2}, goodNext}, Case{{4, 12, 1}, goodNext},
        Case{{-1, 7, 1}, goodNext}, Case{goodKinds, {2027, 3, 11}}, Case{goodKinds, {2027, 13, 1, 8}},
        Case{goodKinds, {2027, 2, 30, 8}}, Case{goodKinds, {2027, 3, 11, 25}}}) {
    // Each case begins a new run, so the refresh meets the bad values as a starting game would.
    Restart();
    SetLevel(30);
    Record().Quest_todayQuestIdxes = c.kinds;
    Record().Quest_nextRefreshTime = c.next;
    Dq::RefreshDailyQuest();
    const std::vector<int32_t>& kinds = *Record().Quest_todayQuestIdxes;
    ASSERT_EQ(kinds.size(), 3u);
    // The replacement kinds are random, so the test can ask only that they are usable: three of
    // them, each within 0 to 11.
    for (int32_t k : kinds) EXPECT_TRUE(k >= 0 && k < 12);
    EXPECT_EQ(Dq::DailyQuests().size(), 3u);
    EXPECT_EQ(Record().Quest_nextRefreshTime->size(), 4u);
  }
}

// CanShowDailyPopup is more than a query: answering true also marks the quests it covers, so
// calling it twice gives different results.
TEST_F(DailyQuests, OneAnnouncementMarksEveryAchievedQuest) {
  SetLevel(30);
  Dq::RefreshDailyQuest();
  EXPECT_FALSE(Dq::CanShowDailyPopup());
  Today(0).SetState(STATE::ACHIEVED);
  Today(2).SetState(STATE::ACHIEVED);
  EXPECT_EQ(Dq::AchievedCount(), 2);
  // Two quests are waiting, yet the first call covers both and the second has nothing left to
  // announce.
  EXPECT_TRUE(Dq::CanShowDailyPopup());
  EXPECT_FALSE(Dq::CanShowDailyPopup());
  // The ACHIEVED states outlive the restart and the announcement marks do not, which is why the
  // same quests can be announced again.
  Restart();
  Dq::RefreshDailyQuest();
  EXPECT_TRUE(Dq::CanShowDailyPopup()) << "a new run announces again";
}

TEST_F(DailyQuests, TheKindsStayAcrossARestartButTheRewardsAreDrawnAgain) {
  SetLevel(30);
  Dq::RefreshDailyQuest();
  const std::vector<int32_t> kinds = *Record().Quest_todayQuestIdxes;
  // Collects the reward indexes seen in the medium tier. If the four are equally likely, a given
  // one stays unseen through 40 draws about once in 100,000 runs, so a chance failure is very
  // rare.
  std::set<int> rewards;
  for (int run = 0; run < 40; ++run) {
    Restart();
    Dq::RefreshDailyQuest();
    EXPECT_EQ(*Record().Quest_todayQuestIdxes, kinds);
    rewards.insert(Today(1).CurRewardIndex());
  }
  EXPECT_EQ(rewards, (std::set<int>{0, 1, 2, 3}));
}

// The remaining time stays below 24 hours: from 02:00 there are 6 hours to go, and from 09:00
// there are 23 to the next morning.
TEST_F(DailyQuests, TheCountdownRunsToTheNext0800WithoutWholeDays) {
  const auto at = [](int h, int m, int s) {
    return chr::sys_days{chr::year{2027} / 3 / 10} + chr::hours{h} + chr::minutes{m} + chr::seconds{s};
  };
  EXPECT_EQ(Dq::RemainFrom(at(2, 0, 0)), chr::hours{6});
  EXPECT_EQ(Dq::RemainFrom(at(9, 0, 0)), chr::hours{23});
  EXPECT_EQ(Dq::RemainFrom(at(7, 59, 59)), chr::seconds{1});
  EXPECT_EQ(RefreshTimer::Text(chr::hours{6} + chr::minutes{5} + chr::seconds{9}), "06:05:09");

  // From 01:54:51 to 08:00 is 6 hours, 5 minutes and 9 seconds. Letting about a second pass leaves
  // hours and minutes alone, and comparing only the first five characters keeps the test free of
  // the exact second.
  SetNow(2027, 3, 10, 1, 54, 51);
  For(1.1);
  EXPECT_EQ(RefreshTimer::Text(Dq::RemainTime()).substr(0, 5), "06:05");
}

TEST_F(DailyQuests, QuittingWithTwoOfThreeClaimedLeavesAnEveningReminderThatTheNextRunTakesBack) {
  // The alarm leaves an entry in the preferences under this key, so the test can tell from the
  // key's presence whether a reminder is set.
  const std::string reminder = std::string(Kestrune::Alarm::PREFIX) + "DailyQuestAlarm1";
  SetLevel(30);
  Dq::RefreshDailyQuest();
  Today(0).SetState(STATE::REWARDED);
  rt::Engine::BroadcastQuit();
  EXPECT_FALSE(rt::Prefs::Get().HasKey(reminder)) << "one claimed is no reason to call the player back";

  Restart();
  Dq::RefreshDailyQuest();
  // The first claim was stored before the restart, so this one makes two of three and the quit now
  // has a reason to set the reminder.
  Today(2).SetState(STATE::REWARDED);
  rt::Engine::BroadcastQuit();
  EXPECT_TRUE(rt::Prefs::Get().HasKey(reminder));

  Restart();
  EXPECT_FALSE(rt::Prefs::Get().HasKey(reminder)) << "the next run cancels it on its first frame";
}

}  // namespace
}  // namespace quest_test
