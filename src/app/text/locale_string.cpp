#include "app/text/locale_string.h"

#include "app/text/locale_table.h"

namespace {

/// The field of `s` that holds the texts of the locale named `locale`, or null.
template <class S>
auto Field(S& s, std::string_view locale) -> decltype(&s.EN) {
  if (locale == "EN") return &s.EN;
  if (locale == "SE") return &s.SE;
  if (locale == "DK") return &s.DK;
  if (locale == "NO") return &s.NO;
  if (locale == "DE") return &s.DE;
  return nullptr;
}

}  // namespace

std::string LocaleString::Text() const {
  const std::string* text = Field(*this, Locale::name());
  return text ? *text : std::string();
}

void LocaleString::Set(std::string_view locale, std::string value) {
  if (std::string* field = Field(*this, locale)) *field = std::move(value);
}

void LocaleString::SetAll(const std::string& value) { EN = SE = DK = NO = DE = value; }
