#pragma once
/// `Kestrune::AnalyticsService`: the outside analytics service, as the game speaks to it. The game
/// installs one implementation at start-up (the desktop's writes JSON lines in the profile); with none
/// installed every call is dropped. The consent gate and the service check are the callers' business
/// (`CloudAnalyticsHelper`): an implementation records what it is given.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrune {

class AnalyticsService {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  virtual ~AnalyticsService() = default;
  /// Records an event with its named text parameters, in order.
  virtual void LogEvent(std::string_view name, const Params& params) = 0;
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  /// Switches the service's data collection on or off (an EU player's terms decision).
  virtual void SetCollectionEnabled(bool enabled) = 0;
  /// Shuts the service's app instance down at quit; later calls are dropped.
  virtual void Shutdown() = 0;

  /// The installed service, or null.
  static AnalyticsService* Current();
  /// Installs `service` (null removes it) and answers the one it replaces.
  static std::unique_ptr<AnalyticsService> Install(std::unique_ptr<AnalyticsService> service);
};

/// `Kestrune::CrashReportService`: the outside crash reporter. The diagnostics reach it through their
/// hooks (`DiagnosticsHooks`), which start-up points here; with none installed nothing is recorded.
class CrashReportService {
 public:
  virtual ~CrashReportService() = default;
  /// Appends a line to the report's log.
  virtual void Log(std::string_view line) = 0;
  /// Records a non-fatal exception.
  virtual void RecordException(std::string_view what) = 0;
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;

  static CrashReportService* Current();
  static std::unique_ptr<CrashReportService> Install(std::unique_ptr<CrashReportService> service);
};

}  // namespace Kestrune
