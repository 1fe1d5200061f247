// The remote level data check over the desktop's remote configuration and cloud storage.
#include "data/remote_config_data_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>

#include "app/debugger.h"
#include "desktop/desktop_cloud_storage.h"
#include "desktop/desktop_device.h"
#include "desktop/desktop_services.h"
#include "platform/platform.h"
#include "runtime/core/log.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;
// Frames stepped after a fetch, enough for the fetch, the comparison and a download to finish.
constexpr int kSettle = 10;
// Reported by the device and, by default, published as ApkVersion. The two must be equal for the
// published data to be considered at all.
constexpr const char* kVersion = "1.1.3";
constexpr const char* kLevels = "published levels";
constexpr const char* kLevelsMd5 = "5a4e5a9b1e3f4b6f1f0b5d8c5d4e1f7a";  // any digest but the file's

// Runs the real model over a temporary directory that holds the published configuration, the
// bucket and the local copy. A test changes these files, calls Check and reads the outcome from
// the events list and the local file.
class RemoteConfigDataModelTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = fs::temp_directory_path() / ("pebblo-remote-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "cloud/bucket");
    Write(dir / "cloud/bucket/levels.bin", kLevels);
    config = std::make_shared<DesktopRemoteConfig>(dir);
    storage = std::make_shared<DesktopCloudStorage>(dir);
    device = std::make_shared<DesktopDevice>(DesktopDevice::Settings{.country = "",
                                                                     .versionName = kVersion,
                                                                     .packageName = "com.pebblo.match",
                                                                     .dataDir = dir,
                                                                     .urlOpener = "true"});
    Kestrune::RemoteConfig::Install(config);
    Kestrune::CloudStorage::Install(storage);
    Kestrune::Native::Companion::Install(device);
    // Init fails without this flag, so it is set for every test; one test turns it off again to
    // see the error.
    Kestrune::Platform::SetCheckAndFixedServices(true);
    RemoteConfigDataModel::Reset();
    // The default configuration matches the device's version and carries the true digest of the
    // bucket's file, so a test only has to publish what it wants to differ.
    Publish(kVersion, RemoteConfigDataModel::CalculateMD5(dir / "cloud/bucket/levels.bin"));
    model().AddOnFetchComplete([this](bool ok) { events.push_back(ok ? "fetch true" : "fetch false"); });
    model().AddOnDownloadComplete(
        [this](bool ok) { events.push_back(ok ? "download true" : "download false"); });
  }
  // Resets the model and uninstalls the services while the directory they work on still exists;
  // the files go last.
  void TearDown() override {
    RemoteConfigDataModel::Reset();
    Kestrune::RemoteConfig::Install(nullptr);
    Kestrune::CloudStorage::Install(nullptr);
    Kestrune::Native::Companion::Install(nullptr);
    Kestrune::Platform::Reset();
    EngineTest::TearDown();
    fs::remove_all(dir);
  }
  static RemoteConfigDataModel& model() { return RemoteConfigDataModel::Instance(); }
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  // Gives an empty string when the file cannot be opened.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The arguments are put into the JSON text unescaped, so they must not contain quotes or
  // backslashes. The new text has no effect until the next fetch reads it.
  void Publish(const std::string& version, const std::string& checksum,
               const std::string& url = "gs://bucket/levels.bin") {
    Write(dir / "remote_config.json", "{\"ApkVersion\":\"" + version + "\",\"checksum\":\"" + checksum +
                                          "\",\"AndroidURL\":\"" + url +
                                          "\",\"DataURL\":\"u\",\"DataVersion\":\"7\"}");
  }
  // One whole round: Init, then the fetch, then enough frames for the callbacks to arrive. Tests
  // call it repeatedly on the same model, and the handlers added in SetUp stay in place.
  void Check() {
    model().Init();
    model().FetchDataAsync();
    Step(kSettle);
  }
  fs::path Local() const { return dir / "levelData.bin.bytes"; }

  fs::path dir;
  std::shared_ptr<DesktopRemoteConfig> config;
  std::shared_ptr<DesktopCloudStorage> storage;
  std::shared_ptr<DesktopDevice> device;
  // Fetch and download results in one list, so that their order can be checked as well as their
  // values.
  std::vector<std::string> events;
};

// The fetch announces itself as soon as the download has started, before it is in.
TEST_F(RemoteConfigDataModelTest, AMissingLocalCopyIsDownloaded) {
  Check();
  EXPECT_EQ(events, (std::vector<std::string>{"fetch true", "download true"}));
  EXPECT_EQ(Read(Local()), kLevels);
  EXPECT_TRUE(model().isServicesInitialized);
}

TEST_F(RemoteConfigDataModelTest, ALocalCopyIsReplacedOnlyWhenItsDigestDiffers) {
  // The local copy has the same bytes as the bucket's file, so the digests agree: the fetch is
  // announced and no download follows.
  Write(Local(), kLevels);
  Check();
  EXPECT_EQ(events, std::vector<std::string>{"fetch true"});

  events.clear();
  Write(Local(), "an older set");
  Check();
  EXPECT_EQ(events, (std::vector<std::string>{"fetch true", "download true"}));
  EXPECT_EQ(Read(Local()), kLevels);

  // The comparison is exact: the same digest in capitals counts as different.
  events.clear();
  std::string upper = RemoteConfigDataModel::CalculateMD5(Local());
  // The cast to unsigned char is needed because toupper is undefined for negative values. The
  // local copy already holds the right bytes here, so the changed case of the published digest is
  // the only reason for the download.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Publish(kVersion, upper);
  Check();
  EXPECT_EQ(events, (std::vector<std::string>{"fetch true", "download true"}));
}

TEST_F(RemoteConfigDataModelTest, ALocalCopyThatDoesNotReadEndsTheCheckQuietly) {
  fs::create_directories(Local());  // in the way of the local copy, and no file to read
  Check();
  EXPECT_TRUE(events.empty()) << "neither a fetch announced nor a download made";
  EXPECT_TRUE(fs::is_directory(Local()));
}

TEST_F(RemoteConfigDataModelTest, DataForAnotherVersionOrAFailedFetchDownloadsNothing) {
  // There is no local copy, so a matching version would lead to a download; the version alone
  // prevents it. No fetch event is raised either, unlike the failed fetch below, which announces
  // false.
  Publish("9.9.9", kLevelsMd5);
  Check();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(fs::exists(Local()));

  config->MakeFail(true);
  Check();
  EXPECT_EQ(events, std::vector<std::string>{"fetch false"});
  EXPECT_FALSE(fs::exists(Local()));
}

TEST_F(RemoteConfigDataModelTest, AFailedDownloadRaisesNothingAndABadAddressReadsNothing) {
  // In each case the fetch is announced and the download then ends without an event, not even
  // "download false". The climbing address leads to remote_config.json in dir, a file that does
  // exist, so following it would leave a local copy and fail the check.
  struct Case {
    const char* what;
    std::string url;
  } cases[] = {{"missing", "gs://bucket/none.bin"},
               {"climbing", "gs://bucket/../../remote_config.json"},
               {"absolute", "/etc/passwd"},
               {"empty", ""}};
  for (auto& c : cases) {
    events.clear();
    Publish(kVersion, kLevelsMd5, c.url);
    Check();
    EXPECT_EQ(events, std::vector<std::string>{"fetch true"}) << c.what;
    EXPECT_FALSE(fs::exists(Local())) << c.what;
  }
  // A single dot as a path part is refused as well. The second call shows that resolving only maps
  // the address to a path, since no a/b.bin was ever written.
  EXPECT_FALSE(storage->Resolve("gs://bucket/./x"));
  EXPECT_EQ(storage->Resolve("gs://bucket/a/b.bin"), dir / "cloud/bucket/a/b.bin");
}

TEST_F(RemoteConfigDataModelTest, TheDigestAndTheVersionCheck) {
  Write(dir / "abc", "abc");
  // The well-known MD5 value for the three bytes "abc", in lower-case hex, the form the published
  // checksum must have.
  EXPECT_EQ(RemoteConfigDataModel::CalculateMD5(dir / "abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_THROW(RemoteConfigDataModel::CalculateMD5(dir / "none"), std::runtime_error);
  EXPECT_TRUE(RemoteConfigDataModel::VersionCheck("1.2", "1.2"));
  // Versions are compared as they are written: a trailing ".0" makes them different.
  EXPECT_FALSE(RemoteConfigDataModel::VersionCheck("1.2", "1.2.0"));
  EXPECT_EQ(IntegrationDevice::RESET_INDEX, -1);
}

TEST_F(RemoteConfigDataModelTest, WithoutTheServicesInitIsAnErrorAndLeavesTheDefaultsOut) {
  Kestrune::Platform::SetCheckAndFixedServices(false);
  test::ExpectErrors errors;
  model().Init();
  EXPECT_FALSE(model().isServicesInitialized);
  EXPECT_EQ(errors.Errors().size(), 1U);
}

TEST_F(RemoteConfigDataModelTest, TheWaitLogsAStorageFailureInFull) {
  // Local logging has to be on for the failure text to reach the sink; it is switched off again
  // below because the setting outlives the test.
  Kestrune::Diagnostics::Debugger::SetEnableLocalLog(true);
  std::string logged;
  int sink =
      rt::log::AddSink([&](rt::log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
  // One operation stays pending and the other fails, so both answers of keepWaiting can be seen
  // side by side.
  std::promise<void> running, failed;
  RemoteConfigDataModel::WaitForTaskCompletion still(running.get_future().share());
  EXPECT_TRUE(still.keepWaiting());
  EXPECT_TRUE(still.operationInProgress);
  // The three values come back in the logged text under their labels: -13010 as the error code,
  // 404 as the HTTP result and false as recoverable, followed by the message.
  failed.set_exception(std::make_exception_ptr(
      RemoteConfigDataModel::StorageException({-13010, 404, false, "no object at gs://bucket/x"})));
  RemoteConfigDataModel::WaitForTaskCompletion done(failed.get_future().share());
  EXPECT_FALSE(done.keepWaiting());
  EXPECT_FALSE(done.operationInProgress);
  // The sink writes to a local string through a reference, so it must be removed before the test
  // returns.
  rt::log::RemoveSink(sink);
  Kestrune::Diagnostics::Debugger::SetEnableLocalLog(false);
  EXPECT_NE(logged.find(
                "Error Code: -13010\nHTTP Result Code: 404\nRecoverable: false\nno object at gs://bucket/x"),
            std::string::npos);
  // Completes the pending operation; a promise destroyed without a value would leave a
  // broken_promise error in the shared future.
  running.set_value();
}

}  // namespace
