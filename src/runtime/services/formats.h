#pragma once
/// The text forms of dates, countdowns and numbers that the game stores and shows. They never depend on
/// the process locale: a save written on one machine reads back on any other, and a score shows "1,234"
/// with a '.' for decimals whatever the player's settings.
///
/// Dates are written and parsed exactly: every field has its fixed width, and parsing rejects anything
/// else (a sign, a space, a missing or extra character) and any field out of range (month 13, 30 February,
/// hour 24, second 60). A date's fields are those of the time point read as UTC; to show a local date,
/// pass the wall time of `Clocks::LocalNow()`.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt::formats {

using TimePoint = std::chrono::system_clock::time_point;

enum class DateFormat {
  Stamp,            ///< "yyyyMMddHHmmss", e.g. "20240229235958"
  SlashedDate,      ///< "yyyy/MM/dd", e.g. "2024/02/29"
  DashedDate,       ///< "yyyy-MM-dd", e.g. "2024-02-29"
  GmtDateTime,      ///< "yyyy-MM-dd HH:mm:ss GMT", e.g. "2024-02-29 23:59:58 GMT"
  GeneralDateTime,  ///< "MM/dd/yyyy HH:mm:ss", e.g. "02/29/2024 23:59:58"
  SortableUtc,      ///< "yyyy-MM-ddTHH:mm:ssZ", e.g. "2024-02-29T23:59:58Z"
  SlashedDateTime,  ///< "yyyy/MM/dd HH:mm:ss", e.g. "2024/02/29 23:59:58"
};

/// Writes `t` in `format`, dropping what is finer than a second (rounding towards the past).
std::string FormatDate(TimePoint t, DateFormat format);
/// Reads a date written in `format`; a format without a time of day gives midnight. Empty when the text
/// is not exactly of that form, names no real date and time, or lies beyond what a `TimePoint` holds
/// (its tick is fine, so it spans only the years 1678 to 2261 or so).
std::optional<TimePoint> ParseDate(std::string_view text, DateFormat format);

/// Countdowns. The leading field keeps counting past its usual limit, so that no time is lost: 27 hours
/// are "27:00:00", and 75 minutes are "75:00" in the short form. It has two digits at least.
enum class CountdownFormat {
  HoursMinutesSeconds,  ///< "HH:mm:ss"
  MinutesSeconds,       ///< "mm:ss"
};

/// Writes the time left; a countdown that has run out (zero or negative) shows all zeros.
std::string FormatCountdown(std::chrono::seconds left, CountdownFormat format);
/// Reads what `FormatCountdown` writes, and only that: the leading field has exactly two digits, or
/// more with no leading zero; minutes and seconds below the leading field are two digits up to 59.
std::optional<std::chrono::seconds> ParseCountdown(std::string_view text, CountdownFormat format);

/// A whole number in plain decimal: "-1234567".
std::string FormatInteger(std::int64_t value);
/// A whole number with a ',' between groups of three digits: "1,234,567", "-1,234".
std::string FormatGrouped(std::int64_t value);
/// A number with exactly `decimals` digits after a '.', rounded to nearest from the exact value of the
/// double, ties to even: `FormatFixed(2.5, 2)` is "2.50", `FormatFixed(0.125, 2)` is "0.12". A negative
/// `decimals` counts as 0. A value that rounds to zero shows no sign ("0.00", never "-0.00");
/// infinities and NaN show as "inf", "-inf" and "nan".
std::string FormatFixed(double value, int decimals);

}  // namespace rt::formats
