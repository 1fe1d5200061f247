/*
 * Records attribution calls in a file and answers `Start` with a canned result a few frames later.
 * Calls go through `Write`, which drops lines while tracking is stopped; `StopTracking` appends
 * directly so that its own line gets in. The install id lives apart from this log, in a small file
 * of its own that is read or made on first request.
 */
#include <fmt/format.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/task_manager.h"
#include "desktop/analytics/desktop_analytics.h"
#include "desktop/analytics/stamped_line.h"

namespace desktop {
namespace {

constexpr const char* kIdFileName = "attribution.id";

// The service's id for this install: made once and kept in the profile, as the real one keeps its own.
std::string InstallIdOf(const std::filesystem::path& profileDir) {
  std::filesystem::path file = profileDir / kIdFileName;
  std::string id;
  std::getline(std::ifstream(file), id);
  // Only 32 lowercase hex digits are accepted, so a missing, empty or damaged file leads to a new
  // id.
  if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
  std::random_device device;
  // Four 32-bit draws, each padded to eight digits (0x1f gives "0000001f"), make the 32 characters
  // that the check above expects.
  id = fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  // Write errors are not reported: the id is still returned, but if it was not saved the next run
  // makes another.
  std::ofstream(file) << id << '\n';
  return id;
}

}  // namespace

DesktopAttribution::DesktopAttribution(const std::filesystem::path& profileDir, std::size_t capBytes)
    : file_(profileDir / kFileName, capBytes), profileDir_(profileDir) {}

void DesktopAttribution::Write(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (!stopped_) file_.Append(line);
}

void DesktopAttribution::SetDeviceIdentity(std::string_view advertisingId) {
  Json line = Stamped("device_identity");
  line["value"] = advertisingId;
  Write(Dump(line));
}

void DesktopAttribution::SetAppId(std::string_view appId) {
  Json line = Stamped("app_id");
  line["value"] = appId;
  Write(Dump(line));
}

void DesktopAttribution::Start(std::string_view appKey, Listener listener) {
  {
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  // The developer key is the app's secret with the service: recorded only as being there.
  Json line = Stamped("start");
  line["has_app_key"] = !appKey.empty();
  Write(Dump(line));
  // Read once here, so `SetFailing` affects later starts and not an answer already on its way. The
  // answer does not look at `stopped_`: a start made while tracking is stopped writes no line but
  // still calls the listener.
  bool failing = failing_;
  TaskManager::DoNextFrame(
      [listener = std::move(listener), failing] {
        if (failing) {
          if (listener.conversionDataError)
            listener.conversionDataError("the desktop attribution was made to fail");
        } else if (listener.conversionData) {
          listener.conversionData(R"({"at_status":"Organic","campaign":"","is_first_launch":"true"})");
        }
      },
      kAnswerFrames);
}

void DesktopAttribution::StopTracking(bool stop) {
  Json line = Stamped(stop ? "tracking_stopped" : "tracking_resumed");
  // Held over both the append and the flag, so no other line can land after the stop line. `Write`
  // cannot be used here, since it would lock this same non-recursive mutex again.
  std::lock_guard lock(mutex_);
  // The stop itself is the last line written before tracking stops.
  stopped_ = false;
  file_.Append(Dump(line));
  stopped_ = stop;
}

void DesktopAttribution::TrackEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  Write(Dump(EventLine(name, "values", values)));
}

void DesktopAttribution::SetUninstallToken(std::string_view token) {
  Json line = Stamped("uninstall_token");
  line["value"] = token;
  Write(Dump(line));
}

std::string DesktopAttribution::InstallId() const {
  // A mutex of its own keeps the id's file work from holding up `Write`. The id is cached, so the
  // file is consulted once per object.
  std::lock_guard lock(idMutex_);
  if (installId_.empty()) installId_ = InstallIdOf(profileDir_);
  return installId_;
}

}  // namespace desktop
