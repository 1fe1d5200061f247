/*
 * Runs the desktop's analytics, crash log and attribution against a real folder and reads their
 * files back. Each service is given the folder and appends one JSON object per line to its own
 * file there. The tests cover what is written and what is held back, the size cap with its one
 * older file, and a path that cannot be written. Attribution also answers through callbacks some
 * engine frames after Start, so that test steps the engine itself.
 */
#include "desktop/analytics/desktop_analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/task_manager.h"
#include "runtime/core/engine.h"
#include "support/expect_errors.h"

namespace {

using Json = nlohmann::json;

class DesktopServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::Engine::Reset();
    // The process id keeps parallel runs apart, and clearing the folder removes what an earlier
    // process with the same id may have left. It is not created here, so the services have to make
    // it themselves.
    dir_ = std::filesystem::temp_directory_path() / ("desktop-services-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    rt::Engine::Reset();
    std::filesystem::remove_all(dir_);
  }

  // A line that is not valid JSON makes parse throw and so fails the test; a missing file gives an
  // empty list.
  std::vector<Json> Lines(const std::string& name) const {
    std::vector<Json> lines;
    std::ifstream in(dir_ / name);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }

  std::filesystem::path dir_;
};

TEST_F(DesktopServicesTest, AnalyticsAreJsonLinesInTheProfile) {
  desktop::DesktopAnalytics analytics(dir_);
  analytics.SetUserId("ad-1");
  analytics.SetUserProperty("iv", "1.0");
  // The byte 0xff cannot occur in UTF-8, and the JSON library by default throws when it writes
  // such a text. The event must still come out as a line that parses.
  analytics.LogEvent("Pursewell_Use", {{"v1", "coin"}, {"v2", "\xff broken"}});
  analytics.SetCollectionEnabled(false);
  analytics.LogEvent("while_off", {});
  analytics.SetCollectionEnabled(true);
  analytics.Shutdown();
  analytics.LogEvent("after_shutdown", {});

  std::vector<Json> lines = Lines(desktop::DesktopAnalytics::kFileName);
  // Three lines remain from the user id, the property and the first event. The event logged while
  // collection was off and the one after the shutdown leave nothing.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "user_id");
  EXPECT_EQ(lines[1]["name"], "iv");
  EXPECT_EQ(lines[2]["name"], "Pursewell_Use");
  EXPECT_EQ(lines[2]["params"]["v1"], "coin");
  EXPECT_TRUE(lines[2]["at"].get<std::string>().ends_with(" GMT"));
}

TEST_F(DesktopServicesTest, AFilePastItsCapIsMovedAsideOnce) {
  constexpr std::size_t kCap = 400;
  desktop::DesktopCrashReporter crash(dir_, kCap);
  // The texts alone come to 1110 characters, 10 of 27 and 30 of 28, which is more than two files
  // of 400 bytes can hold. The file is therefore moved aside more than once, and the newer one
  // must take the place of the older.
  for (int i = 0; i < 40; ++i) crash.Log("line " + std::to_string(i) + " " + std::string(20, 'x'));
  std::filesystem::path file = dir_ / desktop::DesktopCrashReporter::kFileName;
  std::filesystem::path old = file;
  // Appends to the name itself; the / operator would have made a folder of it.
  old += ".1";
  EXPECT_LE(std::filesystem::file_size(file), kCap);
  EXPECT_LE(std::filesystem::file_size(old), kCap);
  std::vector<Json> lines = Lines(desktop::DesktopCrashReporter::kFileName);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["line"], "line 39 " + std::string(20, 'x'));
  // Two entries are the file and its ".1", so older parts do not pile up.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
            2);
}

TEST_F(DesktopServicesTest, AttributionAnswersSomeFramesAfterItsStart) {
  TaskManager::EnsureRunner();
  // Declared outside the block so that it outlives the first attribution and can be compared with
  // the id that a second one reads from the same folder.
  std::string id;
  {
    desktop::DesktopAttribution attribution(dir_);
    id = attribution.InstallId();
    std::vector<std::string> data, errors;
    Kestrune::AttributionService::Listener listener;
    listener.conversionData = [&](std::string json) { data.push_back(json); };
    listener.conversionDataError = [&](std::string e) { errors.push_back(e); };
    attribution.Start("secret-key", listener);
    // The answer must not come inside Start, where a caller may not be ready for it.
    EXPECT_TRUE(data.empty());
    rt::Engine::Steps(desktop::DesktopAttribution::kAnswerFrames + 1);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(Json::parse(data[0])["at_status"], "Organic");

    attribution.SetFailing(true);
    attribution.Start("secret-key", listener);
    rt::Engine::Steps(desktop::DesktopAttribution::kAnswerFrames + 1);
    EXPECT_EQ(errors.size(), 1u);

    attribution.StopTracking(true);
    attribution.TrackEvent("at_ad_clicked", {{"unit", "video"}});
    attribution.StopTracking(false);
    attribution.SetUninstallToken("tok");
  }
  EXPECT_EQ(desktop::DesktopAttribution(dir_).InstallId(), id);  // kept for the install
  std::vector<Json> lines = Lines(desktop::DesktopAttribution::kFileName);
  std::vector<std::string> kinds;
  for (const Json& line : lines) kinds.push_back(line["kind"]);
  // There is no entry for the tracked event, because it came while tracking was stopped. The
  // failed start is still written as a start.
  EXPECT_EQ(kinds, (std::vector<std::string>{"start", "start", "tracking_stopped", "tracking_resumed",
                                             "uninstall_token"}));
  std::ifstream in(dir_ / desktop::DesktopAttribution::kFileName);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The key handed to Start must not reach the file.
  EXPECT_EQ(all.find("secret-key"), std::string::npos);
}

TEST_F(DesktopServicesTest, AnUnwritableFileIsOneErrorAndNoStop) {
  std::filesystem::create_directories(dir_);
  std::filesystem::create_directory(dir_ / desktop::DesktopAnalytics::kFileName);  // a folder in the way
  desktop::DesktopAnalytics analytics(dir_);
  test::ExpectErrors errors;
  analytics.LogEvent("a", {});
  analytics.LogEvent("b", {});
  // Both events fail to be written, but the error is reported for the first alone, so a bad path
  // does not flood the log.
  EXPECT_EQ(errors.Errors().size(), 1u);
}

}  // namespace
