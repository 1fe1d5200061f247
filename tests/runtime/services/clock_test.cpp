/*
 * Checks the real and the faked clocks, and the local offset laid over them. A fake clock moves
 * when told to, carrying the monotonic time and the wall time forward together, while setting the
 * wall time moves that one alone. The offset comes from the TZ variable unless a fixed one is set.
 * Both the clocks and TZ are shared by the process, so the fixture restores them around each test.
 */
#include "runtime/services/clock.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace std::chrono_literals;
using rt::Clocks;

namespace {

const Clocks::TimePoint kLeapDay = date::sys_days{date::year{2024} / 2 / 29} + 13h + 30min;

class ClocksTest : public testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may not survive the setenv calls in
    // the tests.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    Clocks::Reset();
  }
  void TearDown() override {
    if (savedTz_) {
      setenv("TZ", savedTz_->c_str(), 1);
    } else {
      // A variable that was unset before has to be removed again, as an empty one is not the same.
      unsetenv("TZ");
    }
    Clocks::Reset();
  }

 private:
  std::optional<std::string> savedTz_;
};

}  // namespace

TEST_F(ClocksTest, FakeClockStandsStillUntilAdvanced) {
  Clocks::UseFake(kLeapDay);
  EXPECT_TRUE(Clocks::IsFake());
  EXPECT_EQ(Clocks::RealTime(), 0.0);
  EXPECT_EQ(Clocks::UtcNow(), kLeapDay);

  Clocks::AdvanceRealTime(1.5);
  // A negative advance is ignored by both clocks: they stay at 1.5 s.
  Clocks::AdvanceRealTime(-10);
  EXPECT_EQ(Clocks::RealTime(), 1.5);
  EXPECT_EQ(Clocks::UtcNow(), kLeapDay + 1500ms);
}

TEST_F(ClocksTest, ManySmallStepsAddUpExactly) {
  Clocks::UseFake(kLeapDay);
  constexpr double kStep = 1.0 / 60;
  // A sixtieth of a second is no whole number of nanoseconds. Cutting each step to whole ones
  // would lose 2400 ns over the 3600 steps, and the exact comparison would fail.
  for (int i = 0; i < 60 * 60; ++i) Clocks::AdvanceRealTime(kStep);
  EXPECT_EQ(Clocks::UtcNow(), kLeapDay + 60s);
  EXPECT_NEAR(Clocks::RealTime(), 60.0, 1e-9);
}

TEST_F(ClocksTest, SettingTheWallClockLeavesRealTimeAlone) {
  Clocks::UseFake(kLeapDay);
  Clocks::AdvanceRealTime(10);
  Clocks::SetFakeNow(kLeapDay - 24h);  // the player winds the date back
  EXPECT_EQ(Clocks::UtcNow(), kLeapDay - 24h);
  EXPECT_EQ(Clocks::RealTime(), 10.0);
  Clocks::AdvanceRealTime(2);
  EXPECT_EQ(Clocks::UtcNow(), kLeapDay - 24h + 2s);
  EXPECT_EQ(Clocks::RealTime(), 12.0);
}

TEST_F(ClocksTest, RealModeReadsTheSystem) {
  EXPECT_FALSE(Clocks::IsFake());
  double before = Clocks::RealTime();
  // The real clock does not take an advance; the upper bound would be broken if it did.
  Clocks::AdvanceRealTime(1000);
  EXPECT_LT(Clocks::RealTime(), before + 1000);
  EXPECT_GE(Clocks::RealTime(), before);
  auto drift = Clocks::UtcNow() - std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(drift), 5s);
}

TEST_F(ClocksTest, LocalOffsetFollowsTzWithSummerTime) {
  struct Case {
    const char* tz;
    Clocks::TimePoint at;
    std::chrono::seconds offset;
  };
  const auto winter = date::sys_days{date::year{2024} / 1 / 15} + 12h;
  const auto summer = date::sys_days{date::year{2024} / 7 / 15} + 12h;
  // Zone rules written out in the variable itself, so no zone database is needed.
  for (const Case& c :
       {Case{"UTC0", winter, 0s}, Case{"IST-5:30", winter, 5h + 30min},
        Case{"EST5EDT,M3.2.0,M11.1.0", winter, -5h}, Case{"EST5EDT,M3.2.0,M11.1.0", summer, -4h}}) {
    // No reset follows the change, so the offset has to be read from the variable afresh for each
    // case.
    setenv("TZ", c.tz, 1);
    EXPECT_EQ(Clocks::UtcOffsetAt(c.at), c.offset) << c.tz;
  }

  setenv("TZ", "IST-5:30", 1);
  Clocks::UseFake(winter);
  rt::LocalDateTime local = Clocks::LocalNow();
  EXPECT_EQ(local.utc, winter);
  EXPECT_EQ(local.utcOffset, 5h + 30min);
  // Wall time is UTC plus the offset: 12:00 becomes 17:30.
  EXPECT_EQ(local.Wall(), winter + 5h + 30min);
}

TEST_F(ClocksTest, FixedOffsetOverridesTzUntilCleared) {
  setenv("TZ", "IST-5:30", 1);
  Clocks::SetUtcOffset(-3h);
  EXPECT_EQ(Clocks::LocalNow().utcOffset, -3h);
  Clocks::SetUtcOffset(std::nullopt);
  EXPECT_EQ(Clocks::LocalNow().utcOffset, 5h + 30min);
}

TEST_F(ClocksTest, ResetGoesBackToRealClocks) {
  Clocks::UseFake(kLeapDay);
  Clocks::AdvanceRealTime(100);
  Clocks::SetUtcOffset(2h);
  setenv("TZ", "UTC0", 1);
  Clocks::Reset();
  EXPECT_FALSE(Clocks::IsFake());
  EXPECT_LT(Clocks::RealTime(), 100);
  // Zero comes from TZ, which shows that the fixed two hours are gone as well.
  EXPECT_EQ(Clocks::LocalNow().utcOffset, 0s);
}
