#include "desktop/desktop_services.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/task_manager.h"
#include "desktop/desktop_support_desk.h"
#include "platform/platform.h"
#include "runtime/services/clock.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;

class DesktopServices : public test::EngineTest {
 protected:
  // The process id in the path keeps test processes running side by side out of each other's
  // files. The directory is removed before it is created because a run that was cut short may have
  // left one of the same name.
  void SetUp() override {
    EngineTest::SetUp();
    rt::Clocks::UseFake(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29});
    TaskManager::EnsureRunner();
    profile = fs::path(testing::TempDir()) / ("desktop_services_" + std::to_string(getpid()));
    fs::remove_all(profile);
    fs::create_directories(profile);
  }
  // Undoes the set-up with the engine last, because the base fixture was the first thing SetUp
  // brought up.
  void TearDown() override {
    fs::remove_all(profile);
    rt::Clocks::Reset();
    EngineTest::TearDown();
  }
  // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
  // the statement, before a later Poll or Fetch reads the file.
  void Write(const char* name, const std::string& text) { std::ofstream(profile / name) << text; }
  fs::path profile;
};

TEST_F(DesktopServices, TheCheckAnswersSomeFramesLaterAndCanBeMadeToFail) {
  for (bool fail : {false, true}) {
    DesktopServiceCheck check;
    check.MakeFail(fail);
    std::optional<Kestrune::ServiceDependencies::Status> answer;
    check.CheckAndFixDependencies([&answer](auto status) { answer = status; });
    // Stops one frame short of the answer, so that the single Step below must be the one that
    // delivers it.
    Step(DesktopServiceCheck::kAnswerFrames - 1);
    EXPECT_FALSE(answer);
    Step();
    ASSERT_TRUE(answer);
    // Comparing with !fail covers both passes: Available is required when fail is false and ruled
    // out when it is true.
    EXPECT_EQ(*answer == Kestrune::ServiceDependencies::Status::Available, !fail);
  }
}

TEST_F(DesktopServices, TheInboxDeliversItsGoodMessagesOnceAndDropsTheRest) {
  DesktopPush push(profile);
  std::vector<std::map<std::string, std::string>> got;
  push.AddMessageHandler([&got](const Kestrune::PushService::Message& m) { got.push_back(*m.data); });
  // Five lines, of which only the first is an object whose values are all strings. The others are
  // no JSON, a number as a value, an array, and a line that passes kMaxLineBytes because the x's
  // alone already fill it. Hence one message and four warnings below.
  Write(DesktopPush::kInboxFile,
        "{\"idx\":\"7\",\"item\":\"coin\",\"amount\":\"100\"}\n"
        "not json\n"
        "{\"amount\":100}\n"
        "[\"a\"]\n"
        "{\"big\":\"" +
            std::string(DesktopPush::kMaxLineBytes, 'x') + "\"}\n");
  test::ExpectErrors errors;
  push.Poll();
  EXPECT_EQ(
      got,
      (std::vector<std::map<std::string, std::string>>{{{"idx", "7"}, {"item", "coin"}, {"amount", "100"}}}));
  EXPECT_EQ(errors.Warnings().size(), 4u);
  push.Poll();
  EXPECT_EQ(got.size(), 1u) << "the inbox was emptied";
  EXPECT_EQ(fs::file_size(profile / DesktopPush::kInboxFile), 0u);
}

TEST_F(DesktopServices, AnOversizedInboxIsSetAsideUnread) {
  DesktopPush push(profile);
  int got = 0;
  push.AddMessageHandler([&got](const Kestrune::PushService::Message&) { ++got; });
  std::string line = "{\"a\":\"b\"}\n";
  // Grows by 10 bytes a round until it first passes kMaxInboxBytes, so it ends at most 10 bytes
  // over the limit. Each line would be a good message by itself; only the total size keeps them
  // from being delivered.
  std::string text;
  while (text.size() <= DesktopPush::kMaxInboxBytes) text += line;
  Write(DesktopPush::kInboxFile, text);
  test::ExpectErrors errors;
  push.Poll();
  EXPECT_EQ(got, 0);
  EXPECT_FALSE(fs::exists(profile / DesktopPush::kInboxFile));
  EXPECT_TRUE(fs::exists(profile / "push_inbox.jsonl.too-big"));
}

TEST_F(DesktopServices, ATokenArrivesAFewFramesAfterTheFirstHandler) {
  DesktopPush push(profile);
  std::vector<std::string> tokens;
  push.AddTokenReceived([&tokens](const std::string& t) { tokens.push_back(t); });
  EXPECT_TRUE(tokens.empty());
  Step(DesktopPush::kTokenFrames);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_TRUE(tokens[0].starts_with("desktop-"));

  // A second instance on the same profile, told to fail before its handler is added. The list
  // still holds the one token of the first instance, so a count of 1 shows that the failing one
  // sent nothing.
  DesktopPush failing(profile);
  failing.MakeFail(true);
  failing.AddTokenReceived([&tokens](const std::string& t) { tokens.push_back(t); });
  Step(DesktopPush::kTokenFrames);
  EXPECT_EQ(tokens.size(), 1u);
}

TEST_F(DesktopServices, RemoteValuesComeFromTheProfileFileOnceFetchedAndActivated) {
  DesktopRemoteConfig config(profile);
  config.SetDefaults({{"adconfig", "{}"}, {"zones", "none"}});
  std::vector<bool> results;
  auto done = [&results](bool ok) { results.push_back(ok); };

  // The fetch still reports true, the first entry in results, but there is nothing new to activate
  // and the defaults stay in force.
  config.Fetch(0, done);  // no file: an empty configuration
  Step();
  EXPECT_FALSE(config.Activate());
  EXPECT_EQ(config.GetValue("zones"), "none");

  Write(DesktopRemoteConfig::kFileName, R"({"zones": "resume"})");
  config.Fetch(0, done);
  EXPECT_TRUE(results.size() == 1) << "the answer comes later";
  Step();
  EXPECT_TRUE(config.Activate());
  EXPECT_EQ(config.GetValue("zones"), "resume");
  EXPECT_EQ(config.GetValue("adconfig"), "{}");
  // A key found neither in the defaults nor in the file gives an empty optional, not an empty
  // string.
  EXPECT_FALSE(config.GetValue("missing"));

  Write(DesktopRemoteConfig::kFileName, R"({"zones": "later"})");
  config.Fetch(3600, done);  // the cache is young: the file is not read again
  Step();
  EXPECT_FALSE(config.Activate());
  EXPECT_EQ(config.GetValue("zones"), "resume");

  // A number where a string is expected fails the whole fetch.
  Write(DesktopRemoteConfig::kFileName, R"({"zones": 5})");
  test::ExpectErrors errors;
  config.Fetch(0, done);
  Step();
  Write(DesktopRemoteConfig::kFileName,
        R"({"zones": ")" + std::string(DesktopRemoteConfig::kMaxFileBytes, 'x') + R"("})");
  config.Fetch(0, done);
  Step();
  // One answer per fetch, in order: no file, "resume", the young cache, the number, the oversized
  // file. The cached fetch counts as a success although it brought nothing to activate.
  EXPECT_EQ(results, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FALSE(config.Activate()) << "nothing of an oversized file is taken";
  EXPECT_EQ(config.GetValue("zones"), "resume") << "a damaged file leaves the values in force";
}

}  // namespace

// The help pages and the contact form open only on an installed desk; a failing desk refuses the
// install, and then nothing it is asked for opens.
TEST(DesktopSupportDeskTest, OnlyAnInstalledDeskAnswersAndItKeepsThePlayersMetadata) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing" : "working");
    DesktopSupportDesk desk;
    desk.MakeFail(fail);
    // Asked before Install, so neither counter may move, even on the desk that works.
    desk.ShowFAQs();
    desk.ShowConversation();
    EXPECT_EQ(desk.HelpShown() + desk.ContactShown(), 0);

    EXPECT_EQ(desk.Install("secret-key", "help.example.org", "app-1", {}), !fail);
    // The metadata is kept even when the install was refused, which is why the check at the end of
    // the loop has no case for fail.
    desk.SetUserMetadata({{"adid", "player-7"}});
    desk.ShowFAQs();
    desk.ShowFAQs();
    desk.ShowConversation();
    EXPECT_EQ(desk.HelpShown(), fail ? 0 : 2);
    EXPECT_EQ(desk.ContactShown(), fail ? 0 : 1);
    EXPECT_EQ(desk.Metadata().at("adid"), "player-7");
  }
}
