#pragma once
/// `Kestrune::CloudStorage`: the outside cloud file storage, as far as the game downloads from
/// it. The start-up plugs in one implementation (the desktop serves a folder of the profile); with
/// none, a download fails at once. Progress and the end come later, on the main thread; the end
/// comes exactly once.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kestrune {

class CloudStorage {
 public:
  /// Why a download failed: the service's code, the HTTP status, whether a retry may help.
  struct Failure {
    int errorCode = 0;
    int httpResultCode = 0;
    bool isRecoverableException = false;
    std::string text;
  };
  using Progress = std::function<void(std::uint64_t transferred, std::uint64_t total)>;
  /// `failure` is set when it failed; `cancelled` when it was called off.
  using Done = std::function<void(std::optional<Failure> failure, bool cancelled)>;

  virtual ~CloudStorage() = default;
  /// Downloads the file at `location` (a storage address such as "gs://bucket/path") into
  /// `target`, replacing an older copy only once the whole file is in.
  virtual void DownloadToFile(std::string location, std::filesystem::path target, Progress progress,
                              Done done) = 0;

  static CloudStorage* Current();
  static void Install(std::shared_ptr<CloudStorage> storage);
};

}  // namespace Kestrune
