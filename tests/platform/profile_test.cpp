/*
 * Tests the player's profile: level bits, install time, version, identifiers, session time and
 * frame rate. Profile caches these in statics and keeps some in the preference store, so the tests
 * write the store directly or call Restart to see which of the two a value came from. The fake
 * clock sets the date, while Step lets play time pass.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include "app/debugger.h"
#include "platform/platform_fixture.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace {

using namespace std::chrono_literals;
using Kestrune::Profile;

// The list is static and survives Restart, so the version test can count the messages of both its
// runs together.
class VersionListener : public rt::Component {
  RT_COMPONENT(VersionListener)
 public:
  static inline std::vector<std::vector<std::string>> heard;
  void OnAppVersionChanged(const std::vector<std::string>& versions) { heard.push_back(versions); }
};

RT_DESCRIBE(VersionListener, rt::Component) {
  d.Message("OnAppVersionChanged", &VersionListener::OnAppVersionChanged);
}

class Profiles : public platform_test::PlatformTest {};

TEST_F(Profiles, TheUserLevelIsABitSetWithADefaultAndAFloor) {
  EXPECT_EQ(Profile::UserLv(), 1024);
  EXPECT_EQ(Profile::AdFrequency(), 1.0f);
  EXPECT_EQ(Profile::ToString(),
            "SU(False) LL(False) LR(False) EC(False) AT(False) DA(False) EI(False) FQ(1)");
  struct Case {
    int lv;
    float frequency;
  };
  // The advertising frequency is the part of the level from bit 8 up, in quarters: 3 gives 0.75,
  // 15 gives 3.75, and the default 1024 is 4 << 8, which gives 1. The cheat bit in the last case
  // leaves it alone.
  for (Case c : {Case{3 << 8, 0.75f}, Case{15 << 8, 3.75f}, Case{Profile::ENABLE_CHEAT | (4 << 8), 1.0f}}) {
    Profile::SetUserLv(c.lv);
    EXPECT_EQ(Profile::AdFrequency(), c.frequency) << c.lv;
    EXPECT_EQ(rt::Prefs::Get().GetInt("Profile.userLv"), c.lv);
  }
  EXPECT_TRUE(Profile::IsEnableCheat());
  // Zero and negative levels are replaced by the default, and the default is stored too, so a bad
  // value does not come back in the next run.
  for (int bad : {0, -5}) {
    test::ExpectErrors errors;
    Profile::SetUserLv(bad);
    EXPECT_TRUE(errors.Saw("Profile.SetUserLv out of range set to default : " + std::to_string(bad)));
    EXPECT_EQ(Profile::UserLv(), 1024);
    EXPECT_EQ(rt::Prefs::Get().GetInt("Profile.userLv"), 1024);
  }
}

TEST_F(Profiles, ALevelForOneRunOutranksTheServerAndIsNeverStored) {
  rt::Prefs::Get().SetInt("Profile.userLv", 2048);
  // Held in memory only. While it is set, SetUserLv still writes the store but UserLv keeps
  // returning this level, until a new run forgets it.
  Profile::SetRunUserLv(Profile::LOG_LOCAL | 1024);
  EXPECT_TRUE(Profile::IsLogLocal());
  EXPECT_TRUE(Kestrune::Diagnostics::Debugger::EnableLocalLog());
  Profile::SetUserLv(1024);  // the EU reset, or the server's answer
  EXPECT_EQ(Profile::UserLv(), Profile::LOG_LOCAL | 1024);
  EXPECT_EQ(rt::Prefs::Get().GetInt("Profile.userLv"), 1024) << "the server's level is kept for later runs";
  Restart();
  EXPECT_EQ(Profile::UserLv(), 1024);
  EXPECT_FALSE(Kestrune::Diagnostics::Debugger::EnableLocalLog());
}

TEST_F(Profiles, TheAdTestBitMakesOneAutomationServerThatOutlivesTheBit) {
  int added = 0;
  // The function returns a reference to the hook, which is set by assignment. It must be in place
  // before the bit is first set, since the server is made then.
  Profile::AddAutomationServer() = [&added](rt::Object&) { ++added; };
  Profile::SetUserLv(Profile::AD_TEST | 1024);
  Profile::SetUserLv(Profile::AD_TEST | 1024);
  // Clearing the bit does not remove the server, and setting it twice did not add a second one or
  // call the hook again.
  Profile::SetUserLv(1024);
  EXPECT_EQ(rt::Engine::FindObjects("AutomationServer").size(), 1u);
  EXPECT_EQ(added, 1);
}

TEST_F(Profiles, TheInstallTimeReadsTheSameInEveryZoneAndRun) {
  std::string first = Profile::InstallTimeStr();
  // The text is kept in URL-encoded form, with a plus for a space and %3a for a colon.
  EXPECT_EQ(first, "2026-12-28+22%3a00%3a00+GMT");
  EXPECT_EQ(rt::Prefs::Get().GetString("InstallTime"), first);
  for (auto offset : {-5h, 0h, 14h}) {
    Restart();
    rt::Clocks::SetUtcOffset(offset);
    EXPECT_EQ(Profile::InstallTimeStr(), first) << offset.count();
    EXPECT_EQ(Profile::InstallTime(), kStart);
  }
  EXPECT_EQ(Profile::DaysAfterInstall(), 0);
  // Calendar days are counted, not spans of 24 hours: two hours after 22:00 it is already the next
  // day. The offset is still 14 hours from the loop, where local time would not have changed its
  // date, so the day is UTC's.
  rt::Clocks::SetFakeNow(kStart + 2h);  // past midnight UTC
  EXPECT_EQ(Profile::DaysAfterInstall(), 1);
  // 22:00 on the 28th plus 49 hours is 23:00 on the 30th, two dates later.
  rt::Clocks::SetFakeNow(kStart + 49h);  // late on the second day after
  EXPECT_EQ(Profile::DaysAfterInstall(), 2);
}

TEST_F(Profiles, AnUnreadableInstallTimeIsLoggedAndReplacedByNow) {
  rt::Prefs::Get().SetString("InstallTime", "yesterday");
  test::ExpectErrors errors;
  EXPECT_EQ(Profile::InstallTime(), kStart);
  EXPECT_TRUE(errors.Saw("Profile.InstallTime parse Error : yesterday"));
  EXPECT_EQ(rt::Prefs::Get().GetString("InstallTime"), "2026-12-28+22%3a00%3a00+GMT");
}

TEST_F(Profiles, AVersionChangeIsBroadcastOnceAndRemembered) {
  VersionListener::heard.clear();
  rt::Object::Create("Listener")->Add<VersionListener>();
  Profile::Init();
  EXPECT_FALSE(Profile::IsVersionChanged()) << "a first run starts at its install version";
  EXPECT_EQ(Profile::InstallVersion(), "1.3.0");

  // Stands in for an earlier run with an older version; Restart makes Init read it afresh.
  rt::Prefs::Get().SetString("CurrentVersion", "1.2.0");
  Restart();
  // The restart removed the first listener, and Init sends the message itself, so the new one has
  // to exist before it.
  rt::Object::Create("Listener")->Add<VersionListener>();
  Profile::Init();
  EXPECT_TRUE(Profile::IsVersionChanged());
  EXPECT_EQ(Profile::OldVersion(), "1.2.0");
  EXPECT_EQ(Profile::CurrentVersion(), "1.3.0");
  EXPECT_EQ(VersionListener::heard, (std::vector<std::vector<std::string>>{{"1.2.0", "1.3.0"}}));
  EXPECT_EQ(rt::Prefs::Get().GetString("CurrentVersion"), "1.3.0");
}

TEST_F(Profiles, ADeviceWithoutAdvertisingIdGetsAGeneratedOneThatStays) {
  std::string adid = Profile::ADID();
  EXPECT_TRUE(adid.ends_with("_GUID")) << adid;
  // A GUID in text form has 36 characters and the suffix adds 5.
  EXPECT_EQ(adid.size(), 36u + 5u);
  EXPECT_NE(adid, Profile::UUID());
  std::string uuid = Profile::UUID();
  // The generated identifier was stored, so it wins even though the device now offers one of its
  // own.
  device->advertisingId = "later-id";
  Restart();
  EXPECT_EQ(Profile::ADID(), adid);
  EXPECT_EQ(Profile::UUID(), uuid);
}

TEST_F(Profiles, DailySessionTimeCountsEachSecondOnce) {
  Profile::Init();
  Step(60);  // one second of play
  EXPECT_NEAR(Profile::DailySessionTime(), 1.0f, 1e-3) << "the first read of a day";
  // A read adds only the time since the last read. Adding the whole play time again would give 1 +
  // 2 = 3.
  Step(60);
  EXPECT_NEAR(Profile::DailySessionTime(), 2.0f, 1e-3) << "the same second is not counted twice";
  // 22:00 plus three hours is 01:00 of the next UTC day, though in the fixture's local time the
  // date is the same.
  rt::Clocks::SetFakeNow(kStart + 3h);  // a new UTC day
  EXPECT_EQ(Profile::DailySessionCount(), 0);
  Profile::SetDailySessionCount(4);
  EXPECT_EQ(Profile::DailySessionCount(), 4);
}

TEST_F(Profiles, TheFrameRateIsTheMeanOfTheLast120SamplesAndZeroWithout) {
  EXPECT_EQ(Profile::FPS(), 0.0f);
  // A zero that must drop out of the window. Were it still counted, the mean would be 7200 / 121,
  // about 59.5.
  Profile::UpdateFPSHistory(0);
  for (int i = 0; i < 120; ++i) Profile::UpdateFPSHistory(60);
  EXPECT_EQ(Profile::FPS(), 60.0f) << "the 121st sample dropped the first";
}

}  // namespace
