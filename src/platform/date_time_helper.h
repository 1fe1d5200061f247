#pragma once
/// `Kestrune::DateTimeHelper`: time differences in English words ("3 Hours Ago", "In A Minute",
/// "5 Min") and the start of a week.
#include <chrono>
#include <string>

namespace Kestrune {

class DateTimeHelper {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Span = std::chrono::system_clock::duration;

  static constexpr int SECOND = 1, MINUTE = 60, HOUR = 3600, DAY = 86400, MONTH = 2592000;

  /// The distance from now (UTC) to `dateTime`, past or future: "Right Now!", "A Minute Ago",
  /// "In 30 Minutes", "One Month Ago", "In One Year".
  static std::string GetFriendlyRelativeTime(TimePoint dateTime);
  /// `ToRelativeDate(now - input)`.
  static std::string ToRelativeDate(TimePoint input);
  /// A short text of the span: "Seconds", "2 Min", "3 Hrs", "a Month"; a negative span ends in
  /// " from Now". Minutes and hours are rounded half to even, days, months and years down.
  static std::string ToRelativeDate(Span span);
  /// Midnight of the last `startOfWeek` day on or before `dt` (both read on the same clock).
  static TimePoint StartOfWeek(TimePoint dt, std::chrono::weekday startOfWeek);
};

}  // namespace Kestrune
