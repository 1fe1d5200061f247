// The remote level data check: fetch, version check, digest and download.
#include "data/remote_config_data_model.h"

#include <openssl/evp.h>

#include <fmt/format.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/native/companion.h"
#include "platform/platform.h"
#include "runtime/core/log.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// The keys, in the order that they are shown.
constexpr const char* kKeys[] = {"DataURL", "ApkVersion", "DataVersion", "checksum", "AndroidURL"};
// A fetch always asks again: the published data is looked for when it is wanted.
constexpr double kCacheExpirySeconds = 0;

// The pointer is empty before the first `Instance()` and again after `Reset()`. Callbacks that
// arrive later therefore test `Slot()` themselves; going through `Instance()` would quietly make a
// new object.
std::unique_ptr<RemoteConfigDataModel>& Slot() {
  static std::unique_ptr<RemoteConfigDataModel> instance;
  return instance;
}

}  // namespace

RemoteConfigDataModel& RemoteConfigDataModel::Instance() {
  if (!Slot()) Slot() = std::make_unique<RemoteConfigDataModel>();
  return *Slot();
}

void RemoteConfigDataModel::Reset() { Slot().reset(); }

// Both events draw their ids from the one counter, so an id handed out for one event never matches
// a handler of the other. The lock covers the insertion and the increment together; otherwise two
// threads could get the same id.
int RemoteConfigDataModel::Add(Handlers& handlers, std::function<void(bool)> handler) {
  std::lock_guard lock(mutex_);
  handlers.emplace(nextId_, std::move(handler));
  return nextId_++;
}

// An id that is not in the map is ignored, so removing twice does no harm.
void RemoteConfigDataModel::Remove(Handlers& handlers, int id) {
  std::lock_guard lock(mutex_);
  handlers.erase(id);
}

// Calls a copy of the handlers with the lock released, because `mutex_` is not recursive and a
// handler may add or remove handlers itself. A handler removed while the event is being raised is
// still called from the copy. The map is sorted by id, so handlers run in the order they were
// added.
void RemoteConfigDataModel::Raise(Handlers& handlers, bool value) {
  Handlers snapshot;
  {
    std::lock_guard lock(mutex_);
    snapshot = handlers;
  }
  for (auto& [id, handler] : snapshot)
    if (handler) handler(value);
}

int RemoteConfigDataModel::AddOnDownloadComplete(std::function<void(bool)> h) {
  return Add(onDownloadComplete_, std::move(h));
}
void RemoteConfigDataModel::RemoveOnDownloadComplete(int id) { Remove(onDownloadComplete_, id); }
int RemoteConfigDataModel::AddOnFetchComplete(std::function<void(bool)> h) {
  return Add(onFetchComplete_, std::move(h));
}
void RemoteConfigDataModel::RemoveOnFetchComplete(int id) { Remove(onFetchComplete_, id); }

// Without a service, or without a value for the key, the answer is `kDefault`, so callers need no
// test for a missing value.
std::string RemoteConfigDataModel::Value(std::string_view key) const {
  auto* config = Kestrune::RemoteConfig::Current();
  auto v = config ? config->GetValue(key) : std::nullopt;
  return v.value_or(kDefault);
}

void RemoteConfigDataModel::Init() {
  Debugger::Log("RemoteConfig Init!");
  auto* config = Kestrune::RemoteConfig::Current();
  if (!Kestrune::Platform::CheckAndFixedServices() || !config) {
    rt::log::Error("RemoteConfig : the remote configuration's dependencies are unresolved");
    // `isServicesInitialized` stays false on this path, and no defaults are installed.
    return;
  }
  std::map<std::string, std::string> defaults;
  for (const char* key : kKeys) defaults.emplace(key, kDefault);
  config->SetDefaults(std::move(defaults));
  Debugger::Log("RemoteConfig configured and ready!");
  isServicesInitialized = true;
}

void RemoteConfigDataModel::FetchDataAsync() {
  Debugger::Log("Fetching data...");
  auto* config = Kestrune::RemoteConfig::Current();
  if (!config) {
    // With no service the failure takes the same path as a failed fetch, but at once: the handlers
    // run on the calling thread before this method returns.
    FetchComplete({TaskStatus::Faulted, LastFetchStatus::Failure, {}});
    return;
  }
  // The answer may come on any thread; the follow-up runs on the main one.
  config->Fetch(kCacheExpirySeconds, [](bool ok) {
    TaskManager::ExecuteOnMainThread([ok] {
      if (!Slot()) return;
      FetchTask task;
      task.status = ok ? TaskStatus::Completed : TaskStatus::Faulted;
      task.lastFetch = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
      if (!ok)
        if (auto* c = Kestrune::RemoteConfig::Current()) task.failure = c->LastFailure();
      Slot()->FetchComplete(task);
    });
  });
}

void RemoteConfigDataModel::FetchComplete(const FetchTask& fetchTask) {
  // The task's status only chooses a log line; what happens next is decided by `lastFetch` in the
  // second switch.
  switch (fetchTask.status) {
    case TaskStatus::Canceled:
      Debugger::Log("Fetch canceled.");
      break;
    case TaskStatus::Faulted:
      Debugger::Log("Fetch encountered an error.");
      break;
    case TaskStatus::Completed:
      Debugger::Log("Fetch completed successfully!");
      break;
  }
  switch (fetchTask.lastFetch) {
    case LastFetchStatus::Pending:
      Debugger::Log("Latest Fetch call still pending.");
      return;
    case LastFetchStatus::Failure:
      Raise(onFetchComplete_, false);
      if (fetchTask.failure.reason == Kestrune::RemoteConfig::FailureReason::Throttled)
        Debugger::Log("Fetch throttled until " + fetchTask.failure.throttledUntil.value_or(""));
      else if (fetchTask.failure.reason == Kestrune::RemoteConfig::FailureReason::Error)
        Debugger::Log("Fetch failed for unknown reason");
      return;
    case LastFetchStatus::Success:
      break;
  }
  // Activation has to stay ahead of the `Value` reads below, which decide on the version, the
  // digest and the address.
  if (auto* config = Kestrune::RemoteConfig::Current()) config->Activate();
  Debugger::Log("Remote data loaded and ready to download url : " + Value("DataURL"));
  DisplayData();
  auto* device = Kestrune::Native::Companion::Current();
  if (!VersionCheck(Value("ApkVersion"), device ? device->VersionName() : std::string())) {
    Debugger::Log("ApkVersion check failed");
    return;
  }
  std::filesystem::path file = LocalFile();
  // Stays true when there is no local copy; only a copy whose digest equals the published one
  // turns it off.
  bool download = true;
  if (!file.empty() && std::filesystem::exists(file)) {
    Debugger::Log("file already exist");
    std::string digest;
    try {
      digest = CalculateMD5(file);
    } catch (const std::exception& e) {
      // The check runs as a follow-up on the main thread: a local copy that cannot be read ends
      // it, as a fault ends a background task, instead of taking the game down.
      Debugger::LogWarning(std::string("RemoteConfig : the local level data does not read: ") + e.what());
      return;
    }
    Debugger::Log("download file md5 checksum : " + digest);
    download = digest != Value("checksum");
  }
  if (download) {
    Debugger::Log("start download file");
    DownloadFileAsync();
  }
  // Raised as well when the local copy already matched and no download was needed.
  Raise(onFetchComplete_, true);
}

void RemoteConfigDataModel::DisplayData() {
  Debugger::Log("Remote Data:");
  for (const char* key : kKeys) Debugger::Log(std::string(key) + ": " + Value(key));
}

// Compares the whole text and knows no order of versions: "1.2" and "1.2.0" differ, and a newer
// game fails just as an older one does.
bool RemoteConfigDataModel::VersionCheck(std::string_view newVersion, std::string_view currentVersion) {
  Debugger::Log(fmt::format("Version Check A : {} , B : {}", newVersion, currentVersion));
  bool passed = newVersion == currentVersion;
  Debugger::Log(passed ? "Version Check passed" : "Version Check failed");
  return passed;
}

std::string RemoteConfigDataModel::CalculateMD5(const std::filesystem::path& filename) {
  std::ifstream in(filename, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + filename.string());
  // The deleter frees the context on every way out, the throws below included.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
    throw std::runtime_error("no MD5 digest");
  std::array<char, 64 * 1024> buffer;
  // The last read normally comes up short and sets the fail state, yet its bytes still count,
  // hence the test of `gcount` and not of the stream. A file of 100,000 bytes is hashed as 65,536
  // and then 34,464.
  while (in) {
    in.read(buffer.data(), buffer.size());
    if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  // The end of the file sets the fail bit too, so only `bad()` tells a real read error apart.
  // Without this test the digest of a partly read file would be returned.
  if (in.bad()) throw std::runtime_error("cannot read " + filename.string());
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
  unsigned int length = 0;
  EVP_DigestFinal_ex(ctx.get(), digest.data(), &length);
  std::string hex;
  // Two digits per byte keep the leading zero: the byte 10 becomes "0a", not "a".
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

std::filesystem::path RemoteConfigDataModel::LocalFile() {
  auto* device = Kestrune::Native::Companion::Current();
  if (!device || device->PersistentDataPath().empty()) return {};
  // Joined as text because `kLocalFile` begins with a slash: the path operator `/` would take it
  // for an absolute path and drop the folder.
  return device->PersistentDataPath() + kLocalFile;
}

void RemoteConfigDataModel::DownloadFileAsync() {
  std::filesystem::path target = LocalFile();
  auto* storage = Kestrune::CloudStorage::Current();
  if (target.empty() || !storage) return;
  // The callbacks can run after this method has returned, so `target` is captured by value and the
  // instance is looked up again at the end.
  storage->DownloadToFile(
      Value("AndroidURL"), target,
      [](std::uint64_t transferred, std::uint64_t total) {
        Debugger::Log(fmt::format("Progress : {} of {} bytes transferred.", transferred, total));
      },
      [target](std::optional<Kestrune::CloudStorage::Failure> failure, bool cancelled) {
        if (failure || cancelled) return;
        Debugger::Log("Download finished.");
        if (!std::filesystem::exists(target) || !Slot()) return;
        Debugger::Log("Data Download Test Succeed");
        Slot()->Raise(Slot()->onDownloadComplete_, true);
      });
}

bool RemoteConfigDataModel::WaitForTaskCompletion::keepWaiting() {
  // A wait of zero seconds only polls, so the frame is not held up. A deferred task never reports
  // ready here; the task has to be running elsewhere.
  if (task.valid() && task.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
  operationInProgress = false;
  if (!task.valid()) return false;
  // `get()` rethrows what the task threw. `StorageException` is caught first because it derives
  // from `std::exception`, whose handler would otherwise take it and lose the service's codes.
  try {
    task.get();
  } catch (const StorageException& e) {
    Debugger::Log(fmt::format("Error Code: {}", e.failure.errorCode));
    Debugger::Log(fmt::format("HTTP Result Code: {}", e.failure.httpResultCode));
    Debugger::Log(fmt::format("Recoverable: {}", e.failure.isRecoverableException));
    Debugger::Log(e.what());
  } catch (const std::exception& e) {
    Debugger::Log(e.what());
  }
  return false;
}
