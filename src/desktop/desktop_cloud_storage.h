#pragma once
/// `DesktopCloudStorage`: the desktop's stand-in for cloud file storage. A storage address
/// "gs://bucket/some/file" is the file "cloud/bucket/some/file" in the profile folder. The address
/// comes from outside (the remote configuration), so only plain relative names are served: one
/// that is absolute, climbs with "..", or is empty fails as a bad address and reads nothing. The
/// download answers a few frames later, reports its progress once, and replaces the target only
/// once the whole file is written. A test can make every download fail.
#include <filesystem>

#include "platform/cloud_storage.h"

class DesktopCloudStorage : public Kestrune::CloudStorage {
 public:
  static constexpr const char* kFolder = "cloud";
  static constexpr const char* kScheme = "gs://";
  static constexpr int kAnswerFrames = 3;
  static constexpr int kObjectNotFound = -13010;
  static constexpr int kBadAddress = -13000;
  static constexpr int kUnknown = -13020;

  explicit DesktopCloudStorage(std::filesystem::path profileDir) : root_(std::move(profileDir) / kFolder) {}
  void DownloadToFile(std::string location, std::filesystem::path target, Progress progress,
                      Done done) override;
  void MakeFail(bool fail) { fail_ = fail; }

  /// The served file for an address; none for one that is no plain relative name.
  std::optional<std::filesystem::path> Resolve(std::string_view location) const;

 private:
  std::filesystem::path root_;
  bool fail_ = false;
};
