#include <gtest/gtest.h>

#include "platform/daily_reward.h"
#include "platform/date_time_helper.h"
#include "platform/ms_random.h"
#include "platform/platform_fixture.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

namespace {

using namespace std::chrono_literals;
using Kestrune::DailyReward;
using Kestrune::DateTimeHelper;

class DateTexts : public platform_test::PlatformTest {
 protected:
  void TearDown() override {
    DailyReward::ResetSettings();
    PlatformTest::TearDown();
  }
};

TEST_F(DateTexts, FriendlyTimesSayHowLongAgoOrHowSoon) {
  struct Case {
    std::chrono::seconds offset;  // from now; negative is past
    const char* text;
  };
  for (Case c : {Case{0s, "Right Now!"}, Case{-1s, "One Second Ago"}, Case{-30s, "30 Seconds Ago"},
                 Case{1s, "in one second"}, Case{-90s, "A Minute Ago"}, Case{30min + 30s, "In 30 Minutes"},
                 Case{-80min, "An Hour Ago"}, Case{-5h, "5 Hours Ago"}, Case{-30h, "Yesterday"},
                 Case{40h, "Tomorrow"}, Case{-24h * 40, "One Month Ago"}, Case{-24h * 70, "2 Months Ago"},
                 Case{24h * 400, "In One Year"}, Case{-24h * 800, "2 Years Ago"}})
    EXPECT_EQ(DateTimeHelper::GetFriendlyRelativeTime(rt::Clocks::UtcNow() + c.offset), c.text) << c.text;
}

TEST_F(DateTexts, ShortSpansRoundMinutesAndHoursHalfToEven) {
  struct Case {
    std::chrono::seconds span;
    const char* text;
  };
  for (Case c : {Case{30s, "Seconds"}, Case{60s, "1 Min"}, Case{150s, "2 Min"}, Case{210s, "4 Min"},
                 Case{-10min, "10 Min from Now"}, Case{3h, "3 Hrs"}, Case{30h, "1 Day"},
                 Case{24h * 5, "5 Days"}, Case{24h * 45, "a Month"}, Case{24h * 90, "3 Months"},
                 Case{24h * 400, "a Year"}, Case{24h * 1000, "2 Years"}})
    EXPECT_EQ(DateTimeHelper::ToRelativeDate(std::chrono::duration_cast<DateTimeHelper::Span>(c.span)),
              c.text)
        << c.text;
}

TEST_F(DateTexts, AWeekStartsAtMidnightOfItsFirstDay) {
  auto wednesday = std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + 15h;
  EXPECT_EQ(DateTimeHelper::StartOfWeek(wednesday, std::chrono::Monday),
            std::chrono::sys_days{std::chrono::year{2026} / 12 / 28});
  EXPECT_EQ(DateTimeHelper::StartOfWeek(wednesday, std::chrono::Wednesday),
            std::chrono::sys_days{std::chrono::year{2026} / 12 / 30});
}

TEST_F(DateTexts, TheRandomGeneratorIsTheClassicCongruentialOne) {
  Kestrune::MSRandom r(0);
  EXPECT_EQ(r.Next(), 38);
  EXPECT_EQ(r.Next(), 7719);
  Kestrune::MSRandom a(7), b(7);
  EXPECT_EQ(a.Next(10), b.Next() % 10);
  EXPECT_EQ(a.Next(0), b.Next()) << "0 leaves the value unreduced";
  EXPECT_EQ(a.Next(5, 9), 5 + b.Next() % 4);
  EXPECT_EQ(a.Next(3, 3), 3 + b.Next()) << "equal bounds add the value unreduced";
}

TEST_F(DateTexts, AClaimIsAllowedAgainAfter24HoursAndDaysFollowTheCalendar) {
  EXPECT_TRUE(DailyReward::IsRewardDay());
  EXPECT_EQ(DailyReward::GetRewardDay(), 1);
  DailyReward::MarkTodayReward();
  EXPECT_EQ(rt::Prefs::Get().GetString("KestruneDailyRewardDateTime"), "2026/12/29 07:00:00");
  rt::Clocks::SetFakeNow(kStart + 23h);
  EXPECT_FALSE(DailyReward::IsRewardDay());
  rt::Clocks::SetFakeNow(kStart + 24h + 1s);
  EXPECT_TRUE(DailyReward::IsRewardDay());
  EXPECT_EQ(DailyReward::GetRewardDay(), 2);
  DailyReward::timeType = DailyReward::TIME_TYPE::DAY_1;
  DailyReward::MarkTodayReward();
  rt::Clocks::SetFakeNow(kStart + 24h + 17h);  // local midnight passed
  EXPECT_TRUE(DailyReward::IsRewardDay());
}

TEST_F(DateTexts, AProgressiveCycleEndsOrStartsAgain) {
  DailyReward::isProgressive = true;
  for (int n = 1; n <= 7; ++n) rt::Prefs::Get().SetInt("KestruneDailyReward" + std::to_string(n), 1);
  EXPECT_EQ(DailyReward::GetRewardDay(), -1);
  DailyReward::isRepeatDailyReward = true;
  EXPECT_EQ(DailyReward::GetRewardDay(), 1);
  EXPECT_FALSE(DailyReward::HasRecivedReward(7));
}

}  // namespace
