/*
 * Tests the platform's start, its stored consents, the push token and the messages it sends to
 * game objects. Small recorders stand at the edges: PauseProbe notes the messages objects hear,
 * Networks the consent calls, and Check holds the services' answer back until a test gives it.
 * Platform keeps its state in statics, so a test that needs a second run calls Restart and boots
 * again. Work handed over from another thread shows only after Drain where it goes through the
 * main thread's queue, as the push token does.
 */
#include "platform/platform.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/gdpr_agree_advertisement.h"
#include "platform/platform_context.h"
#include "platform/platform_fixture.h"
#include "platform/profile.h"
#include "platform/service_dependencies.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace {

using Kestrune::Platform;

// All probes write to one static list, which shows the order across objects. It outlives a test,
// so each test that reads it clears it first.
class PauseProbe : public rt::Component {
  RT_COMPONENT(PauseProbe)
 public:
  static inline std::vector<std::string> heard;
  void OnGamePause(bool paused) { heard.push_back(Obj().Name() + (paused ? " paused" : " resumed")); }
  void Ping() { heard.push_back(Obj().Name() + " ping"); }
};

// A broadcast finds a handler by the name given here, so "Ping" has to match the text passed to
// Platform::BroadcastMessage.
RT_DESCRIBE(PauseProbe, rt::Component) {
  d.Message("OnGamePause", &PauseProbe::OnGamePause);
  d.Message("Ping", &PauseProbe::Ping);
}

// Each entry starts with the network's number, so comparing the whole list checks the order of the
// calls as well as their values. Booleans are written as 1 and 0.
struct Networks : Kestrune::GDPR::Promotion::PartnerConsent {
  std::vector<std::string> calls;
  void SetHasUserConsent(bool c) override { calls.push_back("1 " + std::to_string(c)); }
  void SetRestrictDataCollection(bool r) override { calls.push_back("2 " + std::to_string(r)); }
  void SetConsentObject(const std::map<std::string, std::string>& m) override {
    // at() throws when a key is absent, so a consent object without one of the two fails the test.
    calls.push_back("3 " + m.at("gdpr_consent_available") + " " + m.at("gdpr"));
  }
  void SetConsent(bool c) override { calls.push_back("4 " + std::to_string(c)); }
  void SetConsentMetadata(bool c) override { calls.push_back("5 " + std::to_string(c)); }
  void SetConsentStatus(int s, std::string_view v) override {
    calls.push_back("6 " + std::to_string(s) + " " + std::string(v));
  }
};

// Keeps the answer function instead of calling it, so the test picks the moment and the thread of
// the reply.
struct Check : Kestrune::ServiceDependencies {
  std::function<void(Status)> answer;
  void CheckAndFixDependencies(std::function<void(Status)> a) override { answer = std::move(a); }
};

class PlatformCore : public platform_test::PlatformTest {
 protected:
  // The pointer is good for the current run only; after Restart it has to be fetched by a new
  // Boot.
  Kestrune::PlatformContext* Boot() {
    Platform::Init();
    return Platform::Info();
  }
};

TEST_F(PlatformCore, TheEUListIsExactAndCaseSensitive) {
  struct Case {
    const char* country;
    bool eu;
  };
  for (Case c : {Case{"FR", true}, Case{"fr", false}, Case{"GB", true}, Case{"DE", true}, Case{"HR", true},
                 Case{"CH", false}, Case{"NO", false}, Case{"KR", false}, Case{"", false}}) {
    // The country is cached once it is not empty, so without a restart "FR" would answer for the
    // cases after it.
    Restart();
    device->country = c.country;
    EXPECT_EQ(Platform::IsEU(), c.eu) << c.country;
  }
}

TEST_F(PlatformCore, AnOlderTermsKeyCountsAsAgreedEvenAfterANo) {
  rt::PrefStore& prefs = rt::Prefs::Get();
  EXPECT_FALSE(Platform::IsTOSAgreed());
  prefs.SetString("TOS_Agreed", "no");
  prefs.SetInt("GDPR_Agreed", 1);
  // This read also writes: finding the older key, it replaces the stored "no" with "yes" and sets
  // the newer integer key, as the next two lines check.
  EXPECT_TRUE(Platform::IsTOSAgreed());
  EXPECT_EQ(prefs.GetString("TOS_Agreed"), "yes");
  EXPECT_EQ(prefs.GetInt("KX_TermsAgree"), 1);
  prefs.SetString("Targeting_Ads_Agreed", "YES");
  EXPECT_FALSE(Platform::IsTargetingAdsAgreed()) << "only exactly \"yes\" agrees";
}

TEST_F(PlatformCore, AConsentIsStoredAndPassedToEveryNetworkARefusalRestricting) {
  auto networks = std::make_shared<Networks>();
  Kestrune::GDPR::Promotion::PartnerConsent::Install(networks);
  platform_test::Analytics& analytics = UseAnalytics();
  Platform::SetIsTargetingAdsAgreed(false);
  EXPECT_EQ(rt::Prefs::Get().GetString("Targeting_Ads_Agreed"), "no");
  // The second network takes a restriction, the reverse of consent, so a refusal gives it 1. The
  // third is told that a decision is available even when that decision is no, and the sixth gets
  // status 2 for a refusal and 1 for a consent.
  EXPECT_EQ(networks->calls, (std::vector<std::string>{"1 0", "2 1", "3 true 0", "4 0", "5 0", "6 2 1.0.0"}));
  networks->calls.clear();
  // Agreeing to the terms informs the same six networks as the advertising choice does, so the
  // later of the two calls is what they hold.
  Platform::SetIsTOSAgreed(true);
  EXPECT_EQ(rt::Prefs::Get().GetString("TOS_Agreed"), "yes");
  EXPECT_EQ(networks->calls, (std::vector<std::string>{"1 1", "2 0", "3 true 1", "4 1", "5 1", "6 1 1.0.0"}));
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"Targeting_Ads_Agreed 0", "TOS_Agreed 1"}));
}

TEST_F(PlatformCore, APushTokenIsCutIntoPiecesOf64) {
  struct Case {
    size_t length;
    std::vector<size_t> pieces;
  };
  // The cut always leaves a last piece shorter than 64, which may be empty: 64 gives 64 and 0, 130
  // gives 64, 64 and 2, and an empty token gives one empty piece. The count is length / 64 + 1.
  for (const Case& c : {Case{0, {0}}, Case{64, {64, 0}}, Case{65, {64, 1}}, Case{130, {64, 64, 2}}}) {
    std::vector<size_t> sizes;
    for (const std::string& p : Platform::TokenPieces(std::string(c.length, 't'))) sizes.push_back(p.size());
    EXPECT_EQ(sizes, c.pieces) << c.length;
  }
}

TEST_F(PlatformCore, ATokenFromTheServicesThreadIsHandledOnTheMainThread) {
  platform_test::Analytics& analytics = UseAnalytics();
  // The join makes sure the token has been handed over before the checks, so its absence there
  // means it is waiting in the queue.
  std::thread([] { Platform::OnPushTokenReceived("token-1"); }).join();
  EXPECT_FALSE(Platform::PushDeviceToken()) << "nothing is touched from the service's thread";
  EXPECT_TRUE(analytics.events.empty());
  Drain();
  EXPECT_EQ(Platform::PushDeviceToken(), "token-1");
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_TRUE(analytics.events[0].starts_with("devicetoken")) << analytics.events[0];
}

TEST_F(PlatformCore, TheServiceFlagsFollowTheCheckWhenItAnswers) {
  auto check = std::make_shared<Check>();
  // Installed before Boot, because Init is what asks for the check and so fills in the answer
  // called below.
  Kestrune::ServiceDependencies::Install(check);
  Boot();
  EXPECT_FALSE(Platform::FinishedCheckServices());
  // "Finished" means only that an answer came; whether the services can be used is the second
  // flag, which stays false here. Both are read without a Drain.
  std::thread([&check] { check->answer(Kestrune::ServiceDependencies::Status::Unavailable); }).join();
  EXPECT_TRUE(Platform::FinishedCheckServices());
  EXPECT_FALSE(Platform::CheckAndFixedServices());

  Kestrune::ServiceDependencies::Install(nullptr);
  Restart();
  Platform::Init();
  EXPECT_TRUE(Platform::FinishedCheckServices()) << "with no services there is nothing to wait for";
}

TEST_F(PlatformCore, TheHolderIsBuiltOnceAndKnowsTheFirstRun) {
  Kestrune::PlatformContext* info = Boot();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Platform::Holder()->Name(), "__KestrunePlatform__");
  EXPECT_EQ(info->storeType, Kestrune::PlatformContext::StoreType::TabletStore);
  EXPECT_TRUE(info->isFirstRun);
  EXPECT_EQ(info->installed, kStart);
  // Stored as month/day/year in UTC: the hour is 22, not the 07 of the fixture's local time.
  EXPECT_EQ(rt::Prefs::Get().GetString("installed"), "12/28/2026 22:00:00");
  {
    test::ExpectErrors errors;
    // The holder already exists, so a further start is met with exactly one warning.
    Kestrune::Module::Init();
    EXPECT_EQ(errors.Warnings().size(), 1u);
  }
  rt::Engine::BroadcastPause(true);  // the player leaves: "lastPlayed" is written
  // Thirty hours on, a context that took the present time instead of the stored dates would no
  // longer match kStart.
  rt::Clocks::SetFakeNow(kStart + std::chrono::hours(30));
  Restart();
  info = Boot();
  EXPECT_FALSE(info->isFirstRun);
  EXPECT_EQ(info->installed, kStart);
  EXPECT_EQ(info->lastPlayed, kStart);
}

TEST_F(PlatformCore, StoredDatesThatAreNoDatesAreLoggedAndTheHolderStillComes) {
  rt::Prefs::Get().SetString("lastPlayed", "soon");
  // This one has the shape of a date but a month, day and hour that cannot be, while "soon" lacks
  // even the shape. Both are replaced by the present time.
  rt::Prefs::Get().SetString("installed", "13/45/2026 99:00:00");
  test::ExpectErrors errors;
  Kestrune::PlatformContext* info = Boot();
  ASSERT_NE(info, nullptr);
  // A damaged store is no fault of the game: warnings, no error.
  EXPECT_TRUE(errors.Errors().empty());
  int noDates = 0;
  // Adds one for each warning with these words, so unrelated warnings do not disturb the count.
  for (const std::string& w : errors.Warnings()) noDates += w.find("is no date") != std::string::npos;
  EXPECT_EQ(noDates, 2);
  EXPECT_FALSE(info->isFirstRun) << "a \"lastPlayed\" exists";
  EXPECT_EQ(info->lastPlayed, kStart);
  EXPECT_EQ(info->installed, kStart);
  EXPECT_EQ(rt::Prefs::Get().GetString("installed"), "12/28/2026 22:00:00");
}

TEST_F(PlatformCore, ARecoverPointSilencesOnePauseAndResumeAndIsCleared) {
  PauseProbe::heard.clear();
  Boot();
  // Only the holder's own children are told of a pause. "Elsewhere" stands outside it and hears
  // nothing, even in the second round, when no recover point is set.
  rt::Object::Create("Child", Platform::Holder())->Add<PauseProbe>();
  rt::Object::Create("Elsewhere")->Add<PauseProbe>();
  Platform::SetRecoverPoint("openurl");
  rt::Engine::BroadcastPause(true);
  rt::Engine::BroadcastPause(false);
  EXPECT_TRUE(PauseProbe::heard.empty());
  EXPECT_FALSE(Platform::Info()->recoverPoint);

  rt::Engine::BroadcastPause(true);
  rt::Engine::BroadcastPause(false);
  EXPECT_EQ(PauseProbe::heard, (std::vector<std::string>{"Child paused", "Child resumed"}));
}

TEST_F(PlatformCore, ABroadcastReachesEveryActiveObjectOnce) {
  PauseProbe::heard.clear();
  rt::Object* root = rt::Object::Create("Root");
  root->Add<PauseProbe>();
  rt::Object::Create("Child", root)->Add<PauseProbe>();
  // Inactive objects are passed over, both below an active root and as a root themselves. "Child"
  // must be heard once, after its parent, and not again on its own account.
  rt::Object* off = rt::Object::Create("OffChild", root);
  off->Add<PauseProbe>();
  off->SetActive(false);
  rt::Object* offRoot = rt::Object::Create("OffRoot");
  offRoot->Add<PauseProbe>();
  offRoot->SetActive(false);
  Platform::BroadcastMessage("Ping");
  EXPECT_EQ(PauseProbe::heard, (std::vector<std::string>{"Root ping", "Child ping"}));
}

TEST_F(PlatformCore, TheContextSamplesTheFrameRateEveryTwoSecondsOfRealTime) {
  // Real time moves only when this hook runs, one step for each frame, so the measured rate does
  // not depend on the speed of the machine.
  int clock =
      rt::Engine::AddPhaseHook(rt::Phase::Input, [] { rt::Clocks::AdvanceRealTime(rt::time::kStep); });
  Boot();
  EXPECT_EQ(Kestrune::Profile::FPS(), 0.0f);
  // At 60 steps a second, 120 frames fill the two seconds and one more runs past them; 120 frames
  // over 2 seconds make the expected 60.
  Step(121);
  EXPECT_EQ(Kestrune::Profile::FPS(), 60.0f);
  rt::Engine::RemovePhaseHook(clock);
}

TEST_F(PlatformCore, SafeCallbackCallsOnlyWhatIsSet) {
  std::function<void(int)> none;
  // Calling an empty std::function directly would throw, so reaching the next line is the check.
  Platform::SafeCallback(none, 3);
  int got = 0;
  std::function<void(int, int)> two = [&got](int a, int b) { got = a + b; };
  Platform::SafeCallback(two, 3, 4);
  EXPECT_EQ(got, 7);
}

}  // namespace
