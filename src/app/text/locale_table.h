#pragma once
/// `Locale`: the platform texts of one of five European locales, read from CSV tables.
///
/// The locale follows the device's system language: Danish, German, Norwegian and Swedish have
/// their own, every other language reads English. It is decided once, at the first use of any
/// member, which also reads the tables "platformCommonText" and "StringTable" (the resources
/// "Localization/<name>.csv"). A table's first row is the header: its cells from the second on are
/// the keys. Each further row starts with a locale code and holds that locale's texts in the
/// header's order. A cell that starts with a double quote runs to the next single double quote
/// (a doubled one stands for one quote character); "\n" written as two characters is a line break;
/// the table ends at its first empty line. A table without the locale's row gives its last row.
/// Main thread only.
#include <functional>
#include <string>
#include <string_view>

enum class LocaleType { EN = 0, SE = 1, DK = 2, NO = 3, DE = 4, MAX_LOCALE = 5 };

class Locale {
 public:
  /// The device's locale, decided at the first use.
  static LocaleType current();
  /// "EN", "SE", "DK", "NO" or "DE".
  static std::string name();
  /// The text of `key` for the current locale, or `key` itself when no table has it.
  static std::string GetString(std::string_view key);
  /// Adds the texts of one CSV table for the current locale. A missing table is a warning and
  /// answers false; a row shorter than the header is an error line naming the first key it lacks,
  /// and the texts it does have are kept.
  static bool LoadStringTable(std::string_view resName);
  /// Does nothing: the locale is fixed for the run.
  static void ReloadLocale();

  /// The device's system language as an ISO 639 code ("sv", "nb", "de"). On the desktop it is read
  /// from the environment (LC_ALL, LC_MESSAGES, then LANG); a source set here replaces that, and an
  /// empty one returns to it.
  static void SetSystemLanguageSource(std::function<std::string()> source);
  /// Forgets the locale and the texts, so that the next use decides and reads them again.
  static void Reset();
};

/// The code of a locale ("EN" ... "DE"); empty for `MAX_LOCALE`.
std::string_view LocaleName(LocaleType type);
