#include "platform/native/alarm.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/native/local_notification.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

using namespace std::chrono_literals;
using Kestrune::Alarm;

// The device's scheduler as the alarms see it: what is scheduled under each code.
struct FakeScheduler : Kestrune::Native::LocalNotification {
  std::map<int, std::string> scheduled;
  std::vector<std::string> dates;
  bool registNotification(std::string_view message, std::string_view, std::string_view date, std::string_view,
                          int requestCode, bool) override {
    scheduled[requestCode] = message;
    dates.emplace_back(date);
    return true;
  }
  bool unregistNotification(int requestCode) override { return scheduled.erase(requestCode) > 0; }
};

class Alarms : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Prefs::OpenInMemory();
    rt::Clocks::UseFake(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 9h);
    rt::Clocks::SetUtcOffset(2h);
    Kestrune::Native::LocalNotification::Install(device);
    Alarm::Reset();
  }
  void TearDown() override {
    Kestrune::Native::LocalNotification::Install(nullptr);
    Alarm::Reset();
    rt::Clocks::Reset();
    EngineTest::TearDown();
  }
  std::vector<int> Codes() {
    std::vector<int> codes;
    for (const Alarm::Entry& e : Alarm::Entries()) codes.push_back(e.index);
    return codes;
  }
  std::shared_ptr<FakeScheduler> device = std::make_shared<FakeScheduler>();
};

TEST_F(Alarms, CodesAreReusedFromTheLowestFree) {
  struct Case {
    std::vector<int> held;
    int next;
  };
  for (const Case& c : {Case{{0, 1, 3}, 2}, Case{{1, 2}, 0}, Case{{}, 0}, Case{{0, 1}, 2}}) {
    Alarm::AllUnregister();
    for (int i = 0; i < 4; ++i) AlarmAndroidExt::RegisterInternal("t", "m", rt::Clocks::UtcNow(), "", false);
    for (int code = 0; code < 4; ++code)
      if (std::find(c.held.begin(), c.held.end(), code) == c.held.end()) Alarm::UnregisterInternal(code);
    EXPECT_EQ(AlarmAndroidExt::RegisterInternal("t", "m", rt::Clocks::UtcNow(), "", false), c.next);
  }
}

TEST_F(Alarms, AKeyHoldsOneNotificationAndTheListSurvivesARestart) {
  AlarmAndroidExt::Register("HeartAlarm1", "Lives", "first", rt::Clocks::UtcNow() + 30min, "");
  ASSERT_EQ(Codes(), std::vector<int>{0});
  EXPECT_EQ(Alarm::Entries()[0].date, rt::Clocks::UtcNow() + 30min);
  EXPECT_EQ(device->dates.back(), "03/01/2026 11:30:00") << "the local wall time, in the general form";

  AlarmAndroidExt::Register("HeartAlarm1", "Lives", "second", 2.0, "");
  EXPECT_EQ(device->scheduled, (std::map<int, std::string>{{0, "second"}}));
  EXPECT_EQ(rt::Prefs::Get().GetInt("KX_ALARM_HeartAlarm1", -1), 0);

  AlarmAndroidExt::Register("HeartAlarm1", "Lives", "past", rt::Clocks::UtcNow() - 1min, "");
  EXPECT_EQ(device->scheduled.at(0), "second") << "a moment in the past schedules nothing";

  Alarm::Reset();
  ASSERT_EQ(Alarm::Entries().size(), 1u);
  EXPECT_EQ(Alarm::Entries()[0].msg, "second");
  EXPECT_EQ(Alarm::Entries()[0].date, rt::Clocks::UtcNow() + 2h);

  Alarm::Unregister("NeverRegistered");
  Alarm::Unregister("HeartAlarm1");
  EXPECT_TRUE(device->scheduled.empty());
  EXPECT_FALSE(rt::Prefs::Get().HasKey("KX_ALARM_HeartAlarm1"));
  EXPECT_EQ(rt::Prefs::Get().GetString("Alarm"), "[]");
}

TEST_F(Alarms, CancellingAllForgetsTheKeysSoALaterCancelSparesAnotherKey) {
  AlarmAndroidExt::Register("Spin", "Spin", "free spin", 1.0, "");
  Alarm::AllUnregister();
  EXPECT_EQ(rt::Prefs::Get().GetString("Alarm"), "[]");
  EXPECT_FALSE(rt::Prefs::Get().HasKey("KX_ALARM_Spin"));

  AlarmAndroidExt::Register("Quest", "Quest", "daily quest", 1.0, "");
  ASSERT_EQ(rt::Prefs::Get().GetInt("KX_ALARM_Quest", -1), 0) << "the code the spin held";
  Alarm::Unregister("Spin");
  EXPECT_EQ(device->scheduled, (std::map<int, std::string>{{0, "daily quest"}}));
}

TEST_F(Alarms, ACancelOfAKeyWhoseCodeIsDamagedSparesTheOthers) {
  AlarmAndroidExt::Register("Spin", "Spin", "free spin", 1.0, "");
  AlarmAndroidExt::Register("Quest", "Quest", "daily quest", 1.0, "");
  ASSERT_EQ(rt::Prefs::Get().GetInt("KX_ALARM_Spin", -1), 0);
  for (const char* garbage : {"text", "negative", "no number"}) {
    SCOPED_TRACE(garbage);
    if (garbage == std::string("text")) rt::Prefs::Get().SetString("KX_ALARM_Quest", "\xff{");
    if (garbage == std::string("negative")) rt::Prefs::Get().SetInt("KX_ALARM_Quest", -5);
    if (garbage == std::string("no number")) rt::Prefs::Get().SetFloat("KX_ALARM_Quest", 0.5f);
    test::ExpectErrors errors;
    Alarm::Unregister("Quest");
    EXPECT_TRUE(errors.Errors().empty());
    EXPECT_EQ(errors.Warnings().size(), 1u);
    EXPECT_FALSE(rt::Prefs::Get().HasKey("KX_ALARM_Quest"));
    EXPECT_EQ(device->scheduled.count(0), 1u) << "the spin's notification, code 0, stays";
  }
}

TEST_F(Alarms, ADamagedStoredListIsLoggedAndTheRegistryStartsEmpty) {
  for (const char* text :
       {"not json", "[{\"index\":\"0\"}]", "[{\"index\":0,\"title\":\"a\",\"msg\":\"b\"}]", "{\"index\":0}",
        "[{\"index\":-1,\"title\":\"a\",\"msg\":\"b\",\"date\":\"x\"}]"}) {
    rt::Prefs::Get().SetString("Alarm", text);
    Alarm::Reset();
    test::ExpectErrors errors;
    EXPECT_TRUE(Alarm::Entries().empty()) << text;
    ASSERT_EQ(errors.Warnings().size(), 1u) << text;
    EXPECT_NE(errors.Warnings()[0].find("cannot be read"), std::string::npos) << text;
    EXPECT_TRUE(errors.Errors().empty()) << text;
  }
  EXPECT_EQ(AlarmAndroidExt::RegisterInternal("t", "m", rt::Clocks::UtcNow(), "", false), 0);
}

}  // namespace
