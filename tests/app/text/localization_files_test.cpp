// The localization files the game ships: one is loaded for the whole run, so each must hold every
// key of the English one, translated, in characters the game's fonts can draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/text/localization_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/core/value.h"
#include "runtime/text/fonts.h"
#include "runtime/text/markup.h"
#include "support/engine_fixture.h"

namespace {

constexpr const char* kLanguages[] = {"en", "br", "id", "th", "vn"};
/// The zero-width space between two Thai words: lines break inside Thai only there.
constexpr char32_t kWordMark = 0x200B;
/// More Thai letters than the longest word of the texts ("ความคืบหน้า" has 11) with no mark
/// between them are words run together, which a line could not break.
constexpr size_t kLongestThaiWord = 12;

class ShippedLocalization : public test::EngineTest {
 protected:
  static std::set<std::string> Keys(const std::string& language) {
    std::set<std::string> keys;
    const rt::Value* doc = rt::Resources::LoadValue("Localization/localization_" + language + ".json");
    if (!doc || !doc->AsList()) return keys;
    for (const rt::Value& entry : *doc->AsList())
      if (const rt::Value* key = entry.Find("key")) keys.insert(key->AsString().value_or(""));
    return keys;
  }
};

TEST_F(ShippedLocalization, EveryFileHoldsExactlyTheEnglishKeys) {
  const std::set<std::string> english = Keys("en");
  ASSERT_FALSE(english.empty());
  for (const char* language : kLanguages) EXPECT_EQ(Keys(language), english) << language;
}

TEST_F(ShippedLocalization, EveryTextIsTranslatedAndDrawable) {
  ASSERT_TRUE(rt::Fonts::Load());
  LocalizationManager english;
  english.LoadData("localization_en");
  for (const char* language : kLanguages) {
    LocalizationManager table;
    table.LoadData(std::string("localization_") + language);
    for (const std::string& key : Keys("en")) {
      const std::string text = table.GetString(key);
      EXPECT_FALSE(text.empty()) << language << " " << key;
      if (std::string(language) != "en") EXPECT_NE(text, english.GetString(key)) << language << " " << key;
      for (const rt::text::StyledChar& c : rt::text::ParseMarkup(text))
        EXPECT_TRUE(c.code == U' ' || c.code == kWordMark || rt::Fonts::FaceFor(c.code).has_value())
            << language << " " << key << ": no font draws U+" << std::hex << static_cast<uint32_t>(c.code);
    }
  }
}

TEST_F(ShippedLocalization, ThaiTextsMarkWhereTheirWordsEnd) {
  LocalizationManager thai;
  thai.LoadData("localization_th");
  for (const std::string& key : Keys("en")) {
    size_t run = 0, longest = 0;
    for (const rt::text::StyledChar& c : rt::text::ParseMarkup(thai.GetString(key))) {
      run = c.code >= 0x0E00 && c.code <= 0x0E7F ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_LE(longest, kLongestThaiWord) << key << ": " << thai.GetString(key);
  }
}

}  // namespace
