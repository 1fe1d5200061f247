/*
 * Checks the in-house event layer: its debug lines, its stage reports across a pause or a kill,
 * its session count, and the queue of log lines that waits for a network. Events are read back
 * from a recording analytics service, whereas log lines are sent over HTTP and are checked against
 * a small server on the local machine. A stage's elapsed time and the log queue are both kept in
 * the stored preferences, which is how they outlast a restart. The fixture opens the services'
 * check first, so events are passed on at once.
 */
#include "platform/analytics/zepta_helper.h"

#include <gtest/gtest.h>

#include "../services_fixture.h"
#include "app/debugger.h"
#include "platform/service_settings.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "support/expect_errors.h"

namespace {

using Kestrune::EventValue;

class ZeptaTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    analytics_ = RecordAnalytics();
    ServicesChecked(true);
  }

  // Drops the parameter names, so tests address values by position: index 0 is the first
  // parameter.
  std::vector<std::string> Values(std::size_t i) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : analytics_->events.at(i).params) values.push_back(value);
    return values;
  }

  test::RecordingAnalytics* analytics_ = nullptr;
};

TEST_F(ZeptaTest, AnEventIsHandedOnWithItsDebugLine) {
  std::vector<std::string> lines;
  // The sink gets a view of each line, so a copy is stored. It also captures the local vector by
  // reference and has to be removed before the test returns.
  int sink = rt::log::AddSink([&](rt::log::Level, std::string_view line) { lines.emplace_back(line); });
  Kestrune::Diagnostics::Debugger::SetEnableLocalLog(true);
  ZEPTAHelper::logEvent("x", {nullptr, 3});
  ZEPTALight::logEvent("TOS_Agreed", {1});
  Kestrune::Diagnostics::Debugger::SetEnableLocalLog(false);
  rt::log::RemoveSink(sink);
  // A null is printed as its number with nothing after the colon, and the same parameter reaches
  // the service as an empty text.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ZEPTAHelper.logEvent:x v1: v2:3"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ZEPTALight.logEvent:TOS_Agreed v1:1"), lines.end());
  ASSERT_EQ(analytics_->Names(), (std::vector<std::string>{"x", "TOS_Agreed"}));
  EXPECT_EQ(Values(0), (std::vector<std::string>{"", "3"}));
}

TEST_F(ZeptaTest, AStageThatAPauseInterruptedEndsNormally) {
  rt::Object::Create("platform")->Add<ZEPTAHelper>();
  Step(1);
  ZEPTAHelper::startStageEvent("A");
  // 750 frames of 1/60 s make the 12.5 s that the stored value and the report must both show.
  Step(750);  // 12.5 s
  rt::Engine::BroadcastPause(true);
  EXPECT_NEAR(rt::Prefs::Get().GetFloat(ZEPTAHelper::kPausedStageKey), 12.5f, 1e-3);
  rt::Engine::BroadcastPause(false);
  // The values go out as result 1, seconds, stage name, 3 and 0. The stored key must be gone
  // afterwards, or the next start would report this stage a second time.
  ZEPTAHelper::endStageEvent(true, 3, 0);
  ASSERT_EQ(analytics_->Names(), (std::vector<std::string>{"clearinfo"}));
  std::vector<std::string> v = Values(0);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0], "1");
  EXPECT_NEAR(std::stof(v[1]), 12.5f, 1e-3);
  EXPECT_EQ((std::vector<std::string>{v[2], v[3], v[4]}), (std::vector<std::string>{"A", "3", "0"}));
  EXPECT_FALSE(rt::Prefs::Get().HasKey(ZEPTAHelper::kPausedStageKey));
}

TEST_F(ZeptaTest, AStageCutShortByAKillIsReportedAtTheNextStart) {
  rt::Object::Create("platform")->Add<ZEPTAHelper>();
  ZEPTAHelper::startStageEvent("A");
  Step(750);
  rt::Engine::BroadcastPause(true);
  // The app is killed in the background; the next run starts another stage.
  rt::Engine::Reset();
  // The resets stand for a new process. None of them touches the stored preferences, which is
  // where the name "A" and its 12.5 s come from when "B" starts.
  ZEPTAHelper::ResetStatics();
  Kestrune::Profile::Reset();
  ZEPTAHelper::startStageEvent("B");
  ASSERT_EQ(analytics_->Names(), (std::vector<std::string>{"clearinfo"}));
  std::vector<std::string> v = Values(0);
  EXPECT_EQ(v[0], "-1");
  EXPECT_NEAR(std::stof(v[1]), 12.5f, 1e-3);
  EXPECT_EQ(v[2], "A");
  EXPECT_EQ(v[3], "-1");
  EXPECT_EQ(ZEPTAHelper::StageName(), "B");

  ZEPTAHelper::endStageEvent(false, 2, 0.5f);
  // A failed end sends -1 in the fourth place in spite of the 2 passed in.
  EXPECT_EQ(Values(1)[3], "-1");
  ZEPTAHelper::logItemUse("coin", 100, 250, "booster");
  EXPECT_EQ(analytics_->events.back().name, "Pursewell_Use");
  // The stage name is inserted before the caller's last value. "B" has already ended here, so the
  // name stays in use until another stage replaces it.
  EXPECT_EQ(Values(2), (std::vector<std::string>{"coin", "100", "250", "B", "booster"}));
}

TEST_F(ZeptaTest, EveryPauseAndTheQuitCountASession) {
  rt::Object::Create("platform")->Add<ZEPTAHelper>();
  Step(1);
  // Taken after the component has started, so that only the pause and the quit are measured.
  int total = Kestrune::Profile::AccumSessionCount();
  rt::Engine::BroadcastPause(true);
  rt::Engine::BroadcastPause(false);
  rt::Engine::BroadcastQuit();
  EXPECT_EQ(Kestrune::Profile::AccumSessionCount(), total + 2);
  EXPECT_TRUE(analytics_->events.empty());  // the in-house layer sends no session event of its own
}

TEST(ZeptaQueue, TakingAnEntryRemovesThatEntryAlone) {
  struct Case {
    std::string queue, entry, rest;
  } cases[] = {
      {"a|a|ab|b|", "a", "a|ab|b|"},
      {"x|", "x", ""},
      {"only", "only", ""},
      {"|y|", "", "y|"},
  };
  // Copied per case, because the call removes the entry from the string it is given.
  for (Case c : cases) {
    SCOPED_TRACE(c.queue);
    EXPECT_EQ(ZEPTAHelper::TakeFirstQueued(c.queue), c.entry);
    EXPECT_EQ(c.queue, c.rest);
  }
  std::string empty;
  EXPECT_EQ(ZEPTAHelper::TakeFirstQueued(empty), std::nullopt);
}

TEST_F(ZeptaTest, OfflineLogsWaitInACappedQueue) {
  rt::Reachability::Set(rt::Reach::None);
  // Five more pieces than the queue may hold. The pieces from 0 on are still at the front
  // afterwards, so it is the late ones that are turned away when it is full.
  for (int i = 0; i < ZEPTAHelper::kMaxQueuedPieces + 5; ++i)
    rt::StartTask(ZEPTAHelper::SendLog("https://log.invalid/", "&e=" + std::to_string(i), true));
  std::string queue = rt::Prefs::Get().GetString(ZEPTAHelper::kLogQueueKey);
  EXPECT_TRUE(queue.starts_with("&e=0|&e=1|"));
  EXPECT_EQ(std::count(queue.begin(), queue.end(), '|'), ZEPTAHelper::kMaxQueuedPieces);
  // Being offline, the sender stores the piece without opening a request.
  EXPECT_EQ(rt::Http::ActiveCount(), 0);
}

}  // namespace

#include <httplib.h>

namespace {

TEST_F(ZeptaTest, TheLogSenderAsksTheLogServerWithTheCommonQuery) {
  httplib::Server server;
  // The handler runs on the server's threads while the test counts on its own, so both take the
  // lock.
  std::mutex mutex;
  std::vector<std::string> targets;
  server.Get("/log", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    targets.push_back(request.target);
    response.set_content("ok", "text/plain");
  });
  // The system picks a free port. Binding comes before the thread starts, since the port number is
  // needed for the settings.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Kestrune::ServiceSettings settings;
  settings.logServer = "http://127.0.0.1:" + std::to_string(port) + "/";
  Kestrune::ServiceSettings::Set(settings);
  rt::Object::Create("platform")->Add<ZEPTAHelper>();
  ZEPTAHelper::SetPrefix(".MASTER");
  rt::Prefs::Get().SetString(ZEPTAHelper::kLogQueueKey, "&e=first|&e=second|");
  rt::TaskHandle drain = rt::StartTask(ZEPTAHelper::SendLogQueue());
  auto count = [&] {
    std::lock_guard lock(mutex);
    return targets.size();
  };
  // The engine has to keep stepping while waiting, since the drain task advances with it.
  ASSERT_TRUE(StepUntil([&] { return count() == 2; }));
  drain.Stop();
  server.stop();
  // A running std::thread must be joined before it is destroyed. After this no handler is left, so
  // the targets can be read without the lock.
  thread.join();

  std::string first = targets[0];
  EXPECT_TRUE(first.starts_with("/log?a=&u=" + Kestrune::Profile::UUID() + "&aid=")) << first;
  EXPECT_NE(first.find("&v=1.4.0.MASTER&f=2&s=&o="), std::string::npos) << first;
  // The queued piece sits between the common fields and the time stamp, and the campaign reads
  // "none" because no conversion data came in.
  EXPECT_NE(first.find("&iv=" + Kestrune::Profile::InstallVersion() + ".MASTER&ar=&atid=&c=none&e=first&ts="),
            std::string::npos)
      << first;
  // The pieces leave in the order they were queued, and a sent piece does not stay behind in the
  // queue.
  EXPECT_NE(targets[1].find("&e=second&ts="), std::string::npos);
  EXPECT_EQ(rt::Prefs::Get().GetString(ZEPTAHelper::kLogQueueKey), "");
}

}  // namespace
