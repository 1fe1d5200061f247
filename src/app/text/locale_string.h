#pragma once
/// `LocaleString`: one text for each of the five platform locales, read in the device's.
#include <string>
#include <string_view>

struct LocaleString {
  std::string EN, SE, DK, NO, DE;

  /// The text of the current locale (`Locale::name()`).
  std::string Text() const;
  operator std::string() const { return Text(); }  // NOLINT(google-explicit-constructor)
  /// Sets the text of the locale named `locale` ("EN" ... "DE"); another name changes nothing.
  void Set(std::string_view locale, std::string value);
  void SetAll(const std::string& value);
};
