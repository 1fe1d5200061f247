/*
 * Checks the text forms of dates, countdowns, integers and fixed decimals, each test running a
 * table of cases through one loop except the last. Dates and countdowns are taken both ways:
 * well-formed text must parse to the exact value and match what the formatter writes, while
 * anything else must give nullopt, not a near guess. The last test swaps the global C++ locale,
 * the one piece of state shared with other tests, and expects the same output as before.
 */
#include "runtime/services/formats.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>

using namespace std::chrono_literals;
using namespace rt::formats;

namespace {

// Days are counted from 1970-01-01, so At(1970, 1, 1) equals TimePoint{}. The day must exist, as
// nothing here checks it.
TimePoint At(int y, unsigned m, unsigned d, std::chrono::seconds timeOfDay = 0s) {
  return TimePoint{date::sys_days{date::year{y} / m / d} + timeOfDay};
}

// A C++ locale that writes numbers the continental way, to show that none of this listens to it.
struct Continental : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The byte is a count, not a character: groups of three digits, repeated to the left. A stream
  // under this locale would write 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(Formats, DatesAreWrittenInEveryForm) {
  struct Case {
    TimePoint t;
    DateFormat format;
    const char* text;
  };
  // A leap day with 999 ms on top of second 58. The forms that show a time must still say 58, so
  // the fraction is cut off, not rounded up to 59.
  const TimePoint late = At(2024, 2, 29, 23h + 59min + 58s) + 999ms;
  // The 1969 case lies half a second before the epoch, at -0.5 s. Cutting toward zero would give 0
  // and print 19700101000000; rounding down gives -1 s and the expected 19691231235959.
  for (const Case& c : {
           Case{late, DateFormat::Stamp, "20240229235958"},
           Case{late, DateFormat::SlashedDate, "2024/02/29"},
           Case{late, DateFormat::DashedDate, "2024-02-29"},
           Case{late, DateFormat::GmtDateTime, "2024-02-29 23:59:58 GMT"},
           Case{late, DateFormat::GeneralDateTime, "02/29/2024 23:59:58"},
           Case{late, DateFormat::SortableUtc, "2024-02-29T23:59:58Z"},
           Case{late, DateFormat::SlashedDateTime, "2024/02/29 23:59:58"},
           Case{TimePoint{}, DateFormat::Stamp, "19700101000000"},
           Case{At(1969, 12, 31, 23h + 59min + 59s) + 500ms, DateFormat::Stamp, "19691231235959"},
           Case{At(2001, 9, 8, 1h + 2min + 3s), DateFormat::GmtDateTime, "2001-09-08 01:02:03 GMT"},
       }) {
    EXPECT_EQ(FormatDate(c.t, c.format), c.text);
  }
}

TEST(Formats, DatesParseExactlyWhatIsWritten) {
  struct Case {
    const char* text;
    DateFormat format;
    TimePoint t;
  };
  // The year 2000 is a leap year because 400 divides it, the counterpart of 1900 among the
  // rejected dates. Forms without a time of day parse to midnight.
  for (const Case& c : {
           Case{"20240229235958", DateFormat::Stamp, At(2024, 2, 29, 23h + 59min + 58s)},
           Case{"20000229000000", DateFormat::Stamp, At(2000, 2, 29)},
           Case{"2024/12/31", DateFormat::SlashedDate, At(2024, 12, 31)},
           Case{"1970-01-01", DateFormat::DashedDate, TimePoint{}},
           Case{"2023-06-30 00:00:59 GMT", DateFormat::GmtDateTime, At(2023, 6, 30, 59s)},
       }) {
    auto parsed = ParseDate(c.text, c.format);
    // Must stop the test, since the next lines dereference the optional.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.t) << c.text;
    // Formatting the parsed value must give the same text again, which ties parser and formatter
    // to one spelling.
    EXPECT_EQ(FormatDate(*parsed, c.format), c.text);
  }
}

TEST(Formats, DatesRejectGarbageAndImpossibleFields) {
  struct Case {
    const char* text;
    DateFormat format;
  };
  // The cases cover fields out of range, wrong lengths or separators, and text that a lenient
  // number reader would accept: a leading space, a plus sign in +024, a minus sign in -2. The GMT
  // suffix must match to the letter and in case, with nothing after it.
  for (const Case& c : {
           Case{"", DateFormat::Stamp},
           Case{"20241301000000", DateFormat::Stamp},   // month 13
           Case{"20240001000000", DateFormat::Stamp},   // month 0
           Case{"20240100000000", DateFormat::Stamp},   // day 0
           Case{"20240230000000", DateFormat::Stamp},   // 30 February
           Case{"20230229000000", DateFormat::Stamp},   // 29 February of a common year
           Case{"20240431000000", DateFormat::Stamp},   // 31 April
           Case{"20240101240000", DateFormat::Stamp},   // hour 24
           Case{"20240101006000", DateFormat::Stamp},   // minute 60
           Case{"20240101000060", DateFormat::Stamp},   // second 60
           Case{"2024010100000", DateFormat::Stamp},    // one digit short
           Case{"202401010000000", DateFormat::Stamp},  // one digit too many
           Case{"2024010100000x", DateFormat::Stamp},
           Case{"1900/02/29", DateFormat::SlashedDate},  // 1900 was no leap year
           Case{"2024/2/29", DateFormat::SlashedDate},
           Case{"2024-02-29", DateFormat::SlashedDate},
           Case{" 2024/02/29", DateFormat::SlashedDate},
           Case{"2024/02/29 ", DateFormat::SlashedDate},
           Case{"+024/02/29", DateFormat::SlashedDate},
           Case{"2024/-2/29", DateFormat::SlashedDate},
           Case{"2300/01/01", DateFormat::SlashedDate},  // beyond what the clock holds
           Case{"2024/02/29", DateFormat::DashedDate},
           Case{"2024-02-29 23:59:58", DateFormat::GmtDateTime},
           Case{"2024-02-29 23:59:58 UTC", DateFormat::GmtDateTime},
           Case{"2024-02-29T23:59:58 GMT", DateFormat::GmtDateTime},
           Case{"2024-02-29 23:59:58 GMTX", DateFormat::GmtDateTime},
           Case{"2024-02-29 23:59:58 gmt", DateFormat::GmtDateTime},
       }) {
    EXPECT_EQ(ParseDate(c.text, c.format), std::nullopt) << '"' << c.text << '"';
  }
}

TEST(Formats, CountdownsKeepCountingInTheLeadingField) {
  struct Case {
    std::chrono::seconds left;
    const char* hms;
    const char* ms;
  };
  // Only the lower fields wrap at 60, while the leading one keeps growing: 3661 s is 01:01:01 or
  // 61:01, and 27 h is 27 * 60 = 1620 minutes. Two digits are a minimum width, not a limit. Time
  // that has run out shows as zero.
  for (const Case& c : {
           Case{0s, "00:00:00", "00:00"},
           Case{59s, "00:00:59", "00:59"},
           Case{3661s, "01:01:01", "61:01"},
           Case{27h, "27:00:00", "1620:00"},
           Case{100h + 1s, "100:00:01", "6000:01"},
           Case{-5s, "00:00:00", "00:00"},
       }) {
    EXPECT_EQ(FormatCountdown(c.left, CountdownFormat::HoursMinutesSeconds), c.hms);
    EXPECT_EQ(FormatCountdown(c.left, CountdownFormat::MinutesSeconds), c.ms);
    // -5 s is written as 00:00:00, which reads back as 0 s, so only times from zero up can make
    // the round trip.
    if (c.left >= 0s) {
      EXPECT_EQ(ParseCountdown(c.hms, CountdownFormat::HoursMinutesSeconds), c.left) << c.hms;
      EXPECT_EQ(ParseCountdown(c.ms, CountdownFormat::MinutesSeconds), c.left) << c.ms;
    }
  }
}

TEST(Formats, CountdownsRejectWhatIsNeverWritten) {
  struct Case {
    const char* text;
    CountdownFormat format;
  };
  constexpr auto kHms = CountdownFormat::HoursMinutesSeconds;
  constexpr auto kMs = CountdownFormat::MinutesSeconds;
  // The leading field needs at least two digits, so 1:00:00 fails, and 001:00:00 carries a zero
  // that padding to two digits would not produce. Lower fields stop at 59. Each format also
  // refuses the other's number of fields: 01:00 as hours, 00:00:00 as minutes.
  for (const Case& c : {Case{"", kHms}, Case{"1:00:00", kHms}, Case{"001:00:00", kHms},
                        Case{"01:60:00", kHms}, Case{"01:00:60", kHms}, Case{"01:00", kHms},
                        Case{"01:00:00:00", kHms}, Case{"01:0:00", kHms}, Case{"-1:00:00", kHms},
                        Case{"01:00:00 ", kHms}, Case{"aa:bb:cc", kHms}, Case{"1000000000000:00:00", kHms},
                        Case{"5:00", kMs}, Case{"00:00:00", kMs}, Case{"00:5", kMs}, Case{"00-00", kMs}}) {
    EXPECT_EQ(ParseCountdown(c.text, c.format), std::nullopt) << '"' << c.text << '"';
  }
}

TEST(Formats, IntegersPlainAndGrouped) {
  struct Case {
    std::int64_t value;
    const char* plain;
    const char* grouped;
  };
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  // Groups are counted from the right and the sign is no digit: -999 must not become -,999. The
  // smallest value has no positive counterpart in 64 bits, so a formatter that simply negated it
  // would overflow.
  for (const Case& c : {
           Case{0, "0", "0"},
           Case{999, "999", "999"},
           Case{1000, "1000", "1,000"},
           Case{100000, "100000", "100,000"},
           Case{1234567, "1234567", "1,234,567"},
           Case{-999, "-999", "-999"},
           Case{-1234, "-1234", "-1,234"},
           Case{kMax, "9223372036854775807", "9,223,372,036,854,775,807"},
           Case{kMin, "-9223372036854775808", "-9,223,372,036,854,775,808"},
       }) {
    EXPECT_EQ(FormatInteger(c.value), c.plain);
    EXPECT_EQ(FormatGrouped(c.value), c.grouped);
  }
}

TEST(Formats, FixedDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // 0.125, 0.375 and -1.25 are exact in binary, so they are true ties and go to the even digit:
  // 0.12, 0.38, -1.2. A result that rounds to zero loses its minus sign, as -0.001 does at two
  // places. A negative count of decimals acts as zero, so 7 with -3 stays 7. Infinity keeps its
  // sign, while NaN is written without one.
  for (const Case& c : {
           Case{3.14159, 2, "3.14"},
           Case{2.5, 2, "2.50"},
           Case{0.125, 2, "0.12"},  // a tie goes to even
           Case{0.375, 2, "0.38"},
           Case{1.005, 2, "1.00"},  // just below 1.005 as a double
           Case{1234567.891, 1, "1234567.9"},
           Case{-1.25, 1, "-1.2"},
           Case{-0.001, 2, "0.00"},
           Case{-0.0, 0, "0"},
           Case{7, -3, "7"},
           Case{kInf, 2, "inf"},
           Case{-kInf, 2, "-inf"},
           Case{std::nan(""), 2, "nan"},
           Case{-std::nan(""), 2, "nan"},
       }) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
  }
}

TEST(Formats, NumbersIgnoreTheProcessLocale) {
  // The new locale owns the facet by its reference count, so nothing here deletes it. The call
  // returns the locale that was in force.
  std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Continental));
  std::string fixed = FormatFixed(1234.5, 2);
  std::string grouped = FormatGrouped(1234567);
  std::string date = FormatDate(At(2024, 2, 29), DateFormat::GmtDateTime);
  // Put back before the checks, so that neither their messages nor later tests run under the
  // changed locale.
  std::locale::global(saved);
  EXPECT_EQ(fixed, "1234.50");
  EXPECT_EQ(grouped, "1,234,567");
  EXPECT_EQ(date, "2024-02-29 00:00:00 GMT");
}
