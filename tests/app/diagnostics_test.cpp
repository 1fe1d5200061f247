/*
 * Checks what becomes of assertions, log lines and uncaught exceptions on their way to the engine
 * log and the crash reporter. The fixture installs hooks that read its own flags, so a test
 * changes region, consent or reporter by assigning a member, and lines for the reporter collect in
 * `reported`. Engine log output is watched through ExpectErrors or a log sink. Listener and hooks
 * are shared by the whole process, so both are reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>

#include "app/debugger.h"
#include "app/diagnostics_hooks.h"
#include "app/trace_listener.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using Kestrune::Diagnostics::Debugger;
using Kestrune::Diagnostics::DiagnosticsHooks;
using Kestrune::Diagnostics::TraceListener;

namespace {

// A player in a region with a consent state, and a crash reporter that records what it hears.
class Diagnostics : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TraceListener::Reset();
    Debugger::SetEnableLocalLog(false);
    DiagnosticsHooks h;
    // The hooks read the members at each call, so a flag changed in the middle of a test counts
    // from the next log line on.
    h.isEU = [this] { return eu; };
    h.isTOSAgreed = [this] { return agreed; };
    h.checkAndFixedServices = [this] { return reporterUsable; };
    h.finishedCheckServices = [] { return true; };
    h.crashLog = [this](std::string_view line) { reported.emplace_back(line); };
    Kestrune::Diagnostics::SetDiagnosticsHooks(h);
  }
  void TearDown() override {
    // The installed hooks hold `this`, so they must be replaced before the fixture is gone.
    Kestrune::Diagnostics::SetDiagnosticsHooks({});
    TraceListener::Reset();
    EngineTest::TearDown();
  }
  // By default the player is outside the EU, where lines are reported even though `agreed` is
  // false.
  bool eu = false, agreed = false, reporterUsable = true;
  std::vector<std::string> reported;
};

}  // namespace

TEST_F(Diagnostics, AFailedAssertionIsAnErrorWithItsStackAndTheCallerGoesOn) {
  test::ExpectErrors expect;
  // A condition that holds writes nothing, which is why three calls leave two errors.
  Debugger::Assert(true, "never written");
  Debugger::Assert(false, "ControlCenter.UseMessage msg is null");
  Debugger::Assert(false);
  ASSERT_EQ(expect.Errors().size(), 2u);
  // Blanks of the message come out as underscores, and a line break parts it from the stack.
  const std::string head = "[ASSERT]_ControlCenter.UseMessage_msg_is_null\n";
  // Finding the head at position 0 makes this a test for a prefix.
  EXPECT_EQ(expect.Errors()[0].rfind(head, 0), 0u) << expect.Errors()[0];
  EXPECT_GT(expect.Errors()[0].size(), head.size()) << "a stack follows";
  EXPECT_EQ(expect.Errors()[1].rfind("[ASSERT]_", 0), 0u);
  // The prefix has nine characters, so index 9 is the first one after it.
  EXPECT_NE(expect.Errors()[1][9], '\n') << "without a message the stack follows the prefix at once";
}

TEST_F(Diagnostics, AnAssertionsStackBeginsAtTheCodeThatCalledIt) {
  test::ExpectErrors expect;
  Debugger::Assert(false, "here");
  // The argument is the number of lines skipped at the top, here one, to start at this test's own
  // frame.
  const std::string fromHere = Debugger::BuildStackTrace(1);
  ASSERT_EQ(expect.Errors().size(), 1u);
  const std::string& entry = expect.Errors()[0];
  // Drops the first line, which holds the assertion's message.
  const std::string stack = entry.substr(entry.find('\n') + 1);
  // Both traces start in this test's frame (at two call sites), so everything below is the same.
  EXPECT_EQ(std::ranges::count(stack, '\n'), std::ranges::count(fromHere, '\n')) << stack;
  EXPECT_EQ(stack.substr(stack.find('\n')), fromHere.substr(fromHere.find('\n')));
  // The top lines must differ because they name two call sites. If both traces started further
  // down, these lines would be equal as well.
  EXPECT_NE(stack.substr(0, stack.find('\n')), fromHere.substr(0, fromHere.find('\n')));
}

TEST_F(Diagnostics, AnEUPlayerWithoutConsentIsNeitherAssertedNorReported) {
  eu = true;
  test::ExpectErrors expect;
  Debugger::Assert(false, "silent");
  Debugger::LogWarning("still in the engine log");
  EXPECT_TRUE(expect.Errors().empty());
  ASSERT_EQ(expect.Warnings().size(), 1u);
  EXPECT_TRUE(reported.empty()) << "nothing reaches the crash reporter";
  // Consent is looked up for each line, and the one held back before is not sent afterwards:
  // `reported` has just the new one.
  agreed = true;
  Debugger::LogWarning("now reported");
  EXPECT_EQ(reported, (std::vector<std::string>{"now reported"}));
}

TEST_F(Diagnostics, PlainLinesNeedTheLocalLogButAlwaysReachTheReporter) {
  int infos = 0;
  // Adds 1 for an Info line that reads exactly "loud", so a "quiet" that got through would not
  // raise the count.
  int sink = rt::log::AddSink(
      [&](rt::log::Level l, std::string_view text) { infos += l == rt::log::Level::Info && text == "loud"; });
  Debugger::Log("quiet");
  Debugger::SetEnableLocalLog(true);
  Debugger::Log("loud");
  rt::log::RemoveSink(sink);
  EXPECT_EQ(infos, 1);
  EXPECT_EQ(reported, (std::vector<std::string>{"quiet", "loud"}));
  // The reporter hears nothing while its check fails, so the count stays at two.
  reporterUsable = false;
  Debugger::Log("unusable");
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(Diagnostics, TheContextTableIsMadeOnceAndItsSessionIsAGuid) {
  TraceListener::Init({{"app_id", "x"}});
  // A copy of the table; the check after the second Init reads the live one.
  auto table = *TraceListener::DefaultTable();
  TraceListener::Init({{"app_id", "y"}});
  EXPECT_EQ(TraceListener::DefaultTable()->at("app_id"), "x") << "a second Init changes nothing";
  // 32 hex digits and 4 hyphens. Index 14 comes after 8 digits, a hyphen, 4 digits and a hyphen,
  // and holds the version digit, 4 for a random GUID.
  EXPECT_EQ(table.at("session").size(), 36u);
  EXPECT_EQ(table.at("session")[14], '4');
  // The time itself varies, so only the length of its format is compared.
  EXPECT_EQ(table.at("startup").size(), std::string("2026-12-28 20:39:32.123").size());
  Debugger::SetADID("abc");
  EXPECT_EQ(TraceListener::DefaultTable()->at("adid"), "abc");
}

TEST_F(Diagnostics, RateFiltersKeepDuplicatesAndBurstsOut) {
  TraceListener::EventLog a{0, "boom", "", "Error"}, b{0, "other", "", "Error"};
  EXPECT_TRUE(TraceListener::FilterPolicyAdd(a));
  EXPECT_TRUE(TraceListener::FilterPolicyAdd(a));
  EXPECT_FALSE(TraceListener::FilterPolicyAdd(a)) << "a third copy within 5 s";
  // Two copies of "boom" and these three make five, so `b` is refused for the number of lines
  // although its text is new. Refused lines do not enter the queue.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(TraceListener::FilterPolicyAdd({0, "n" + std::to_string(i), "", "Error"}));
  EXPECT_FALSE(TraceListener::FilterPolicyAdd(b)) << "five lines within 5 s";
  EXPECT_EQ(TraceListener::QueueMsg().size(), 5u);
}

TEST_F(Diagnostics, OnlyUncaughtExceptionsOfTheBaseTypeAreReported) {
  std::vector<std::string> exceptions, lines;
  bool reporterThrows = false;
  // Starts from the fixture's hooks, so that consent and reporter checks stay in force and just
  // the exception hook is replaced.
  DiagnosticsHooks h = Kestrune::Diagnostics::Hooks();
  h.crashException = [&](std::string_view what) {
    if (reporterThrows) throw 1;
    exceptions.emplace_back(what);
  };
  Kestrune::Diagnostics::SetDiagnosticsHooks(h);
  int sink = rt::log::AddSink([&](rt::log::Level, std::string_view text) { lines.emplace_back(text); });
  // Taking the argument by its own type keeps a runtime_error from being sliced to its base before
  // it is wrapped.
  auto deliver = [](auto thrown) {
    TraceListener::OnUnresolvedExceptionHandler(std::make_exception_ptr(thrown));
  };
  // Of these four deliveries, a base exception, a derived one, an int and a null pointer, the
  // first alone counts.
  deliver(std::exception());
  deliver(std::runtime_error("derived"));
  deliver(42);
  TraceListener::OnUnresolvedExceptionHandler(nullptr);
  EXPECT_EQ(exceptions.size(), 1u) << "the base type alone";
  EXPECT_TRUE(lines.empty()) << "what is not reported writes nothing";
  reporterUsable = false;
  deliver(std::exception());
  EXPECT_EQ(exceptions.size(), 1u) << "not while the reporter is unusable";
  reporterUsable = true;
  // What the hook throws must not leave the handler; it becomes one log line instead.
  reporterThrows = true;
  deliver(std::exception());
  rt::log::RemoveSink(sink);
  EXPECT_EQ(lines, (std::vector<std::string>{"Debuger: Failed to resolve exception"}));
}

TEST_F(Diagnostics, HandlersRegisteredFromSeveralThreadsAllHearEachLine) {
  constexpr int kThreads = 8, kEach = 50;
  std::atomic<int> heard = 0;
  // Sized before the threads start, and each thread appends to its own list alone, so the ids need
  // no lock.
  std::vector<std::vector<int>> ids(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        ids[t].push_back(Debugger::Application::RegisterLogCallback(
            [&](std::string_view text, std::string_view, std::string_view level) {
              heard += text == "to all" && level == "Warning";
            }));
    });
  // All 8 x 50 = 400 handlers must be registered before the line is written, or the count would
  // depend on timing.
  for (auto& th : threads) th.join();
  {
    test::ExpectErrors expect;
    rt::log::Warning("to all");
  }
  EXPECT_EQ(heard, kThreads * kEach);
  for (auto& list : ids)
    for (int id : list) Debugger::Application::UnregisterLogCallback(id);
  rt::log::Info("to nobody");
  EXPECT_EQ(heard, kThreads * kEach);
}

TEST(MessageParts, SplitAtTheFirstDelimiterAndTrim) {
  EXPECT_EQ(TraceListener::GetMessageParts("NullReference : at here", ":"),
            (std::pair<std::string, std::string>{"NullReference", "at here"}));
  // Without the delimiter the whole text is the second part and "Exception" stands in as the
  // first.
  EXPECT_EQ(TraceListener::GetMessageParts("no delimiter", ":"),
            (std::pair<std::string, std::string>{"Exception", "no delimiter"}));
}

TEST(StackTrace, SkippingMoreLinesThanThereAreLeavesTheLastLine) {
  std::string all = Kestrune::Diagnostics::Debugger::BuildStackTrace(0);
  // 1000 is meant to exceed the depth of the stack; the result is then one line with no line
  // break, not an empty string.
  std::string many = Kestrune::Diagnostics::Debugger::BuildStackTrace(1000);
  EXPECT_FALSE(all.empty());
  EXPECT_EQ(many.find('\n'), std::string::npos);
  EXPECT_FALSE(many.empty());
}
