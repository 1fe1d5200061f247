// The platform texts read from CSV tables in a throw-away folder, on devices of several languages.
#include "app/text/locale_table.h"

#include <gtest/gtest.h>

#include <string>

#include "app/text/locale_string.h"
#include "localization_fixture.h"
#include "support/expect_errors.h"

namespace {

// SE and NO share the word "Avbryt", so a test that tells them apart must check the locale as well
// as the text.
constexpr const char* kCommon =
    "key,ok,cancel\n"
    "EN,OK,Cancel\n"
    "SE,OK,Avbryt\n"
    "DK,OK,Annuller\n"
    "NO,OK,Avbryt\n"
    "DE,OK,Abbrechen\n";

// Locale keeps static state, so it is reset before and after each test; otherwise one test's
// language and tables would reach the next.
class PlatformTexts : public test::TextAssetsTest {
 protected:
  void SetUp() override {
    TextAssetsTest::SetUp();
    Locale::Reset();
  }
  void TearDown() override {
    Locale::SetSystemLanguageSource({});
    Locale::Reset();
    TextAssetsTest::TearDown();
  }
  /// A device set to `language`, with both tables written, before the first use of `Locale`.
  void Device(const std::string& language, const std::string& common, const std::string& table) {
    Write("platformCommonText.csv", common);
    Write("StringTable.csv", table);
    // The language is captured by value because the source is called after this function has
    // returned.
    Locale::SetSystemLanguageSource([language] { return language; });
    Locale::Reset();
  }
};

TEST_F(PlatformTexts, TheDeviceLanguageChoosesTheRow) {
  struct Case {
    const char* language;
    LocaleType locale;
    const char* cancel;
  };
  // Region and encoding suffixes do not matter, and both nb and nn mean NO. A language without a
  // locale of its own, "C" and an empty name all fall back to EN.
  const Case cases[] = {
      {"nb_NO.UTF-8", LocaleType::NO, "Avbryt"},
      {"nn", LocaleType::NO, "Avbryt"},
      {"sv_SE", LocaleType::SE, "Avbryt"},
      {"da", LocaleType::DK, "Annuller"},
      {"de_AT.UTF-8", LocaleType::DE, "Abbrechen"},
      {"fi_FI", LocaleType::EN, "Cancel"},
      {"C", LocaleType::EN, "Cancel"},
      {"", LocaleType::EN, "Cancel"},
  };
  for (const Case& c : cases) {
    Device(c.language, kCommon, "key,retry\nEN,Retry\n");
    EXPECT_EQ(Locale::current(), c.locale) << c.language;
    EXPECT_EQ(Locale::name(), LocaleName(c.locale)) << c.language;
    EXPECT_EQ(Locale::GetString("cancel"), c.cancel) << c.language;
    // StringTable.csv has just an EN row here, so the other devices get "Retry" from the last row
    // of that table.
    EXPECT_EQ(Locale::GetString("retry"), "Retry") << "both tables are read, " << c.language;
  }
}

TEST_F(PlatformTexts, WithoutTheDevicesRowTheLastRowIsRead) {
  Device("sv", "key,ok,cancel\nEN,OK,Cancel\nDE,OK,Abbrechen\n", "key\n");
  EXPECT_EQ(Locale::current(), LocaleType::SE);
  // The fallback goes by position, not by language: DE is last, so a Swedish device reads German,
  // while current() stays SE.
  EXPECT_EQ(Locale::GetString("cancel"), "Abbrechen");
}

TEST_F(PlatformTexts, ReadingStopsAtTheFirstEmptyLine) {
  // The DE row lies beyond the gap and is never reached, even on a German device. The expected
  // text also shows that the carriage return is not kept in the cell.
  Device("de", "key,cancel\r\nEN,Cancel\r\nSE,Avbryt\r\n\r\nDE,Abbrechen\r\n", "key\n");
  EXPECT_EQ(Locale::GetString("cancel"), "Avbryt") << "the last row before the gap";
}

TEST_F(PlatformTexts, QuotedCellsAndLineBreaks) {
  struct Case {
    const char* cell;
    const char* text;
  };
  // These are raw strings, so \n in a cell is a backslash and a letter, which the reader turns
  // into a line break, quoted or not. Doubled quotes become one inside a quoted cell, and quotes
  // within an unquoted cell stay as they are.
  const Case cases[] = {
      {R"("Say ""hi"", then go")", R"(Say "hi", then go)"},
      {R"("")", ""},
      {R"(A new version.\nUpdate now?)", "A new version.\nUpdate now?"},
      {R"("Line one\nline two, still one cell")", "Line one\nline two, still one cell"},
      {R"(plain "quote" inside)", R"(plain "quote" inside)"},
  };
  for (const Case& c : cases) {
    Device("en", std::string("key,text,after\nEN,") + c.cell + ",next\n", "key\n");
    EXPECT_EQ(Locale::GetString("text"), c.text) << c.cell;
    // The next cell reads correctly only if the reader found the right end of the one before it.
    EXPECT_EQ(Locale::GetString("after"), "next") << c.cell;
  }
}

TEST_F(PlatformTexts, AShortRowKeepsItsTextsAndNamesTheFirstKeyItLacks) {
  test::ExpectErrors seen;
  Device("en", "key,ok,cancel,close\nEN,OK\n", "key\n");
  EXPECT_EQ(Locale::GetString("ok"), "OK");
  EXPECT_EQ(Locale::GetString("close"), "close");
  // Two texts are missing, cancel and close, but there is a single error and it names the first.
  ASSERT_EQ(seen.Errors().size(), 1u);
  EXPECT_TRUE(seen.Saw("Miss match Locale String Table : cancel")) << seen.Errors()[0];
}

TEST_F(PlatformTexts, AMissingTableIsAWarningAndAMissingKeyReadsAsItself) {
  Device("en", kCommon, "");
  std::filesystem::remove(rt::Resources::Root() / "Localization/StringTable.csv");
  // Must exist before the first lookup, because that lookup loads the tables and raises the
  // warning.
  test::ExpectErrors seen;
  EXPECT_EQ(Locale::GetString("ok"), "OK");
  EXPECT_EQ(Locale::GetString("no_such_key"), "no_such_key");
  EXPECT_EQ(seen.Warnings(), std::vector<std::string>{"stringTable [StringTable] not found"});
  EXPECT_FALSE(Locale::LoadStringTable("StringTable"));
  EXPECT_TRUE(seen.Errors().empty());
}

TEST_F(PlatformTexts, ALocaleStringShowsTheDevicesText) {
  Device("da_DK", kCommon, "key\n");
  LocaleString s;
  s.SetAll("same");
  EXPECT_EQ(std::string(s), "same");
  s.Set("DK", "Luk");
  s.Set("EN", "Close");
  // Names are matched exactly: "dk" must not overwrite the text set for "DK".
  for (const char* unknown : {"FI", "dk", "", "MAX_LOCALE"}) s.Set(unknown, "wrong");
  EXPECT_EQ(s.Text(), "Luk");
  EXPECT_EQ(s.EN, "Close");
  for (const std::string* field : {&s.SE, &s.NO, &s.DE}) EXPECT_EQ(*field, "same");
}

}  // namespace
