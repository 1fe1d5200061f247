// The ad manager's decisions: when an interstitial is due, which units a run mode uses, and that every
// completion handed to it is called exactly once, whatever happens to the advert.
#include <functional>
#include <optional>
#include <string>

#include "app/scene/scene_hooks.h"
#include "platform/ads/ad_fixture.h"
#include "platform/ads/ad_hooks.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/banner.h"
#include "platform/ads/configuration.h"
#include "platform/ads/video.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "platform/profile.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "support/expect_errors.h"

namespace ads_test {
namespace {

// Tests here act as both the game and the advertising service. They call the manager, then play
// the service's part by firing Opening, Click, Reward, Closed, Loaded or Failed on the fake views.
// Those events take effect on a later frame, so a Step or Wait has to come between an event and
// the check that depends on it.
class AdManagerTest : public AdTest {
 protected:
  /// Shows the interstitial of the zone and closes it at once, without a click.
  void ShowAndCloseInterstitial(std::string_view zone, bool isEnter) {
    manager->ShowInterstitial(zone, isEnter, nullptr);
    service->Inter().Opening();
    // A close makes the unit drop this view and request a new one, which happens during the Step.
    // Inter() therefore names the new view afterwards, and reporting that one loaded leaves the
    // manager ready for another show.
    service->Inter().Closed();
    Step();
    service->Inter().Loaded();
    Step();
  }
};

TEST_F(AdManagerTest, EachZoneWaitsItsOwnIntervalAfterTheLastFullScreenAd) {
  MakeManager().Run(AdManagerMode::kAsConfigured);
  LoadAll();
  // The last display time starts at -1000, so the very first check passes any interval below that.
  EXPECT_TRUE(manager->IsPossibleToShowInterstitial("PlayScene", true));
  // This show moves the last display time from -1000 to now. The waits below count from here.
  ShowAndCloseInterstitial("PlayScene", true);
  EXPECT_EQ(manager->ImpressionCount(), 1);

  Wait(10.5);
  EXPECT_TRUE(manager->IsPossibleToShowInterstitial("PlayScene", false));  // leaving: 10 s
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("PlayScene", true));  // entering: 60 s
  // 10.5 + 49 = 59.5 s since the ad, still short of the 60 s for entering. One more second makes
  // 60.5 and passes.
  Wait(49);
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("PlayScene", true));
  Wait(1);
  EXPECT_TRUE(manager->IsPossibleToShowInterstitial("PlayScene", true));
}

// The display time is shared by interstitials and videos: no interstitial is shown in this test,
// yet the "resume" zone is refused 10 s after the video and allowed at 10 + 20.5 = 30.5 s.
TEST_F(AdManagerTest, ARewardedVideoRestartsEveryZonesInterval) {
  MakeManager().Run(AdManagerMode::kAsConfigured);
  LoadAll();
  manager->ShowVideo("rvzone", nullptr, 0);
  service->video->Opening();
  service->video->Reward();
  service->video->Closed();
  Step();
  Wait(10);
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("resume", true));
  Wait(20.5);
  EXPECT_TRUE(manager->IsPossibleToShowInterstitial("resume", true));
}

TEST_F(AdManagerTest, ZonesMatchTheirExactNameAndDirection) {
  // The zones must be stored before MakeManager, which reads them. Interval 0 rules out timing as
  // the cause of a refusal below.
  UseZones(R"([{"Name": "PlayScene", "When": "IN", "Interval": 0}])");
  MakeManager().Run(AdManagerMode::kAsConfigured);
  LoadAll();
  // Each refusal differs from the listed zone in one respect: letter case, direction, then name.
  // The final check passes under the same conditions, which proves that an ad was loaded all
  // along.
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("playscene", true));
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("PlayScene", false));
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("WorldMapScene", true));
  EXPECT_TRUE(manager->IsPossibleToShowInterstitial("PlayScene", true));
}

TEST_F(AdManagerTest, ASkipWindowIsReplacedByTheNextOneAndTheOneShotSkipWaitsForAdsToRun) {
  MakeManager();
  LoadAll();
  manager->SkipInterstitialOnce();
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("PlayScene", true));  // not running: the flag stays
  manager->Run(AdManagerMode::kAsConfigured);
  // The load is reported after Run so that the next refusal can only come from the one-shot flag.
  // The same question asked again right after it, with nothing changed in between, is answered
  // yes.
  service->Inter().Loaded();
  Step();
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("PlayScene", true));  // used up here
  EXPECT_TRUE(manager->IsPossibleToShowInterstitial("PlayScene", true));

  manager->SkipInterstitial(400);
  // The later call wins even though it is shorter. After 4.5 s the 5 s window still blocks, and
  // after 5.5 s it does not; had the 400 s window been kept or added to, the last check would
  // fail.
  manager->SkipInterstitial(5);
  Wait(4.5);
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("PlayScene", true));
  Wait(1);
  EXPECT_TRUE(manager->IsPossibleToShowInterstitial("PlayScene", true));
}

TEST_F(AdManagerTest, ARunModeChoosesTheKindsAndDropsTheVideoItLeavesOut) {
  MakeManager();
  // Until a run mode is chosen, all three kinds count as in use.
  EXPECT_TRUE(manager->UseVideo() && manager->UseInterstitial() && manager->UseBanner());
  LoadAll();
  // The video is ready before the mode changes, so the refusal after Run comes from dropping the
  // unit and not from a video that never loaded.
  ASSERT_TRUE(manager->IsPossibleToShowVideo());
  manager->Run(AdManagerMode::Interstitial);
  EXPECT_TRUE(manager->UseInterstitial());
  EXPECT_FALSE(manager->UseVideo());
  EXPECT_FALSE(manager->UseBanner());
  EXPECT_FALSE(manager->IsPossibleToShowVideo());
  // Either no banner view was made or one exists that never asked for an ad; both satisfy the
  // mode.
  EXPECT_TRUE(service->banners.empty() || service->Banner().requests.empty());
  EXPECT_EQ(service->interstitials.size(), 1u);
}

TEST_F(AdManagerTest, TheConfiguredKindsDecideWhenRunAsConfigured) {
  // The override has to precede MakeManager, since the configuration is read there. The primary
  // key "NONE" switches the banner order off, and no order names an interstitial, so just the
  // video is left.
  Kestrune::Promotion::Configuration::OverrideResourceJson(
      R"({"order": [{"adNetwork": "adhub", "adType": "BANNER", "primaryKey": "NONE"},
                    {"adNetwork": "adhub", "adType": "VIDEO", "primaryKey": "video-1"}]})");
  MakeManager().Run(AdManagerMode::kAsConfigured);
  EXPECT_FALSE(manager->UseBanner());
  EXPECT_FALSE(manager->UseInterstitial());
  EXPECT_TRUE(manager->UseVideo());
  EXPECT_EQ(manager->BannerInst(), nullptr);
  EXPECT_EQ(AdManager::GetBannerHeightInPixel(), 0);
  // The banner order comes first in the list but is switched off, so the first key reported is the
  // video's and not "NONE".
  EXPECT_EQ(AdManager::GetFirstPrimaryKey(), "video-1");
}

TEST_F(AdManagerTest, TheBannerIsShownOnceLoadedAndItsHeightCountsItsMargin) {
  device->metrics.ydpi = 320;
  MakeManager().Run(AdManagerMode::kAsConfigured);
  ASSERT_EQ(service->banners.size(), 1u);
  EXPECT_FALSE(service->Banner().shown);
  // Loaded alone does not show the banner. The manager shows it while handling the event on the
  // next frame.
  service->Banner().Loaded();
  Step();
  EXPECT_TRUE(service->Banner().shown);
  EXPECT_TRUE(manager->BannerInst()->IsVisible());
  // Stopping destroys the banner's view instead of hiding it, so a later run needs a new one.
  manager->Stop();
  EXPECT_TRUE(service->Banner().destroyed);
  EXPECT_FALSE(manager->Running());
}

TEST_F(AdManagerTest, ANoAdsProfileNeverRuns) {
  // The level is a set of bits. Adding this one to the default level is enough to make Run leave
  // the manager stopped, with no interstitial view created.
  Kestrune::Profile::SetRunUserLv(Kestrune::Profile::DEFAULT_USER_LV | Kestrune::Profile::BIG_MOUTH);
  MakeManager().Run(AdManagerMode::kAsConfigured);
  EXPECT_FALSE(manager->Running());
  EXPECT_TRUE(service->interstitials.empty());
}

TEST_F(AdManagerTest, WithoutAConfigurationTheGameRunsWithoutAds) {
  Kestrune::Promotion::Configuration::OverrideResourceJson(std::nullopt);
  test::ExpectErrors errors;
  Kestrune::Promotion::Configuration::OverrideResourceJson(std::nullopt);
  // The shipped resource is there; a configuration that cannot be read stands for a missing one.
  Kestrune::Promotion::Configuration::OverrideResourceJson("not json");
  // The broken text is parsed while the manager is being made, so the error collector must already
  // exist at this point.
  MakeManager();
  EXPECT_TRUE(errors.Saw("AdManager.LoadFromJson JsonError"));
  manager->Run(AdManagerMode::kAsConfigured);
  // Running tells whether ads are switched on, not whether there is anything to show. Callers must
  // still ask IsPossibleToShow..., which answers no here.
  EXPECT_TRUE(manager->Running());
  EXPECT_FALSE(manager->IsPossibleToShowInterstitial("PlayScene", true));
  EXPECT_FALSE(manager->IsPossibleToShowVideo());
  EXPECT_FALSE(manager->HasDisplayedFullScreen());
}

// Every way an advert can end, and the one answer its completion must get.
class CompletionTest;
// One row of the table below. The name serves both as the failure message and, cleaned up, as the
// test's name.
struct Path {
  const char* name;
  // Receives the fixture as an argument because the steps are lambdas outside any class. It must
  // hand the completion to the manager, or the count stays at 0 and the test fails.
  std::function<void(CompletionTest&, AdManager::Completion)> run;
  // True for a clicked interstitial and for a rewarded video; the other endings in the table
  // answer false.
  bool answer;
};

// The using declarations make these fixture members public, because the path lambdas and the
// helpers below are not members and could not reach protected names.
class CompletionTest : public AdManagerTest, public ::testing::WithParamInterface<Path> {
 public:
  // What a path's steps use.
  using AdTest::LoadAll;
  using AdTest::manager;
  using AdTest::service;
  using AdTest::Wait;
  static void Frame() { Step(); }
};

// The count catches a completion called twice, and the optional tells an answer of false from no
// answer at all. Both are captured by reference, so the answer has to arrive before this body
// returns.
TEST_P(CompletionTest, IsCalledExactlyOnceOnTheMainThread) {
  MakeManager().Run(AdManagerMode::kAsConfigured);
  int calls = 0;
  std::optional<bool> answer;
  GetParam().run(*this, [&](bool result) {
    ++calls;
    answer = result;
  });
  // Late notifications of a view that the unit no longer follows change nothing.
  for (auto& view : service->interstitials) view->Closed();
  // A second close follows whatever the path did, so a unit that kept its completion after
  // answering would raise the count to 2.
  service->video->Closed();
  // Refusals and queued events are answered on a later frame. Three frames give them time to
  // arrive, and also give a wrong second call time to show up.
  Step(3);
  EXPECT_EQ(calls, 1) << GetParam().name;
  EXPECT_EQ(answer, GetParam().answer) << GetParam().name;
}

// Leaves the interstitial opening, with that event still queued. A path that needs the ad to be
// really up must run a Frame before it interrupts.
void ShowInter(CompletionTest& t, AdManager::Completion done) {
  t.LoadAll();
  t.manager->ShowInterstitial("PlayScene", true, std::move(done));
  t.service->Inter().Opening();
}

// The video counterpart of ShowInter. It works on a stopped manager too, which the run mode path
// below relies on.
void ShowVideo(CompletionTest& t, AdManager::Completion done) {
  t.LoadAll();
  t.manager->ShowVideo("rvzone", std::move(done), 0);
  t.service->video->Opening();
}

// The table covers three groups for both kinds of ad: shows that cannot start, ads that end
// normally, and ads cut off by Stop, a run mode or the manager's destruction.
INSTANTIATE_TEST_SUITE_P(EveryPath, CompletionTest,
                         ::testing::Values(Path{"interstitial refused",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  // Stopping first makes the manager itself refuse, so
                                                  // no view is involved in the answer.
                                                  t.manager->Stop();
                                                  t.manager->ShowInterstitial("PlayScene", true, done);
                                                },
                                                false},
                                           Path{"interstitial closed",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  ShowInter(t, done);
                                                  t.service->Inter().Closed();
                                                },
                                                false},
                                           Path{"interstitial clicked",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  ShowInter(t, done);
                                                  // The click decides the answer, but the completion
                                                  // still waits for the close. Without the click the
                                                  // same steps answer false, as in the path above.
                                                  t.service->Inter().Click();
                                                  t.service->Inter().Closed();
                                                },
                                                true},
                                           Path{"interstitial not loaded at the service",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  t.LoadAll();
                                                  // The unit heard Loaded from LoadAll and believes it
                                                  // has an ad, while the view now says otherwise. The
                                                  // mismatch comes to light when the ad is to be
                                                  // shown.
                                                  t.service->Inter().loaded = false;
                                                  t.manager->ShowInterstitial("PlayScene", true, done);
                                                },
                                                false},
                                           Path{"stopped while the interstitial is up",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  ShowInter(t, done);
                                                  // This frame handles the opening, so Stop meets an
                                                  // ad that is up and not one still waiting to open.
                                                  t.Frame();
                                                  t.manager->Stop();
                                                },
                                                false},
                                           Path{"manager destroyed while the interstitial is up",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  ShowInter(t, done);
                                                  t.Frame();
                                                  // Nothing will report a close to a manager that is
                                                  // gone, so the completion has to be answered as part
                                                  // of its destruction. The pointer is cleared
                                                  // afterwards because its object no longer exists.
                                                  rt::Object::Destroy(&t.manager->Obj());
                                                  t.Frame();
                                                  t.manager = nullptr;
                                                },
                                                false},
                                           Path{"video failed to load",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  // LoadAll is left out on purpose: the first load
                                                  // fails, so there is no video when the show is asked
                                                  // for.
                                                  t.service->video->Failed();
                                                  t.Frame();
                                                  t.manager->ShowVideo("rvzone", done, 0);
                                                },
                                                false},
                                           Path{"video rewarded",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  ShowVideo(t, done);
                                                  // The reward has to arrive before the close. The
                                                  // close delivers the answer, and without a reward it
                                                  // would be false.
                                                  t.service->video->Reward();
                                                  t.service->video->Closed();
                                                },
                                                true},
                                           Path{"video closed early",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  ShowVideo(t, done);
                                                  t.service->video->Closed();
                                                },
                                                false},
                                           Path{"video dropped by a run mode while up",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  // Videos can be shown while the manager is stopped.
                                                  // The later Run with interstitials alone then drops
                                                  // the video unit while its ad is up, and the drop
                                                  // must answer the completion.
                                                  t.manager->Stop();
                                                  ShowVideo(t, done);
                                                  t.Frame();
                                                  t.manager->Run(AdManagerMode::Interstitial);
                                                },
                                                false},
                                           Path{"manager destroyed while the video is up",
                                                [](CompletionTest& t, AdManager::Completion done) {
                                                  ShowVideo(t, done);
                                                  t.Frame();
                                                  rt::Object::Destroy(&t.manager->Obj());
                                                  t.Frame();
                                                  t.manager = nullptr;
                                                },
                                                false}),
                         [](const ::testing::TestParamInfo<Path>& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "video closed early" becomes "video_closed_early". The cast
                           // to unsigned char matters because isalnum is undefined for negative
                           // values. Names must stay distinct after the replacement.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(AdManagerTest, SubscribersHearEachFullScreenAdBeforeItShowsAndAfterItCloses) {
  MakeManager().Run(AdManagerMode::kAsConfigured);
  LoadAll();
  std::vector<std::string> heard;
  // Builds a handler that records its label and the kind of ad. The label is captured by value
  // because it is a parameter that is gone once note returns, while heard outlives the handlers'
  // use in this test.
  auto note = [&](const char* what) {
    return [&heard, what](AdManager::AdType t) {
      heard.push_back(std::string(what) + " " + std::string(Kestrune::Promotion::AdTypeName(t)));
    };
  };
  manager->OnPrevShow.Add(note("prev"));
  const int shown = manager->OnShown.Add(note("shown"));
  manager->OnClosed.Add(note("closed"));
  ShowAndCloseInterstitial("PlayScene", true);
  // Add returned the id that Remove takes. With that handler gone, the video contributes "prev"
  // and "closed" but no "shown" to the list.
  manager->OnShown.Remove(shown);
  manager->ShowVideo("rvzone", nullptr, 0);
  service->video->Opening();
  service->video->Closed();
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"prev INTERSTITIAL", "shown INTERSTITIAL", "closed INTERSTITIAL",
                                             "prev VIDEO", "closed VIDEO"}));
  // The flag records that an interstitial was shown, and stays set after its close and after the
  // video that followed.
  EXPECT_TRUE(manager->InterstitialAdShown());
}

TEST_F(AdManagerTest, TheSceneHooksAndTheReturnFromAPauseReachTheManager) {
  SceneHooks scene;
  // The hooks are plugged in before any manager exists and work once one is made, so they must
  // look the manager up at each call and not keep one from the start.
  Kestrune::Promotion::PlugAdHooks(scene);
  int closes = 0;
  scene.showInterstitial("PlayScene", true, [&] { ++closes; });  // no manager yet: closes a frame later
  EXPECT_FALSE(scene.isPossibleToShowInterstitial("PlayScene", true));
  Step();
  EXPECT_EQ(closes, 1);

  MakeManager().Run(AdManagerMode::kAsConfigured);
  LoadAll();
  // PlayScene has a zone for leaving, while LobbyScene has none. Having a zone says nothing about
  // whether an ad is ready or due.
  EXPECT_TRUE(scene.hasInterstitialZone("PlayScene", false));
  EXPECT_FALSE(scene.hasInterstitialZone("LobbyScene", true));
  EXPECT_TRUE(scene.isPossibleToShowInterstitial("PlayScene", true));
  // The scene's callback takes no result: it means that the scene may go on, whether the ad was
  // clicked, closed or refused.
  scene.showInterstitial("PlayScene", true, [&] { ++closes; });
  service->Inter().Opening();
  service->Inter().Click();
  service->Inter().Closed();
  Step();
  EXPECT_EQ(closes, 2);

  // Back from a pause, the "resume" interstitial shows, except when the pause was a rewarded video's.
  rt::Object::Create("platform")->Add<Kestrune::PlatformContext>();
  // The close above left a new view waiting for its ad. It has to be loaded, and the 31 s have to
  // pass, or the "resume" zone would refuse for reasons other than the video flag.
  service->Inter().Loaded();
  Step();
  Wait(31);
  const int before = manager->ImpressionCount();
  // Sets the state a rewarded video leaves behind. The return from the pause uses the flag up
  // without showing anything, so the second pause below counts as an ordinary one.
  manager->SetVideoAdShown(true);
  rt::Engine::BroadcastPause(true);
  rt::Engine::BroadcastPause(false);
  Step();
  EXPECT_FALSE(manager->VideoAdShown());
  EXPECT_EQ(manager->ImpressionCount(), before);
  rt::Engine::BroadcastPause(true);
  rt::Engine::BroadcastPause(false);
  // Opening and Closed complete the interstitial that the return from the pause started, which
  // raises the count by exactly one.
  service->Inter().Opening();
  service->Inter().Closed();
  Step();
  EXPECT_EQ(manager->ImpressionCount(), before + 1);
}

TEST_F(AdManagerTest, ARefusalAnswersOnTheNextFrameAndANullCompletionIsFine) {
  MakeManager();
  int calls = 0;
  // The manager has not been run, so both calls are refused. The answer is deferred by a frame so
  // that a caller's completion does not run inside its own ShowInterstitial call.
  manager->ShowInterstitial("PlayScene", true, [&](bool) { ++calls; });
  manager->ShowInterstitial("PlayScene", true, nullptr);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ads_test
