#include "platform/date_time_helper.h"

#include <cmath>

#include <fmt/format.h>

#include "runtime/services/clock.h"

namespace Kestrune {
namespace {

using std::chrono::duration;
using std::chrono::duration_cast;

struct Parts {
  int64_t seconds, minutes, hours, days;
};

Parts PartsOf(DateTimeHelper::Span span) {
  auto whole = duration_cast<std::chrono::seconds>(span).count();
  return {whole % 60, (whole / 60) % 60, (whole / 3600) % 24, whole / 86400};
}

// Whole numbers print without decimals; halves go to the even neighbour.
std::string RoundedEven(double v) { return fmt::format("{}", static_cast<int64_t>(std::nearbyint(v))); }

}  // namespace

std::string DateTimeHelper::GetFriendlyRelativeTime(TimePoint t) {
  TimePoint now = rt::Clocks::UtcNow();
  if (now == t) return "Right Now!";
  bool past = now >= t;
  Span span = past ? now - t : t - now;
  double s = duration<double>(span).count();
  Parts n = PartsOf(span);
  if (s < MINUTE) {
    if (past) return n.seconds == 1 ? "One Second Ago" : fmt::format("{} Seconds Ago", n.seconds);
    return n.seconds == 1 ? "in one second" : fmt::format("in {} seconds", n.seconds);
  }
  if (s < 2 * MINUTE) return past ? "A Minute Ago" : "In A Minute";
  if (s < 45 * MINUTE)
    return past ? fmt::format("{} Minutes Ago", n.minutes) : fmt::format("In {} Minutes", n.minutes);
  if (s < 90 * MINUTE) return past ? "An Hour Ago" : "In An Hour";
  if (s < 24 * HOUR) return past ? fmt::format("{} Hours Ago", n.hours) : fmt::format("In {} Hours", n.hours);
  if (s < 48 * HOUR) return past ? "Yesterday" : "Tomorrow";
  if (s < 30 * DAY) return past ? fmt::format("{} Days Ago", n.days) : fmt::format("In {} Days", n.days);
  if (s < 12 * MONTH) {
    int64_t m = n.days / 30;
    if (past) return m < 2 ? "One Month Ago" : fmt::format("{} Months Ago", m);
    return m <= 1 ? "In One Month" : fmt::format("In {} Months", m);
  }
  int64_t y = n.days / 365;
  if (past) return y < 2 ? "One Year Ago" : fmt::format("{} Years Ago", y);
  return y <= 1 ? "In One Year" : fmt::format("In {} Years", y);
}

std::string DateTimeHelper::ToRelativeDate(TimePoint input) {
  return ToRelativeDate(rt::Clocks::UtcNow() - input);
}

std::string DateTimeHelper::ToRelativeDate(Span span) {
  double m = duration<double, std::ratio<60>>(span).count();
  std::string suffix;
  if (m < 0) {
    m = static_cast<float>(std::fabs(m));
    suffix = " from Now";
  }
  double hours = std::fabs(duration<double, std::ratio<3600>>(span).count());
  double days = std::fabs(duration<double, std::ratio<86400>>(span).count());
  auto floorOf = [](double v) { return fmt::format("{}", static_cast<int64_t>(std::floor(v))); };
  std::string text;
  if (m < 0.75)
    text = "Seconds";
  else if (m < 1.5)
    text = "1 Min";
  else if (m < 45)
    text = RoundedEven(m) + " Min";
  else if (m < 90)
    text = "1 Hr";
  else if (m < 1440)
    text = RoundedEven(hours) + " Hrs";
  else if (m < 2880)
    text = "1 Day";
  else if (m < 43200)
    text = floorOf(days) + " Days";
  else if (m < 86400)
    text = "a Month";
  else if (m < 525600)
    text = floorOf(days / 30) + " Months";
  else if (m < 1051200)
    text = "a Year";
  else
    text = floorOf(days / 365) + " Years";
  return text + suffix;
}

DateTimeHelper::TimePoint DateTimeHelper::StartOfWeek(TimePoint dt, std::chrono::weekday startOfWeek) {
  auto day = std::chrono::floor<std::chrono::days>(dt);
  auto back = (std::chrono::weekday(day) - startOfWeek).count();  // 0 to 6
  return day - std::chrono::days(back);
}

}  // namespace Kestrune
