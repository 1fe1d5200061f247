/*
 * Checks how analytics events are renamed, numbered and held back, how an interrupted stage is
 * reported, and what the component sends for users and sessions. The fixture records what reaches
 * the analytics service and opens the services' check, so a test that wants a gate shut closes it
 * itself. Stage and event calls are static and work without a component, but pauses, quits and
 * user properties need one in the scene. A paused stage goes through the stored preferences, from
 * which the next stage start reports and removes it.
 */
#include "platform/analytics/cloud_analytics_helper.h"

#include <gtest/gtest.h>

#include "../services_fixture.h"
#include "runtime/core/object.h"
#include "support/expect_errors.h"

namespace {

using Kestrune::EventValue;

class CloudAnalyticsTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    analytics_ = RecordAnalytics();
    ServicesChecked(true);
  }

  // The parameters of event `i` as "v1=..,v2=..".
  std::string ParamsOf(std::size_t i) const {
    std::string text;
    // Every parameter ends with a comma, the last one too, so expected texts carry a trailing
    // comma. An index past the recorded events throws from at().
    for (const auto& [name, value] : analytics_->events.at(i).params) text += name + "=" + value + ",";
    return text;
  }

  test::RecordingAnalytics* analytics_ = nullptr;
};

TEST_F(CloudAnalyticsTest, AnEventGoesOutRenamedWithNumberedTextParameters) {
  // Dots in the name become underscores, and the null at the end still takes its number, giving
  // "v5=" with no text.
  CloudAnalyticsHelper::logEvent("Pursewell.Use", {"coin", 100, 250, "stage 3", nullptr});
  CloudAnalyticsHelper::logEvent("a.b.c", {});
  // 1 shifted by 40 is 1099511627776, which would not survive being narrowed to 32 bits. A true
  // value is written "True", with a capital.
  CloudAnalyticsHelper::logEvent("mixed", {1.5f, true, std::int64_t{1} << 40, std::nullopt});
  ASSERT_EQ(analytics_->Names(), (std::vector<std::string>{"Pursewell_Use", "a_b_c", "mixed"}));
  EXPECT_EQ(ParamsOf(0), "v1=coin,v2=100,v3=250,v4=stage 3,v5=,");
  EXPECT_EQ(ParamsOf(1), "");
  EXPECT_EQ(ParamsOf(2), "v1=1.5,v2=True,v3=1099511627776,v4=,");
}

TEST_F(CloudAnalyticsTest, TheConsentGateAndTheServiceGate) {
  device_->country = "DE";
  CloudAnalyticsHelper::logEvent("before_consent", {1});
  // Consent is looked up at the time of each call: the very next event passes, and the one held
  // back before is not sent later.
  rt::Prefs::Get().SetString("TOS_Agreed", "yes");
  CloudAnalyticsHelper::logEvent("after_consent", {1});
  EXPECT_EQ(analytics_->Names(), (std::vector<std::string>{"after_consent"}));

  Kestrune::Platform::SetCheckAndFixedServices(false);
  test::ExpectErrors errors;
  CloudAnalyticsHelper::logEvent("unusable", {1});
  EXPECT_EQ(analytics_->events.size(), 1u);
  // Dropping an event for want of the services is a warning and must not count as an error.
  EXPECT_TRUE(errors.Errors().empty());
  ASSERT_EQ(errors.Warnings().size(), 1u) << "dropped, and said so";
  EXPECT_NE(errors.Warnings()[0].find("unusable is dropped"), std::string::npos) << errors.Warnings()[0];
}

TEST_F(CloudAnalyticsTest, AStageInterruptedByAPauseIsReportedAtTheNextStart) {
  CloudAnalyticsHelper::startStageEvent("A");
  // The stage is already timed before the component exists. These 30 steps and the one after it
  // make 31 frames of 1/60 s, about 0.517 s, and the two steps after the pause add nothing to the
  // stored value.
  Step(30);
  rt::Object::Create("analytics")->Add<CloudAnalyticsHelper>();
  Step(1);
  rt::Engine::BroadcastPause(true);
  Step(2);
  ASSERT_TRUE(rt::Prefs::Get().HasKey(CloudAnalyticsHelper::kPausedStageKey));
  // Read now, because the start of "B" removes the key and the value is needed to build the
  // expected text.
  float paused = rt::Prefs::Get().GetFloat(CloudAnalyticsHelper::kPausedStageKey);
  EXPECT_NEAR(paused, 31.0 / 60, 1e-4);
  // Drops what was recorded up to the pause, so that only the report about "A" is left to compare.
  analytics_->events.clear();

  test::ExpectErrors errors;  // "A" never ended
  CloudAnalyticsHelper::startStageEvent("B");
  ASSERT_EQ(analytics_->Names(), (std::vector<std::string>{"clearinfo"}));
  // An unfinished stage is reported with -1 as its result, then the stored seconds, its own name
  // and -1 in the last place.
  EXPECT_EQ(ParamsOf(0), "v1=-1,v2=" + EventValue(paused).Text() + ",v3=A,v4=-1,");
  EXPECT_FALSE(rt::Prefs::Get().HasKey(CloudAnalyticsHelper::kPausedStageKey));
  EXPECT_TRUE(errors.Saw("stageEvent_can_only_one_at_a_time!_:_A:B"));

  CloudAnalyticsHelper::endStageEvent(false, 3);
  // A failed end gives 0 as the result and -1 in the last place, although 3 was passed in.
  EXPECT_EQ(analytics_->events.back().params[0].second, "0");
  EXPECT_EQ(analytics_->events.back().params[2].second, "B");
  EXPECT_EQ(analytics_->events.back().params[3].second, "-1");
  CloudAnalyticsHelper::endStageEvent(true, 3);  // none running: an assertion, nothing sent
  EXPECT_EQ(analytics_->events.size(), 2u);
}

TEST_F(CloudAnalyticsTest, TheComponentSetsTheUserAndCountsSessions) {
  // Takes back the answer given in the fixture, so the component has something to wait for.
  Kestrune::Platform::SetFinishedCheckServices(false);
  CloudAnalyticsHelper::SetPrefix(".MASTER");
  rt::Object::Create("analytics")->Add<CloudAnalyticsHelper>();
  Step(3);
  EXPECT_TRUE(analytics_->properties.empty());  // waits for the services' check
  ServicesChecked(true);
  Step(2);
  EXPECT_EQ(analytics_->userId, Kestrune::Profile::ADID());
  ASSERT_EQ(analytics_->properties.size(), 3u);
  // Despite its name, the prefix is appended after the version, for both "iv" and "v".
  EXPECT_EQ(analytics_->properties[0],
            (std::pair<std::string, std::string>{"iv", Kestrune::Profile::InstallVersion() + ".MASTER"}));
  EXPECT_EQ(analytics_->properties[1], (std::pair<std::string, std::string>{"v", "1.4.0.MASTER"}));
  EXPECT_EQ(analytics_->properties[2].first, "at_id");

  int sessions = Kestrune::Profile::AccumSessionCount();
  rt::Engine::BroadcastPause(true);
  Step(1);
  rt::Engine::BroadcastPause(false);
  CloudAnalyticsHelper::logApplicationQuitEvent("bye", {"now"});
  rt::Engine::BroadcastQuit();
  // The pause, the resume and the quit together add two sessions, and the farewell event stands
  // last in the record, behind both session events.
  EXPECT_EQ(Kestrune::Profile::AccumSessionCount(), sessions + 2);
  EXPECT_EQ(analytics_->Names(), (std::vector<std::string>{"session", "session", "bye"}));
  EXPECT_EQ(analytics_->events[0].params.size(), 4u);
  EXPECT_TRUE(analytics_->shutDown);
}

TEST_F(CloudAnalyticsTest, AnEUPlayerWithoutConsentGetsNoUserProperties) {
  // The fixture has already opened the services' check, so only the lack of consent can hold the
  // properties back.
  device_->country = "FR";
  rt::Object::Create("analytics")->Add<CloudAnalyticsHelper>();
  Step(3);
  EXPECT_TRUE(analytics_->properties.empty());
  EXPECT_TRUE(analytics_->userId.empty());
}

}  // namespace
