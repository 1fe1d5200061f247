// The desktop's cloud storage: a folder of the profile.
#include "desktop/desktop_cloud_storage.h"

#include <fstream>
#include <iterator>

#include "app/task_manager.h"

using Failure = Kestrune::CloudStorage::Failure;

namespace {
constexpr int kNotFoundStatus = 404;
constexpr int kBadRequestStatus = 400;
constexpr int kServerErrorStatus = 503;
}  // namespace

// Maps a storage address, with or without the scheme prefix, to a path below `root_`, or gives no
// value when it could lead elsewhere.
std::optional<std::filesystem::path> DesktopCloudStorage::Resolve(std::string_view location) const {
  if (location.starts_with(kScheme)) location.remove_prefix(std::string_view(kScheme).size());
  if (location.empty() || location.find('\0') != std::string_view::npos) return std::nullopt;
  std::filesystem::path relative(location);
  // Joining a rooted path would discard `root_`; on Windows that includes a drive-relative one
  // such as "C:x", which is not absolute.
  if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  // Refuses "a/../b", and also "a/", whose trailing slash yields an empty last part.
  for (auto& part : relative)
    if (part == ".." || part == "." || part.empty()) return std::nullopt;
  return root_ / relative;
}

void DesktopCloudStorage::DownloadToFile(std::string location, std::filesystem::path target,
                                         Progress progress, Done done) {
  // The task works on a copy of the storage, so the object may be gone by then, and a later change
  // to its failure switch or root does not affect this download. Each path through the task ends
  // in one call of `done`.
  TaskManager::DoNextFrame(
      [self = *this, location = std::move(location), target = std::move(target),
       progress = std::move(progress), done = std::move(done)] {
        if (self.fail_)
          return done(Failure{kUnknown, kServerErrorStatus, true, "the storage is unavailable"}, false);
        auto source = self.Resolve(location);
        if (!source)
          return done(Failure{kBadAddress, kBadRequestStatus, false, "bad storage address"}, false);
        std::ifstream in(*source, std::ios::binary);
        if (!in)
          return done(Failure{kObjectNotFound, kNotFoundStatus, false, "no object at " + location}, false);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The bytes go to a side file first, so a failed write leaves an existing target as it
        // was.
        std::filesystem::path part = target;
        part += ".part";
        {
          // The inner scope closes the stream before the rename, which Windows may refuse for an
          // open file.
          std::ofstream out(part, std::ios::binary | std::ios::trunc);
          out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
          if (!out) return done(Failure{kUnknown, 0, true, "cannot write " + part.string()}, false);
        }
        std::error_code ec;
        std::filesystem::rename(part, target, ec);
        if (ec) return done(Failure{kUnknown, 0, true, "cannot replace " + target.string()}, false);
        // Progress is reported once, already complete, just before `done`; an empty object reports
        // 0 of 0.
        if (progress) progress(bytes.size(), bytes.size());
        done(std::nullopt, false);
      },
      kAnswerFrames);
}
