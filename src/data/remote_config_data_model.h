#pragma once
/// `RemoteConfigDataModel`: the way to replace the shipped level set with one published later. It
/// reads five values of the remote configuration, checks that they were published for this
/// version of the game, and downloads the level-data file from cloud storage into the persistent
/// data folder when the local copy is missing or its MD5 differs from the published one.
///
/// The mechanism is present but not wired: nothing starts it, nothing listens to its events, and
/// nothing decodes the downloaded file. As it stands, `OnFetchComplete(true)` is raised as soon as
/// a download has started, before it ends, and the digest comparison is exact (case-sensitive).
/// A download that fails raises nothing, and neither does a local copy that cannot be read (the
/// check ends with a warning). `IntegrationDevice` holds one constant that nothing reads.
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/cloud_storage.h"
#include "platform/remote_config.h"

class RemoteConfigDataModel {
 public:
  static constexpr const char* kDefault = "default local string";
  static constexpr const char* kLocalFile = "/levelData.bin.bytes";

  /// The one instance, made on first use.
  static RemoteConfigDataModel& Instance();
  /// Forgets the instance, for a fresh game in the same process.
  static void Reset();

  bool isServicesInitialized = false;
  /// Made with the object and never used: nothing here is called off.
  std::stop_source cancellationTokenSource;

  /// Handlers of the two events; adding and removing are safe from any thread.
  int AddOnDownloadComplete(std::function<void(bool)> handler);
  void RemoveOnDownloadComplete(int id);
  int AddOnFetchComplete(std::function<void(bool)> handler);
  void RemoveOnFetchComplete(int id);

  /// Installs the defaults when the services' dependency check succeeded; an engine error else.
  void Init();
  /// Starts a fetch; `FetchComplete` runs on the main thread when it ends.
  void FetchDataAsync();

  enum class TaskStatus { Completed, Faulted, Canceled };
  enum class LastFetchStatus { Success, Failure, Pending };
  /// How a fetch ended, and what the configuration service says of its last fetch.
  struct FetchTask {
    TaskStatus status = TaskStatus::Completed;
    LastFetchStatus lastFetch = LastFetchStatus::Success;
    Kestrune::RemoteConfig::Failure failure;
  };
  void FetchComplete(const FetchTask& fetchTask);

  void DisplayData();
  static bool VersionCheck(std::string_view newVersion, std::string_view currentVersion);
  /// The MD5 of the file's bytes as 32 lower-case hex digits; throws when it cannot be read.
  static std::string CalculateMD5(const std::filesystem::path& filename);
  /// Downloads the "AndroidURL" file into the local file, without waiting for it.
  void DownloadFileAsync();
  /// The local file in the persistent data folder; empty when there is no such folder.
  static std::filesystem::path LocalFile();

  /// A failure of a background storage task, with the service's details.
  struct StorageException : std::exception {
    explicit StorageException(Kestrune::CloudStorage::Failure f) : failure(std::move(f)) {}
    const char* what() const noexcept override { return failure.text.c_str(); }
    Kestrune::CloudStorage::Failure failure;
  };

  /// Lets a frame task wait for a background task: `keepWaiting` holds while it runs; once it has
  /// ended, `operationInProgress` clears and a failure is logged.
  class WaitForTaskCompletion {
   public:
    explicit WaitForTaskCompletion(std::shared_future<void> task) : task(std::move(task)) {}
    bool keepWaiting();
    std::shared_future<void> task;
    bool operationInProgress = true;
  };

 private:
  using Handlers = std::map<int, std::function<void(bool)>>;
  int Add(Handlers& handlers, std::function<void(bool)> handler);
  void Remove(Handlers& handlers, int id);
  void Raise(Handlers& handlers, bool value);
  std::string Value(std::string_view key) const;

  std::mutex mutex_;
  Handlers onDownloadComplete_, onFetchComplete_;
  int nextId_ = 1;
};

struct IntegrationDevice {
  static inline const int RESET_INDEX = -1;
};
