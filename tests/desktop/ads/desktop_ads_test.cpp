// The desktop's advertising service under the real ad manager: loads answer later or fail when told,
// and the local cards open, are clicked, reward before closing, and earn nothing closed early.
#include "desktop/ads/desktop_ads.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/task_manager.h"
#include "desktop/ads/ad_card.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/adhub_interstitial.h"
#include "platform/ads/configuration.h"
#include "platform/analytics/analytics_service.h"
#include "platform/context.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "runtime/assets/resources.h"
#include "runtime/core/component.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/input.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"

namespace desktop_ads_test {

/// Counts the game's pauses and resumes, as the platform context sees them.
class PauseCounter : public rt::Component {
  RT_COMPONENT(PauseCounter)
 public:
  int pauses = 0, resumes = 0;

 protected:
  // The conditional picks one of the two counters itself, not a copy of it, so the increment lands
  // in the member.
  void OnPause(bool paused) override { ++(paused ? pauses : resumes); }
};
RT_DESCRIBE(PauseCounter, rt::Component) {}

namespace {

// Swallows whatever the ad manager and the platform log, so that the tests need no real analytics.
class QuietAnalytics : public Kestrune::AnalyticsService {
 public:
  void LogEvent(std::string_view, const Params&) override {}
  void SetUserId(std::string_view) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void SetCollectionEnabled(bool) override {}
  void Shutdown() override {}
};

// Sets up a fresh platform with the desktop's ad service and a real AdManager on one object. The
// tests talk to the manager as the game would, move time on with Step, and reach the open card
// through AdCard::Current().
class DesktopAds : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    rt::Prefs::OpenInMemory();
    rt::Clocks::UseFake(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29});
    Kestrune::Platform::Reset();
    Kestrune::Profile::Reset();
    Kestrune::Context::Reset();
    AdManager::ResetStatics();
    TaskManager::EnsureRunner();
    Kestrune::AnalyticsService::Install(std::make_unique<QuietAnalytics>());
    Kestrune::Platform::SetCheckAndFixedServices(true);
    Kestrune::Platform::SetFinishedCheckServices(true);
    Kestrune::Promotion::AdService::Install(service);
    // One unit of each kind is configured. Their keys come back in the service's request log, as
    // the i in "interstitial i npa=0".
    Kestrune::Promotion::Configuration::OverrideResourceJson(R"({"order": [
        {"adNetwork": "adhub", "adType": "BANNER", "primaryKey": "b"},
        {"adNetwork": "adhub", "adType": "INTERSTITIAL", "primaryKey": "i"},
        {"adNetwork": "adhub", "adType": "VIDEO", "primaryKey": "v"}]})");
    // Names the zone that the interstitial tests ask for, with an interval of 0 so that no waiting
    // time stands in the way of a show.
    rt::Prefs::Get().SetString("InterstitialZone", R"([{"Name": "PlayScene", "When": "IN", "Interval": 0}])");
    rt::Prefs::Get().SetString("CurrentVersion", Kestrune::NativeInterface::GetBundleVersion());
    rt::Object* holder = rt::Object::Create("__KestrunePlatform__");
    counter = holder->Add<PauseCounter>();
    // The manager comes last, when the service, the ad order and the stored settings are in place.
    // No test has to call Run for the first video: that load gets under way without it.
    manager = holder->Add<AdManager>();
  }
  void TearDown() override {
    rt::Object::Destroy(&manager->Obj());
    // One frame passes after the destroy while the services are still installed, and they are
    // taken away afterwards.
    Step();
    Kestrune::Promotion::Configuration::OverrideResourceJson(std::nullopt);
    Kestrune::Promotion::AdService::Install(nullptr);
    Kestrune::AnalyticsService::Install(nullptr);
    AdManager::ResetStatics();
    Kestrune::Context::Reset();
    Kestrune::Platform::Reset();
    rt::Clocks::Reset();
    EngineTest::TearDown();
  }
  /// Runs the frames in which every load of the service has answered.
  void Loads() { Step(DesktopAdService::kLoadFrames + 2); }

  // The test keeps its own share of the installed service, to make it fail and to read its
  // requests.
  std::shared_ptr<DesktopAdService> service = std::make_shared<DesktopAdService>();
  AdManager* manager = nullptr;
  PauseCounter* counter = nullptr;
};

TEST_F(DesktopAds, LoadsAnswerSomeFramesLaterAndFailWhenTheServiceIsMadeTo) {
  EXPECT_FALSE(manager->IsPossibleToShowVideo());
  // One frame short of the load time, so the video must still be missing.
  Step(DesktopAdService::kLoadFrames - 1);
  EXPECT_FALSE(manager->IsPossibleToShowVideo());
  Loads();
  EXPECT_TRUE(manager->IsPossibleToShowVideo());

  // From here on the loads answer with a failure. The new run asks again, and the interstitial
  // must not count as ready after the usual wait.
  service->MakeFail(true);
  manager->Run(AdManagerMode::Interstitial | AdManagerMode::Video);
  Loads();
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("PlayScene", true));
  EXPECT_EQ(service->Requests().back(), "interstitial i npa=0");
}

TEST_F(DesktopAds, AVideoCardRewardsOnlyOnceItsCountdownHasRunOut) {
  Loads();
  std::vector<bool> results;
  manager->ShowVideo("rvzone", [&](bool r) { results.push_back(r); }, 0);
  ASSERT_NE(AdCard::Current(), nullptr);
  // The pause does not have to come inside the show call, so the card gets its pause frames and
  // one more.
  Step(AdCard::kPauseFrames + 1);
  EXPECT_EQ(counter->pauses, 1);
  AdCard::Current()->OnClickClose();  // early: no reward
  Step(2);
  EXPECT_EQ(counter->resumes, 1);
  EXPECT_EQ(AdCard::Current(), nullptr);

  Loads();
  manager->ShowVideo("rvzone", [&](bool r) { results.push_back(r); }, 0);
  // Turns the countdown from seconds into frames at 60 a second, with two more for the edges. A
  // countdown of 5 seconds, for instance, would be 302 frames.
  Step(static_cast<int>(DesktopAdService::kRewardSeconds * 60) + 2);
  ASSERT_NE(AdCard::Current(), nullptr);
  EXPECT_TRUE(AdCard::Current()->RewardEarned());
  EXPECT_TRUE(results.size() == 1);  // the reward waits for the close
  AdCard::Current()->OnClickClose();
  Step(2);
  // The false comes from the first card, closed early, and the true from the second. Each show
  // answers once.
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_EQ(counter->pauses, 2);
  EXPECT_EQ(counter->resumes, 2);
}

// A screen may lock the input around its video (the ready popup does); the player could then never
// press the card's close button, so the card closes by itself once the reward is earned.
TEST_F(DesktopAds, UnderALockedInputARewardedCardClosesItselfWithItsReward) {
  Loads();
  std::optional<bool> result;
  // Locked before the show, as a popup would do it, so the card opens with the input already
  // blocked.
  rt::InputLock lock = rt::Input::Lock();
  manager->ShowVideo("rvzone", [&](bool r) { result = r; }, 0);
  ASSERT_NE(AdCard::Current(), nullptr);
  // Two frames more than the countdown needs in the test above, which leaves the card time to
  // close itself and go away.
  Step(static_cast<int>(DesktopAdService::kRewardSeconds * 60) + 4);
  EXPECT_EQ(AdCard::Current(), nullptr);
  // An optional that is still empty would mean that the callback never ran, which a plain bool
  // could not tell from a false.
  EXPECT_EQ(result, true);
  lock.Release();
}

TEST_F(DesktopAds, AnInterstitialCardReportsAVisitAsAClick) {
  manager->Run(AdManagerMode::kAsConfigured);
  Loads();
  std::optional<bool> clicked;
  manager->ShowInterstitial("PlayScene", true, [&](bool c) { clicked = c; });
  ASSERT_NE(AdCard::Current(), nullptr);
  // The visit is remembered and reported through the callback as true; the close then takes the
  // card down.
  AdCard::Current()->OnClickVisit();
  AdCard::Current()->OnClickClose();
  Step(2);
  EXPECT_EQ(clicked, true);
  EXPECT_EQ(counter->pauses, 0);  // an in-window card does not send the game away
}

TEST_F(DesktopAds, StoppingTakesTheBannerAndAnOpenInterstitialDown) {
  manager->Run(AdManagerMode::kAsConfigured);
  Loads();
  EXPECT_TRUE(manager->BannerInst() != nullptr);
  std::optional<bool> clicked;
  manager->ShowInterstitial("PlayScene", true, [&](bool c) { clicked = c; });
  ASSERT_NE(AdCard::Current(), nullptr);
  manager->Stop();
  Step(2);
  // Stopping still answers the waiting callback, with false because nobody visited, so a caller
  // that waits for the ad is not left hanging.
  EXPECT_EQ(clicked, false);
  EXPECT_EQ(AdCard::Current(), nullptr);
}

}  // namespace
}  // namespace desktop_ads_test
