/*
 * Drives DesktopDevice through the platform's NativeInterface, the way the game reaches it:
 * country, web addresses, alerts, shares, notifications and identity. Install puts one device in
 * place as both companion and notification service, and the calls then go through the static
 * interface. An outside screen is played as a pause and a later resume, which a listening
 * component writes down, so the tests can check the order as well as the answers. The platform's
 * state is static, so the fixture resets it before and after each test, and time comes from a fake
 * clock.
 */
#include "desktop/desktop_device.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "desktop/ads/desktop_ads.h"
#include "platform/ads/ad_service.h"

#include "app/task_manager.h"
#include "desktop/desktop_alert.h"
#include "platform/context.h"
#include "platform/native/alarm.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "platform/profile.h"
#include "runtime/assets/resources.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

using namespace std::chrono_literals;
using Kestrune::NativeInterface;

// Writes down the pauses and resumes in the order in which they arrive. The list is static so that
// tests can read it without holding the component; SetUp empties it before each test.
class PauseLog : public rt::Component {
  RT_COMPONENT(PauseLog)
 public:
  static inline std::vector<std::string> heard;

 protected:
  void OnPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

RT_DESCRIBE(PauseLog, rt::Component) {}

class Desktop : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Prefs::OpenInMemory();
    rt::Clocks::UseFake(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29});
    Reset();
    TaskManager::EnsureRunner();
    PauseLog::heard.clear();
    // Created after the list is cleared, so what it holds at the start of a test comes from that
    // test.
    rt::Object::Create("Listener")->Add<PauseLog>();
  }
  void TearDown() override {
    // The installed services are taken away before the reset, so the next test does not start with
    // this one's device.
    Kestrune::Promotion::AdService::Install(nullptr);
    Kestrune::Native::Companion::Install(nullptr);
    Kestrune::Native::LocalNotification::Install(nullptr);
    Reset();
    rt::Clocks::Reset();
    EngineTest::TearDown();
  }
  static void Reset() {
    Kestrune::Platform::Reset();
    Kestrune::Profile::Reset();
    Kestrune::NativeInterface::Reset();
    Kestrune::Context::Reset();
    Kestrune::Alarm::Reset();
  }
  std::shared_ptr<DesktopDevice> Install(DesktopDevice::Settings s = {}) {
    // Swaps just the default opener, so no test starts a browser. A test that names an opener of
    // its own keeps it.
    if (s.urlOpener == "xdg-open") s.urlOpener = "true";  // a program that opens nothing, and succeeds
    auto device = std::make_shared<DesktopDevice>(std::move(s));
    // The one device is handed to both services, so a failure set on it, or a notification it
    // keeps, is seen through either path.
    Kestrune::Native::Companion::Install(device);
    Kestrune::Native::LocalNotification::Install(device);
    Kestrune::Promotion::AdService::Install(std::make_shared<DesktopAdService>());
    return device;
  }
};

// The country is the part after the underscore, up to a dot, an at sign or the end, and it counts
// when it is exactly two letters. So "pt_br.utf8" gives "BR" in capitals, while "en_USA" with
// three letters and "_1X" with a digit give nothing.
TEST_F(Desktop, TheCountryComesFromTheCommandLineElseTheLocale) {
  struct Case {
    const char* locale;
    const char* country;
  };
  for (Case c :
       {Case{"de_DE.UTF-8", "DE"}, Case{"ko_KR", "KR"}, Case{"pt_br.utf8", "BR"}, Case{"sr_RS@latin", "RS"},
        Case{"C", ""}, Case{"POSIX", ""}, Case{"en", ""}, Case{"en_USA", ""}, Case{"_1X", ""}})
    EXPECT_EQ(DesktopDevice::CountryOfLocale(c.locale), c.country) << c.locale;

  // The environment belongs to the whole process, so the variable is removed again at the end of
  // the test.
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  Install();
  EXPECT_EQ(NativeInterface::GetCurrentLocaleID(), "FR") << "the locale's, not a fixed fallback";
  // Clears what the interface holds from the first device, so that the second answer must come
  // from the new one. The locale still says FR, which shows that the given country goes first.
  Kestrune::NativeInterface::Reset();
  DesktopDevice::Settings korea;
  korea.country = "KR";
  Install(korea);
  EXPECT_EQ(NativeInterface::GetCurrentLocaleID(), "KR");
  unsetenv("LC_ALL");
}

TEST_F(Desktop, AWebAddressOpensBetweenAPauseAndAResumeAndNothingElseOpens) {
  Install();
  Kestrune::Platform::Init();
  {
    test::ExpectErrors errors;
    // A file address and a text shaped like a program option are each refused with one warning.
    // Neither reaches the opener, and the game is not paused.
    NativeInterface::OpenURL("file:///etc/passwd");
    NativeInterface::OpenURL("--help");
    EXPECT_EQ(errors.Warnings().size(), 2u);
  }
  EXPECT_FALSE(Kestrune::Platform::Info()->recoverPoint) << "no trip was made, none may hold over";
  NativeInterface::OpenReviewPage("com.pebblo.match");
  EXPECT_FALSE(Kestrune::Platform::Info()->recoverPoint) << "the desktop has no store page to visit";
  Step();
  EXPECT_TRUE(PauseLog::heard.empty());
  // The pause is heard inside the call and the resume in the next frame, as if the player had left
  // for the browser and come back.
  NativeInterface::OpenURL("https://pebblo-match.example.org/terms");
  EXPECT_EQ(PauseLog::heard, std::vector<std::string>{"pause"});
  Step();
  EXPECT_EQ(PauseLog::heard, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_FALSE(Kestrune::Platform::Info()->recoverPoint) << "the resume cleared the trip";
}

TEST_F(Desktop, AnOpenerThatFailsIsAWarningAndTheGameGoesOn) {
  DesktopDevice::Settings broken;
  // No program has this name, so the first failure is a real one from starting it. The second
  // below is made by the device's own failure switch.
  broken.urlOpener = "no-such-opener-here";
  auto device = Install(broken);
  Kestrune::Platform::Init();
  test::ExpectErrors errors;
  // The pause around the outside screen also drops a session event, said in a warning of its own.
  auto openerWarnings = [&errors] {
    std::vector<std::string> out;
    for (const std::string& w : errors.Warnings())
      if (w.find("LogEventToCloud") == std::string::npos) out.push_back(w);
    return out;
  };
  NativeInterface::OpenURL("https://pebblo-match.example.org/");
  EXPECT_EQ(openerWarnings().size(), 1u);
  device->MakeFail(DesktopDevice::Failure::OpenUrl);
  NativeInterface::OpenURL("https://pebblo-match.example.org/");
  ASSERT_EQ(openerWarnings().size(), 2u);
  EXPECT_NE(openerWarnings()[1].find("could not open"), std::string::npos) << openerWarnings()[1];
}

TEST_F(Desktop, TheInWindowAlertAnswersExactlyOnce) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
  Install();
  std::vector<bool> answers;
  NativeInterface::ShowAlert("Gift", "100 coins", "OK", "Later",
                             [&answers](bool ok) { answers.push_back(ok); });
  DesktopAlert* alert = DesktopAlert::Current();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(PauseLog::heard, std::vector<std::string>{"pause"});
  // Both buttons are pressed before a frame has passed. The first one decides, and the second must
  // neither answer again nor change the answer.
  alert->Obj().SendMessage("OnNegative");
  alert->Obj().SendMessage("OnPositive");
  Step();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(PauseLog::heard, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_EQ(DesktopAlert::Current(), nullptr);

  NativeInterface::ShowAlert("Notice", "Hello", "OK", [&answers](bool ok) { answers.push_back(ok); });
  ASSERT_NE(DesktopAlert::Current(), nullptr);
  // The call without a second button text leaves that button in the panel but switches it off.
  EXPECT_FALSE(DesktopAlert::Current()->Obj().Find("Panel/Negative")->ActiveSelf()) << "one button";
  DesktopAlert::Current()->Obj().SendMessage("OnPositive");
  // The answer is there without a further frame, so the callback runs inside the button's message.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(Desktop, AnAlertWithoutItsPanelCountsAsCancelled) {
  const std::filesystem::path assets = rt::Resources::Root();
  // Points the resources at a folder without the game's assets, so the alert cannot load its
  // panel.
  rt::Resources::SetRoot(testing::TempDir());
  Install();
  std::vector<bool> answers;
  {
    test::ExpectErrors errors;
    NativeInterface::ShowAlert("Gift", "100 coins", "OK", [&answers](bool ok) { answers.push_back(ok); });
  }
  // The root is shared by the whole process and must be put back for the tests that follow.
  rt::Resources::SetRoot(assets);
  // The caller gets a false and not silence; code that waits for the alert goes on as if the
  // player had declined.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(Desktop, SharesAndPicksComeBackCancelledAfterAPauseAndResume) {
  Install();
  std::vector<std::string> results;
  NativeInterface::ShowShare(
      "t", "m", [&results](bool cancelled) { results.push_back(cancelled ? "cancelled" : "shared"); });
  // A pick that comes to nothing does not call its callback, so the list below holds the share's
  // answer alone.
  NativeInterface::SelectAlbum(64, 64, "x.png", [&results](std::string p) { results.push_back(p); });
  Step();
  EXPECT_EQ(results, std::vector<std::string>{"cancelled"});
  // Both pauses come inside their calls, before any frame has run, and both resumes follow in the
  // next frame.
  EXPECT_EQ(PauseLog::heard, (std::vector<std::string>{"pause", "pause", "resume", "resume"}));
}

TEST_F(Desktop, NotificationsAreKeptAndLoggedWhenDue) {
  auto device = Install();
  // Due 30 minutes ahead on the fake clock, so the frame below must leave it unannounced. The
  // clock is then set 31 minutes on, one past the due time.
  AlarmAndroidExt::Register("HeartAlarm1", "Lives", "Your lives are full", rt::Clocks::UtcNow() + 30min, "");
  ASSERT_EQ(device->Notifications().size(), 1u);
  Step();
  EXPECT_FALSE(device->Notifications().at(0).announced);
  rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + 31min);
  Step();
  // An announced notification stays in the list, marked, until it is unregistered.
  EXPECT_TRUE(device->Notifications().at(0).announced);
  Kestrune::Alarm::Unregister("HeartAlarm1");
  EXPECT_TRUE(device->Notifications().empty());
}

TEST_F(Desktop, TheDeviceAnswersWithTheGamesOwnIdentity) {
  DesktopDevice::Settings game;
  game.versionName = "0.9.1";
  auto device = Install(game);
  EXPECT_EQ(NativeInterface::GetBundleVersion(), "0.9.1");
  EXPECT_EQ(NativeInterface::GetBundleIdentifier(), "com.pebblo.match");
  EXPECT_GT(NativeInterface::GetUsedMemoryByMegabytes(), 0.0f);
  EXPECT_FALSE(NativeInterface::HasCamera());
  EXPECT_TRUE(Kestrune::Profile::ADID().ends_with("_GUID")) << "the desktop has no advertising id";
  device->MakeFail(DesktopDevice::Failure::Init);
  // With the failure switched on, init answers false, which lets a test play a device that does
  // not start.
  EXPECT_FALSE(device->init());
}

}  // namespace
