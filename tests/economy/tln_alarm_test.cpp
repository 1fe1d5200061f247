/*
 * Checks when the local notifications are due, which text they carry and when they are withdrawn,
 * with the clock held at a fixed start time. TLNAlarm's register functions read the clock, the
 * heart count, HeartSystem::remainSecond and the stored spin date, then leave entries in
 * Kestrune::Alarm. The tests find an entry by its key through Pending. Registering a key again
 * replaces or removes its earlier notice, and several tests rely on this by registering repeatedly
 * without clearing anything.
 */
#include <gtest/gtest.h>

#include <date/date.h>

#include <algorithm>
#include <optional>
#include <string>

#include "economy/economy_fixture.h"
#include "economy/heart_system.h"
#include "economy/tln_alarm.h"
#include "economy/wallet.h"
#include "platform/native/alarm.h"
#include "runtime/core/engine.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"

namespace {

using namespace std::chrono_literals;
using TimePoint = rt::Clocks::TimePoint;

// The result is in UTC. It equals local time here because SetUp sets the offset to zero.
TimePoint On(date::year_month_day day, std::chrono::minutes time = 0min) {
  return date::sys_days{day} + time;
}

// A start in the afternoon of 5 March, on a device that keeps UTC.
const TimePoint kNow = On(date::year{2026} / 3 / 5, 15h + 20min);

// The alarms count in fractions of an hour, which may cost a nanosecond on the way.
::testing::AssertionResult Near(TimePoint a, TimePoint b) {
  if (a - b < 1ms && b - a < 1ms) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << date::format("%F %T", a) << " is not " << date::format("%F %T", b);
}

class NoticesTest : public test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The clock and the offset are fixed before the context is created, so anything that reads the
    // time during creation already sees kNow.
    rt::Clocks::UseFake(kNow);
    rt::Clocks::SetUtcOffset(0s);
    InstallLevelSet();
    MakeContext();
  }

  // The pending notification under a key: its entry, or none.
  static std::optional<Kestrune::Alarm::Entry> Pending(std::string_view key) {
    // The preferences hold a number under the prefix plus the key, and that number is the index of
    // the entry in the alarm list. A missing record and a record whose entry is gone both count as
    // nothing pending.
    std::string recordKey = std::string(Kestrune::Alarm::PREFIX) + std::string(key);
    if (!rt::Prefs::Get().HasKey(recordKey)) return std::nullopt;
    int code = rt::Prefs::Get().GetInt(recordKey);
    for (const auto& e : Kestrune::Alarm::Entries())
      if (e.index == code) return e;
    return std::nullopt;
  }
  static bool IsOneOf(const std::string& text, int first, int count) {
    // Looks only at messages first to first + count - 1, so a text from another day's group does
    // not pass. The range must lie inside DAILY_MESSAGES.
    auto begin = TLNAlarm::DAILY_MESSAGES.begin() + first;
    return std::find(begin, begin + count, text) != begin + count;
  }
};

TEST_F(NoticesTest, RemindersCountFromTheDayOfTheLastStart) {
  // The time of the first reminder is random, within 14 minutes of noon on the next day. Twenty
  // seeds test the limits, with a millisecond of slack for rounding.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    rt::Random::SeedAll(seed);
    TLNAlarm::RegisterDaily();
    auto day1 = Pending("DailyAlarm1");
    ASSERT_TRUE(day1);
    EXPECT_GE(day1->date, On(date::year{2026} / 3 / 6, 11h + 46min) - 1ms);
    EXPECT_LE(day1->date, On(date::year{2026} / 3 / 6, 12h + 14min) + 1ms);
    EXPECT_EQ(day1->title, "Pebblo Match");
    EXPECT_TRUE(IsOneOf(day1->msg, 0, 3)) << day1->msg;
  }
  // Unlike the first reminder, these are due at the very start of their day. The number in the key
  // is added to 5 March: 5 + 28 = 33, which is 2 April.
  const std::pair<const char*, TimePoint> later[] = {
      {"DailyAlarm3", On(date::year{2026} / 3 / 8)},   {"DailyAlarm7", On(date::year{2026} / 3 / 12)},
      {"DailyAlarm14", On(date::year{2026} / 3 / 19)}, {"DailyAlarm21", On(date::year{2026} / 3 / 26)},
      {"DailyAlarm28", On(date::year{2026} / 4 / 2)},
  };
  for (size_t i = 0; i < std::size(later); ++i) {
    auto entry = Pending(later[i].first);
    ASSERT_TRUE(entry) << later[i].first;
    EXPECT_TRUE(Near(entry->date, later[i].second)) << later[i].first;
    // Each reminder has its own group of three messages. The first uses 0 to 2, DailyAlarm3 uses 3
    // to 5, and DailyAlarm28, with i = 4, uses 15 to 17.
    EXPECT_TRUE(IsOneOf(entry->msg, 3 * static_cast<int>(i + 1), 3)) << entry->msg;
  }
  EXPECT_EQ(Kestrune::Alarm::Entries().size(), 6u) << "each key holds one notice";
}

TEST_F(NoticesTest, TheLivesNoticeComesWhenLivesAreFullOrTheNextOneArrives) {
  struct Case {
    int hearts;
    std::optional<std::chrono::minutes> in;
  };
  HeartSystem::remainSecond = 12 * 60;
  // With 1 life the notice waits for all 5: 12 minutes for the running charge plus 3 * 20 for the
  // others gives 72. With 0 lives it announces the next life after 12 minutes. With 3 lives there
  // is none, and the notice left by the case before must be gone.
  for (const Case& c : {Case{1, 72min}, Case{0, 12min}, Case{3, std::nullopt}}) {
    SCOPED_TRACE(c.hearts);
    Kestrune::Wallet::Get("heart")->count = c.hearts;
    TLNAlarm::RegisterHeartAlarm();
    auto entry = Pending("HeartAlarm1");
    ASSERT_EQ(entry.has_value(), c.in.has_value());
    if (entry) {
      EXPECT_TRUE(Near(entry->date, kNow + *c.in));
      EXPECT_EQ(entry->msg, "Your lives have been replenished! Come play!");
    }
  }
}

TEST_F(NoticesTest, TheQuestReminderFallsThisEveningOrNotAtAll) {
  rt::Clocks::SetFakeNow(On(date::year{2026} / 3 / 5, 18h));
  TLNAlarm::RegisterDailyQuestAlarm();
  auto entry = Pending("DailyQuestAlarm1");
  ASSERT_TRUE(entry);
  // The reminder is due around 19:00, again up to 14 minutes early or late.
  EXPECT_GE(entry->date, On(date::year{2026} / 3 / 5, 18h + 46min) - 1ms);
  EXPECT_LE(entry->date, On(date::year{2026} / 3 / 5, 19h + 14min) + 1ms);
  EXPECT_EQ(entry->msg, "Last Quest awaits you");

  rt::Clocks::SetFakeNow(On(date::year{2026} / 3 / 5, 20h));
  // Registering after that time schedules nothing for tomorrow, and it also removes the notice set
  // at 18:00.
  TLNAlarm::RegisterDailyQuestAlarm();
  EXPECT_FALSE(Pending("DailyQuestAlarm1")) << "this evening has passed";
}

TEST_F(NoticesTest, TheSpinNoticeWaitsForAStoredFutureSpin) {
  struct Case {
    const char* stored;
    std::optional<TimePoint> at;
  };
  // Only a date with slashes that lies after kNow gives a notice. The second case is already past,
  // and the third has the right day but dashes, so it cannot be read. Both also have to clear what
  // the first case scheduled.
  for (const Case& c : {Case{"2026/03/06 09:30:00", On(date::year{2026} / 3 / 6, 9h + 30min)},
                        Case{"2026/03/05 09:30:00", std::nullopt}, Case{"2026-03-06 09:30:00", std::nullopt},
                        Case{"", std::nullopt}}) {
    SCOPED_TRACE(c.stored);
    rt::Prefs::Get().SetString("dailyRewardDate", c.stored);
    TLNAlarm::RegisterSpinner();
    auto entry = Pending("SpinnerAlarm1");
    ASSERT_EQ(entry.has_value(), c.at.has_value());
    if (entry) EXPECT_TRUE(Near(entry->date, *c.at));
  }
}

TEST_F(NoticesTest, TheSwitchKeepsNoticesOffAndTurningItOffCancelsThemAll) {
  EXPECT_TRUE(TLNAlarm::HasReceiveNotification());
  TLNAlarm::RegisterDaily();
  Kestrune::Wallet::Get("heart")->count = 0;
  HeartSystem::remainSecond = 600;
  TLNAlarm::RegisterHeartAlarm();
  rt::Prefs::Get().SetString("dailyRewardDate", "2026/03/06 09:30:00");
  TLNAlarm::RegisterSpinner();
  // Six daily reminders, one lives notice and one spin notice.
  EXPECT_EQ(Kestrune::Alarm::Entries().size(), 8u);

  TLNAlarm::SetHasReceiveNotification(false);
  TLNAlarm::UnregisterAll();
  // The fallback of -1 tells a stored 0 from a switch that was never written.
  EXPECT_EQ(rt::Prefs::Get().GetInt("ReceiveNotification", -1), 0);
  EXPECT_TRUE(Kestrune::Alarm::Entries().empty());

  // With no lives left, quitting would normally schedule a notice, so its absence here comes from
  // the switch.
  HeartSystem::CreateOnce();
  Step(2);
  rt::Engine::BroadcastQuit();
  EXPECT_FALSE(Pending("HeartAlarm1")) << "no lives notice while the switch is off";
}

TEST_F(NoticesTest, QuittingWithOneLifeSchedulesTheLivesNotice) {
  Kestrune::Wallet::Get("heart")->count = 1;
  Kestrune::Wallet::Save();
  HeartSystem::CreateOnce();
  Step(12);
  rt::Engine::BroadcastQuit();
  auto entry = Pending("HeartAlarm1");
  ASSERT_TRUE(entry);
  // Four of the five lives are missing, so the notice is due 80 minutes after 15:20, at 16:40.
  EXPECT_TRUE(Near(entry->date, kNow + 3 * 20min + 20min))
      << "a fresh charge of 20 minutes, then three more lives";
}

}  // namespace
