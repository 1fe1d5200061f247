// The first launch with every desktop stand-in in place, as the game starts: the consent step, then
// the platform's start-up.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/debugger.h"
#include "app/diagnostics_hooks.h"
#include "app/scene/scene.h"
#include "app/task_manager.h"
#include "desktop/desktop_platform.h"
#include "desktop/desktop_services.h"
#include "platform/consent/kx_consent.h"
#include "platform/context.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "platform/push.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/services/clock.h"
#include "runtime/services/http_client.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;

class FirstLaunch : public test::EngineTest {
 protected:
  // Preferences live in memory and the statics are reset before the launch, so no answer or
  // start-up state of an earlier test reaches this one.
  void SetUp() override {
    EngineTest::SetUp();
    rt::Prefs::OpenInMemory();
    ResetStatics();
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    profile = fs::path(testing::TempDir()) / ("first_launch_" + std::to_string(getpid()));
    fs::remove_all(profile);
    fs::create_directories(profile);
    TaskManager::EnsureRunner();
    // Samples the number of active requests late in each frame and keeps the highest, so a request
    // that has ended by the time of the check still shows. The hook captures this and has to be
    // removed before the fixture goes.
    httpHook = rt::Engine::AddPhaseHook(rt::Phase::Late,
                                        [this] { busiest = std::max(busiest, rt::Http::ActiveCount()); });
  }
  void TearDown() override {
    rt::Engine::RemovePhaseHook(httpHook);
    DesktopPlatform::Uninstall();
    ResetStatics();
    fs::remove_all(profile);
    EngineTest::TearDown();
  }
  // These classes keep process-wide state, so both SetUp and TearDown call this, and so does a
  // test that launches more than once.
  static void ResetStatics() {
    Kestrune::Platform::Reset();
    Kestrune::Profile::Reset();
    Kestrune::NativeInterface::Reset();
    Kestrune::Context::Reset();
    KXCommon::Push::Reset();
    KXConsent::Reset();
    Scene::Reset();
  }
  void Launch(const char* country) {
    DesktopPlatform::Install({.profileDir = profile, .country = country, .versionName = "0.1.0"});
    KXConsent::Begin([] { Kestrune::Platform::Init(); });
    Step(30);
  }
  // Every line the stand-ins recorded, in all their files.
  size_t RecordedLines() {
    size_t lines = 0;
    for (const char* file : {"analytics.jsonl", "crash.jsonl", "attribution.jsonl"}) {
      // A file that was never created gives a stream that fails at the first getline and adds no
      // lines, so zero covers both missing and empty files.
      std::ifstream in(profile / file);
      for (std::string line; std::getline(in, line);) ++lines;
    }
    return lines;
  }
  // Answers the dialog. The consent events come before the services' check has answered, so they are
  // lost (as the platform's start-up order has it); the analytics door says so in warnings.
  void Agree() {
    test::ExpectErrors lost;
    rt::Object* dialog = Scene::CurrentPopup();
    dialog->Find("Panel/Terms")->Get<rt::UiToggle>()->SetIsOn(true);
    // Not every dialog has a privacy toggle, so a missing one is skipped; the terms toggle is
    // required.
    if (rt::Object* privacy = dialog->Find("Panel/Privacy")) privacy->Get<rt::UiToggle>()->SetIsOn(true);
    dialog->SendMessage("OnClickStart");
    Step(120);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(lost.Errors().empty()) << lost.Errors().front();
    // Looks only at warnings that name LogEventToCloud and requires each to say the event was
    // dropped; other warnings pass unchecked.
    for (const std::string& line : lost.Warnings())
      if (line.find("LogEventToCloud") != std::string::npos)
        EXPECT_NE(line.find("is dropped"), std::string::npos) << line;
  }
  fs::path profile;
  int httpHook = 0;
  // Highest request count seen by the late-phase hook during the whole test, across repeated
  // launches.
  int busiest = 0;
};

TEST_F(FirstLaunch, AnEUPlayerIsRecordedOnlyOnceTheTermsAreAgreed) {
  Launch("DE");
  ASSERT_NE(Scene::CurrentPopup(), nullptr);
  EXPECT_EQ(Scene::CurrentPopup()->Name(), "ConsentEU_Portrait");
  // Gives the crash reporter something to record, so that the zero below means the line was held
  // back and not that there was none.
  Kestrune::Diagnostics::Debugger::LogWarning("a line for the crash reporter, before consent");
  EXPECT_EQ(RecordedLines(), 0u);
  EXPECT_FALSE(fs::exists(profile / "attribution.id")) << "not even an install id before consent";
  EXPECT_EQ(Kestrune::Platform::Info(), nullptr) << "the platform waits for the answer";
  Agree();
  ASSERT_NE(Kestrune::Platform::Info(), nullptr);
  // The services' check answers some frames after the start; the 120 frames stepped in Agree cover
  // that and the arrival of the push token.
  EXPECT_TRUE(Kestrune::Platform::FinishedCheckServices());
  EXPECT_TRUE(Kestrune::Platform::CheckAndFixedServices());
  EXPECT_TRUE(Kestrune::Platform::PushDeviceToken());
  EXPECT_GT(RecordedLines(), 0u) << "after consent the stand-ins record";
  EXPECT_EQ(busiest, 0) << "with the default settings no request is ever made";
}

TEST_F(FirstLaunch, KoreanAndWorldPlayersSeeTheirDialogAndStartAfterIt) {
  for (const char* country : {"KR", "US"}) {
    Launch(country);
    ASSERT_NE(Scene::CurrentPopup(), nullptr) << country;
    EXPECT_EQ(Scene::CurrentPopup()->Name(),
              std::string(country) == "KR" ? "ConsentKR_Portrait" : "ConsentWorld");
    Agree();
    EXPECT_NE(Kestrune::Platform::Info(), nullptr) << country;
    EXPECT_TRUE(Kestrune::Platform::IsTOSAgreed());
    // The second country needs a fresh start inside the same test, so the teardown and set-up
    // steps are repeated by hand. New in-memory preferences drop the agreement just given, without
    // which the next launch could not be a first one, and the task runner is ensured again after
    // the engine reset.
    DesktopPlatform::Uninstall();
    rt::Engine::Reset();
    rt::Prefs::OpenInMemory();
    ResetStatics();
    TaskManager::EnsureRunner();
  }
  EXPECT_EQ(busiest, 0);
}

}  // namespace
