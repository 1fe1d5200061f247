#pragma once
/// The desktop's stand-ins for the analytics service, the crash reporter and the attribution service.
/// Each records what it is given as JSON lines in a file of the profile folder ("analytics.jsonl",
/// "crash.jsonl", "attribution.jsonl"), each line stamped with the UTC time, and sends nothing
/// anywhere. Whether the player may be recorded is decided before they are called.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "desktop/analytics/json_lines_file.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/attribution_service.h"

namespace desktop {

class DesktopAnalytics : public Kestrune::AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  explicit DesktopAnalytics(const std::filesystem::path& profileDir,
                            std::size_t capBytes = JsonLinesFile::kDefaultCap);

  void LogEvent(std::string_view name, const Params& params) override;
  void SetUserId(std::string_view id) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetCollectionEnabled(bool enabled) override;
  void Shutdown() override;

 private:
  void Write(const std::string& line);
  std::mutex mutex_;
  JsonLinesFile file_;
  bool collecting_ = true;
  bool shutDown_ = false;
};

class DesktopCrashReporter : public Kestrune::CrashReportService {
 public:
  static constexpr const char* kFileName = "crash.jsonl";
  explicit DesktopCrashReporter(const std::filesystem::path& profileDir,
                                std::size_t capBytes = JsonLinesFile::kDefaultCap);

  void Log(std::string_view line) override;
  void RecordException(std::string_view what) override;
  void SetUserId(std::string_view id) override;
  void SetCustomKey(std::string_view key, std::string_view value) override;

 private:
  std::mutex mutex_;
  JsonLinesFile file_;
};

/// Answers like the real service: once started, it reports the conversion data of an organic install
/// from the main thread a few frames later (or a conversion-data error when made to fail).
class DesktopAttribution : public Kestrune::AttributionService {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";
  static constexpr int kAnswerFrames = 3;
  explicit DesktopAttribution(const std::filesystem::path& profileDir,
                              std::size_t capBytes = JsonLinesFile::kDefaultCap);

  void SetDeviceIdentity(std::string_view advertisingId) override;
  void SetAppId(std::string_view appId) override;
  void Start(std::string_view appKey, Listener listener) override;
  void StopTracking(bool stop) override;
  void TrackEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
  void SetUninstallToken(std::string_view token) override;
  std::string InstallId() const override;

  /// From now on the service answers its start with a conversion-data error.
  void SetFailing(bool failing) { failing_ = failing; }
  bool IsTracking() const { return started_ && !stopped_; }

 private:
  void Write(const std::string& line);
  std::mutex mutex_;
  JsonLinesFile file_;
  std::filesystem::path profileDir_;
  // Made on first request, so that nothing is written for a player who has not agreed yet.
  mutable std::mutex idMutex_;
  mutable std::string installId_;
  std::atomic<bool> failing_{false};
  bool started_ = false;
  bool stopped_ = false;
};

}  // namespace desktop
