/*
 * Turns time points, countdowns and numbers into text, and reads dates and countdowns back.
 * `FormatDate` and `ParseDate` walk the same pattern token by token, so a layout is changed in one
 * place for both directions. Countdowns work likewise from the unit sizes that `Units` returns,
 * largest first. Both parsers consume the whole text or answer an empty optional at the first
 * mismatch.
 */
#include "runtime/services/formats.h"

#include <date/date.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>

namespace rt::formats {
namespace {

using std::chrono::seconds;

struct Fields {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A date format is a pattern: each token below is a field of that many digits, every other character
// stands for itself.
struct Token {
  std::string_view text;
  // A member pointer lets one table serve both ways: `FormatDate` reads through it and `ParseDate`
  // assigns through it.
  int Fields::* field;
};
// Case matters here, as "MM" is the month and "mm" the minute. No token begins another, so their
// order is free.
constexpr std::array kTokens{Token{"yyyy", &Fields::year}, Token{"MM", &Fields::month},
                             Token{"dd", &Fields::day},    Token{"HH", &Fields::hour},
                             Token{"mm", &Fields::minute}, Token{"ss", &Fields::second}};

// Literal text in a pattern must not contain a token. "GMT" passes because its single 'M' is not
// "MM".
std::string_view Pattern(DateFormat format) {
  switch (format) {
    case DateFormat::Stamp:
      return "yyyyMMddHHmmss";
    case DateFormat::SlashedDate:
      return "yyyy/MM/dd";
    case DateFormat::DashedDate:
      return "yyyy-MM-dd";
    case DateFormat::GmtDateTime:
      return "yyyy-MM-dd HH:mm:ss GMT";
    case DateFormat::GeneralDateTime:
      return "MM/dd/yyyy HH:mm:ss";
    case DateFormat::SortableUtc:
      return "yyyy-MM-ddTHH:mm:ssZ";
    case DateFormat::SlashedDateTime:
      return "yyyy/MM/dd HH:mm:ss";
  }
  // A value outside the enum has an empty pattern: `FormatDate` then writes nothing, and
  // `ParseDate` rejects any text, as month 0 is no date.
  return {};
}

const Token* TokenAt(std::string_view pattern) {
  for (const Token& token : kTokens)
    if (pattern.starts_with(token.text)) return &token;
  return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `width` digits at `at`, or fails.
std::optional<std::int64_t> Digits(std::string_view text, std::size_t at, std::size_t width) {
  if (text.size() < at + width) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

constexpr int kLastHour = 23;
constexpr int kLastMinuteOrSecond = 59;

}  // namespace

std::string FormatDate(TimePoint t, DateFormat format) {
  // Flooring, unlike truncation, keeps times before 1970 right: half a second before 1970 floors
  // to second -1 and day -1, leaving 86399 seconds of that day, which is 1969-12-31 23:59:59.
  auto secs = std::chrono::floor<seconds>(t);
  auto day = std::chrono::floor<date::days>(secs);
  date::year_month_day ymd{day};
  date::hh_mm_ss hms{secs - day};
  Fields fields{static_cast<int>(ymd.year()),
                static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())),
                static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count())};
  std::string out;
  std::string_view pattern = Pattern(format);
  while (!pattern.empty()) {
    if (const Token* token = TokenAt(pattern)) {
      fmt::format_to(std::back_inserter(out), "{:0{}}", fields.*token->field, token->text.size());
      pattern.remove_prefix(token->text.size());
    } else {
      out += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return out;
}

std::optional<TimePoint> ParseDate(std::string_view text, DateFormat format) {
  // Fields the pattern lacks stay 0, which is what makes a date alone mean midnight.
  Fields fields;
  std::size_t at = 0;
  std::string_view pattern = Pattern(format);
  while (!pattern.empty()) {
    if (const Token* token = TokenAt(pattern)) {
      auto value = Digits(text, at, token->text.size());
      if (!value) return std::nullopt;
      fields.*token->field = static_cast<int>(*value);
      at += token->text.size();
      pattern.remove_prefix(token->text.size());
    } else {
      if (at >= text.size() || text[at] != pattern.front()) return std::nullopt;
      ++at;
      pattern.remove_prefix(1);
    }
  }
  if (at != text.size()) return std::nullopt;
  if (fields.hour > kLastHour || fields.minute > kLastMinuteOrSecond || fields.second > kLastMinuteOrSecond)
    return std::nullopt;
  // The day's limit depends on month and year, so it waits until all are read: 2024/02/29 passes
  // `ok()`, 2023/02/29 does not.
  date::year_month_day ymd{date::year{fields.year}, date::month{static_cast<unsigned>(fields.month)},
                           date::day{static_cast<unsigned>(fields.day)}};
  if (!ymd.ok()) return std::nullopt;
  // Added up in whole seconds, where even year 9999 fits. Converting to a finer tick before the
  // range check below could overflow.
  auto instant = date::sys_days{ymd} + std::chrono::hours{fields.hour} + std::chrono::minutes{fields.minute} +
                 seconds{fields.second};
  // The clock's tick is fine enough that it only spans a few centuries around 1970.
  if (instant < std::chrono::ceil<seconds>(TimePoint::min()) ||
      instant > std::chrono::floor<seconds>(TimePoint::max()))
    return std::nullopt;
  return TimePoint{instant};
}

namespace {

// A countdown is a leading field that keeps counting, then fields of two digits up to 59.
std::span<const std::int64_t> Units(CountdownFormat format) {
  // Static, because the returned span only points at the array.
  static constexpr std::array<std::int64_t, 3> kHms{3600, 60, 1};
  static constexpr std::array<std::int64_t, 2> kMs{60, 1};
  if (format == CountdownFormat::HoursMinutesSeconds) return kHms;
  return kMs;
}

constexpr std::size_t kMinLeadingDigits = 2;
// Enough for any countdown the game shows, and far from overflowing when multiplied out.
constexpr std::size_t kMaxLeadingDigits = 12;

}  // namespace

std::string FormatCountdown(std::chrono::seconds left, CountdownFormat format) {
  std::int64_t rest = std::max<std::int64_t>(left.count(), 0);
  std::string out;
  // Each unit takes its whole multiples and leaves the remainder to the next: 4500 seconds give 1,
  // 15 and 0, so "01:15:00", or "75:00" when minutes lead.
  for (std::int64_t unit : Units(format)) {
    if (!out.empty()) out += ':';
    fmt::format_to(std::back_inserter(out), "{:02}", rest / unit);
    rest %= unit;
  }
  return out;
}

std::optional<std::chrono::seconds> ParseCountdown(std::string_view text, CountdownFormat format) {
  std::size_t leading = 0;
  while (leading < text.size() && IsDigit(text[leading])) ++leading;
  if (leading < kMinLeadingDigits || leading > kMaxLeadingDigits) return std::nullopt;
  // Keeps one spelling per value: "05:00" is read, "005:00" is not.
  if (leading > kMinLeadingDigits && text[0] == '0') return std::nullopt;
  auto units = Units(format);
  // The optional cannot be empty, as the loop above found these characters to be digits.
  std::int64_t total = *Digits(text, 0, leading) * units[0];
  std::size_t at = leading;
  for (std::int64_t unit : units.subspan(1)) {
    if (at >= text.size() || text[at] != ':') return std::nullopt;
    auto value = Digits(text, at + 1, 2);
    if (!value || *value > kLastMinuteOrSecond) return std::nullopt;
    total += *value * unit;
    at += 3;
  }
  if (at != text.size()) return std::nullopt;
  return seconds{total};
}

std::string FormatInteger(std::int64_t value) { return fmt::format("{}", value); }

std::string FormatGrouped(std::int64_t value) {
  constexpr std::size_t kGroup = 3;
  // The magnitude as unsigned, so that the most negative value has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = fmt::format("{}", magnitude);
  std::string out = value < 0 ? "-" : "";
  // A comma goes before a digit when the count still to write, that digit included, is a multiple
  // of three: 1234567 gets them at index 1 (6 left) and 4 (3 left).
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % kGroup == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  std::string out = fmt::format("{:.{}f}", value, std::max(decimals, 0));
  // Drops the sign when nothing but zeros follows it: -0.001 at two decimals loses it, while
  // "-0.01" and "-inf" contain other characters and keep it.
  if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

}  // namespace rt::formats
