// The ad units over the advertising service: what a request carries, what the events report, how
// a unit starts over after a close or a failure, and that the service's threads only queue work.
#include <gmock/gmock.h>

#include <thread>

#include "platform/ads/ad_audio.h"
#include "platform/ads/ad_fixture.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/adhub_interstitial.h"
#include "platform/ads/adhub_video.h"
#include "platform/ads/configuration.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "support/expect_errors.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;

// Gives the tests the concrete units behind the manager's interfaces, for their status and adapter
// name, and a way to begin another run within one test.
class AdUnitTest : public AdTest {
 protected:
  Kestrune::Promotion::AdHubInterstitialImpl& Inter() {
    // The cast is unchecked, so it relies on the manager having made an AdHub unit for this kind.
    // The unit must exist, since the pointer is dereferenced; the same holds for Video().
    return static_cast<Kestrune::Promotion::AdHubInterstitialImpl&>(*manager->InterstitialInst());
  }
  /// A new run of the game with a new service, as after a restart.
  void Fresh() {
    // The old manager is destroyed and given a frame to go before the restart, so that it ends
    // with the service it was using. The analytics and service pointers are then replaced, because
    // the old ones belong to the previous run.
    if (manager) rt::Object::Destroy(&manager->Obj());
    manager = nullptr;
    Step();
    Restart();
    analytics = &UseAnalytics();
    // The same object is kept by the fixture and installed for the game, so events fired through
    // service reach the units.
    Kestrune::Promotion::AdService::Install(service = std::make_shared<FakeAdService>());
  }
  Kestrune::Promotion::AdHubVideoImpl& Video() {
    return static_cast<Kestrune::Promotion::AdHubVideoImpl&>(*manager->VideoInst());
  }
};

TEST_F(AdUnitTest, RequestsAskForUntargetedAdsOnlyInTheEuWithoutConsent) {
  struct Case {
    const char* country;
    bool targetingAgreed;
    const char* npa;
  };
  // Of the three cases only DE without consent expects "1". Consent turns it to "0", and so does a
  // country outside the EU even without consent.
  for (const Case& c : {Case{"DE", false, "1"}, Case{"DE", true, "0"}, Case{"US", false, "0"}}) {
    device->country = c.country;
    Fresh();
    // Consent is set after Fresh and before MakeManager, because the requests checked below are
    // already made when Run returns.
    Kestrune::Platform::SetIsTargetingAdsAgreed(c.targetingAgreed);
    MakeManager().Run(AdManagerMode::kAsConfigured);
    for (FakeView* view : {&service->Banner(), &service->Inter(), service->video.get()}) {
      ASSERT_EQ(view->requests.size(), 1u) << c.country;
      EXPECT_EQ(view->requests[0].extras.at("npa"), c.npa) << c.country << " " << c.targetingAgreed;
    }
  }
}

TEST_F(AdUnitTest, AnInterstitialAlwaysReportsItsAdapterAndOtherKindsTheirConfiguredNetwork) {
  Kestrune::Promotion::Configuration::OverrideResourceJson(AllThreeConfig("partnernet"));
  // With no adapter named by the service, the video falls back to the network in its order, here
  // "partnernet". The interstitial keeps reporting the service's adapter despite the same
  // configuration.
  service->video->adapter = "";
  MakeManager().Run(AdManagerMode::kAsConfigured);
  LoadAll();
  service->Banner().Loaded();
  Step();
  EXPECT_EQ(Inter().NetworkAdapterName(), "MediationAdapterA");
  EXPECT_EQ(Video().NetworkAdapterName(), "partnernet");

  Fresh();
  Kestrune::Promotion::Configuration::OverrideResourceJson(AllThreeConfig("adhub"));
  // Fresh installed a new service, so its video needs the blank adapter again. With "adhub" as the
  // configured network the fallback is "unknown" and not the network's own name.
  service->video->adapter = "";
  MakeManager();
  LoadAll();
  EXPECT_EQ(Video().NetworkAdapterName(), "unknown");
}

TEST_F(AdUnitTest, AClickedInterstitialReportsSuccessAndTheClickAndLoadsTheNextAdAtOnce) {
  MakeManager().Run(AdManagerMode::kAsConfigured);
  LoadAll();
  // Drops the events from loading, so that the list below holds just those of this show.
  analytics->events.clear();
  std::optional<bool> closed;
  manager->ShowInterstitial("PlayScene", true, [&](bool c) { closed = c; });
  // The time between asking for the ad and its opening is what the "delay" event reports, hence
  // the 1.5 below.
  Wait(1.5);
  service->Inter().Opening();
  service->Inter().Click();
  service->Inter().Closed();
  Step();
  EXPECT_EQ(closed, true);
  EXPECT_THAT(Impressions(), ElementsAre("chance PlayScene MediationAdapterA INTERSTITIAL",
                                         "delay PlayScene MediationAdapterA INTERSTITIAL 1.5",
                                         "success PlayScene MediationAdapterA INTERSTITIAL"));
  EXPECT_THAT(attribution->events, ElementsAre("at_ad_clicked interstitial MediationAdapterA PlayScene"));
  // An interstitial view serves one ad. The close destroys it and makes a second view that has
  // already sent its request, so the unit is Loading again without any retry delay.
  ASSERT_EQ(service->interstitials.size(), 2u);
  EXPECT_TRUE(service->interstitials[0]->destroyed);
  EXPECT_EQ(service->interstitials[1]->requests.size(), 1u);
  EXPECT_EQ(Inter().CurrentStatus(), Kestrune::Promotion::AdHubInterstitialImpl::Status::Loading);
}

// The first video is clicked and rewarded, the second is neither. The click reaches attribution in
// both kinds of ad, but for a video only the reward makes the result true.
TEST_F(AdUnitTest, AVideoReportsTheRewardNotTheClickAndOneClosedEarlyEarnsNothing) {
  MakeManager();
  LoadAll();
  analytics->events.clear();
  std::vector<bool> results;
  manager->ShowVideo("rvzone", [&](bool r) { results.push_back(r); }, 0);
  service->video->Opening();
  service->video->Click();
  service->video->Reward();
  service->video->Closed();
  Step();
  EXPECT_TRUE(manager->VideoAdShown());
  EXPECT_THAT(attribution->events, ElementsAre("at_ad_clicked rewardvideo MediationAdapterA rewardvideo"));

  // The same video object is loaded again, unlike an interstitial, which gets a new view for each
  // ad.
  service->video->Loaded();
  Step();
  manager->ShowVideo("rvzone", [&](bool r) { results.push_back(r); }, 0);
  service->video->Opening();
  service->video->Closed();
  Step();
  EXPECT_THAT(results, ElementsAre(true, false));
  // The "loaded" event has a blank where the zone would stand, since a load belongs to no zone.
  // The early close ends in "fail" where the rewarded video ends in "success".
  EXPECT_THAT(Impressions(),
              ElementsAre("chance rvzone MediationAdapterA VIDEO", "delay rvzone MediationAdapterA VIDEO 0",
                          "success rvzone MediationAdapterA VIDEO", "loaded  MediationAdapterA VIDEO",
                          "chance rvzone MediationAdapterA VIDEO", "delay rvzone MediationAdapterA VIDEO 0",
                          "fail rvzone MediationAdapterA VIDEO"));
  // One request at the start and one after each of the two closes make three.
  EXPECT_EQ(service->video->requests.size(), 3u);  // the next video is asked for after every close
}

TEST_F(AdUnitTest, AnInterstitialThatCannotShowAnswersFalseAndLoadsAgain) {
  MakeManager().Run(AdManagerMode::kAsConfigured);
  LoadAll();
  service->Inter().loaded = false;  // the service lost its ad
  std::optional<bool> closed;
  manager->ShowInterstitial("PlayScene", true, [&](bool c) { closed = c; });
  // A bare optional is tested for having a value, so this checks that no answer has come yet. The
  // comparison after the Step checks that the answer came and was false.
  EXPECT_FALSE(closed);
  Step();
  EXPECT_EQ(closed, false);
  ASSERT_EQ(service->interstitials.size(), 2u);
  service->Inter().Loaded();
  Step();
  EXPECT_TRUE(Inter().IsLoaded());
}

// Time is counted in frames here: seconds divided by kStep. At 29 s there is no second view yet,
// and at 30.5 s both units have tried again.
TEST_F(AdUnitTest, AFailedLoadIsRetriedAfterThirtySecondsUntilTheUnitIsStopped) {
  MakeManager().Run(AdManagerMode::kAsConfigured);
  Step();
  service->Inter().Failed();
  service->video->Failed();
  Step();
  EXPECT_TRUE(service->Inter().destroyed);
  Step(static_cast<int>(29 / rt::time::kStep));
  EXPECT_EQ(service->interstitials.size(), 1u);
  Step(static_cast<int>(1.5 / rt::time::kStep));
  ASSERT_EQ(service->interstitials.size(), 2u);
  // The failed interstitial was replaced by a new view, while the video sends its second request
  // through the same object.
  EXPECT_EQ(service->video->requests.size(), 2u);

  service->Inter().Failed();
  Step();
  {
    test::ExpectErrors errors;  // destroying a unit whose service object already went asserts
    manager->Stop();
    EXPECT_TRUE(errors.Saw("AdHubInterstitialImpl]_Destroy()_:_adhub_is_null"));
  }
  // 40 s is well past the 30 s retry, so an unchanged count shows that Stop cancelled the pending
  // try.
  Step(static_cast<int>(40 / rt::time::kStep));
  EXPECT_EQ(service->interstitials.size(), 2u);

  // A run without videos drops the video unit: its pending try goes with it.
  service->video->Failed();
  Step();
  // The failure above left a retry waiting. Dropping the unit sets its status to None, and the
  // request count stays at 2 after more than 30 s.
  manager->Run(AdManagerMode::Interstitial);
  Step(static_cast<int>(40 / rt::time::kStep));
  EXPECT_EQ(Video().CurrentStatus(), Kestrune::Promotion::AdHubVideoImpl::Status::None);
  EXPECT_EQ(service->video->requests.size(), 2u);
}

TEST_F(AdUnitTest, TheServicesThreadsOnlyQueueWorkForTheMainThread) {
  MakeManager().Run(AdManagerMode::kAsConfigured);
  Step();
  // The join guarantees that both events have been delivered before the checks, so seeing no
  // effect means the work is queued and not merely late. It also keeps the two threads from
  // touching the fakes at the same time.
  std::thread([this] {
    service->Inter().Loaded();
    service->video->Loaded();
  }).join();
  EXPECT_FALSE(manager->IsPossibleToShowVideo());
  EXPECT_TRUE(Impressions().empty());
  Step();
  EXPECT_TRUE(manager->IsPossibleToShowVideo());
  EXPECT_EQ(Impressions().size(), 2u);
}

TEST_F(AdUnitTest, TheSoundIsPausedWhileAFullScreenAdIsUpAndThenAsItWas) {
  // The second round starts with the sound already paused, and closing the ad must then leave it
  // paused. A unit that simply resumed the sound would pass the first round alone.
  for (bool pausedBefore : {false, true}) {
    Kestrune::Promotion::AdAudio::SetPaused(pausedBefore);
    if (!manager) {
      MakeManager().Run(AdManagerMode::kAsConfigured);
      LoadAll();
    }
    // The manager is kept for the second round, where the ad of the first would still hold back
    // the zone. Resetting the skip window and the last display time lets the show through.
    manager->SkipInterstitial(0);
    manager->SetLastDisplayTime(-1000);
    manager->ShowInterstitial("PlayScene", true, nullptr);
    service->Inter().Opening();
    Step();
    EXPECT_TRUE(Kestrune::Promotion::AdAudio::Paused());
    service->Inter().Closed();
    Step();
    EXPECT_EQ(Kestrune::Promotion::AdAudio::Paused(), pausedBefore);
    service->Inter().Loaded();
    Step();
  }
}

TEST_F(AdUnitTest, AdsMutedSilenceTheService) {
  MakeManager();
  // Muting sets the volume to 0 as well as the mute flag, and unmuting has to undo both.
  manager->SetAdsMuted(true);
  EXPECT_EQ(service->volume, 0);
  EXPECT_TRUE(service->muted);
  manager->SetAdsMuted(false);
  EXPECT_EQ(service->volume, 1);
  EXPECT_FALSE(service->muted);
}

}  // namespace
}  // namespace ads_test
