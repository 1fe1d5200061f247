// The localization table and the labels that follow it, loading files from a throw-away folder.
#include "app/text/localization_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "app/singleton.h"
#include "app/text/localization_text.h"
#include "localization_fixture.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "support/expect_errors.h"

namespace {

// Holds a repeated key and an empty text, so that the last entry winning and a present but empty
// text can both be checked.
constexpr const char* kEnglish = R"([
  {"key": "tutorial_01", "text": "Swap two pebbles"},
  {"key": "booster1", "text": "Hammer"},
  {"key": "booster1", "text": "Mallet"},
  {"key": "empty", "text": ""}
])";
// Has one key only, which shows what a second load leaves in place.
constexpr const char* kThai = R"([{"key": "tutorial_01", "text": "สลับก้อนหินสองก้อน"}])";

class Localization : public test::TextAssetsTest {
 protected:
  void SetUp() override {
    TextAssetsTest::SetUp();
    Write("localization_en.json", kEnglish);
    Write("localization_th.json", kThai);
  }
  // A table of the test's own, separate from the shared one that the labels follow.
  LocalizationManager table_;
};

TEST_F(Localization, LoadsTextsByKeyAndTheLaterOfTwoEntriesWins) {
  table_.LoadData("localization_en");
  EXPECT_TRUE(table_.IsLoaded());
  struct Case {
    const char* key;
    const char* text;
  };
  // An empty text that is present reads as empty; "No has item" stands for a key that is absent.
  const Case cases[] = {
      {"tutorial_01", "Swap two pebbles"},
      {"booster1", "Mallet"},
      {"empty", ""},
      {"Booster1", "No has item"},  // exact, case-sensitive
      {"", "No has item"},
      {"tutorial_02", "No has item"},
  };
  for (const Case& c : cases) EXPECT_EQ(table_.GetString(c.key), c.text) << c.key;
}

TEST_F(Localization, BeforeAnyLoadEveryKeyIsMissing) {
  EXPECT_FALSE(table_.IsLoaded());
  EXPECT_EQ(table_.GetString("tutorial_01"), "No has item");
}

TEST_F(Localization, ALaterFileKeepsTheTextsItLacks) {
  table_.LoadData("localization_en");
  table_.LoadData("localization_th");
  EXPECT_EQ(table_.GetString("tutorial_01"), "สลับก้อนหินสองก้อน");
  // Loading merges into the table: the Thai file has no booster1, so the English text remains.
  EXPECT_EQ(table_.GetString("booster1"), "Mallet");
}

TEST_F(Localization, EveryLoadIsAnnouncedAfterTheTableChanged) {
  int raised = 0;
  auto sub = table_.OnUpdateLanguage.Subscribe([&] {
    ++raised;
    // The loaded flag is down during the announcement and up again once LoadData returns, so a
    // listener cannot use it to tell whether the texts are there.
    EXPECT_FALSE(table_.IsLoaded()) << "the load is still running";
  });
  table_.LoadData("localization_en");
  EXPECT_EQ(raised, 1);
  table_.LoadData("localization_xx");
  EXPECT_EQ(raised, 2) << "a missing file is announced too";
  EXPECT_TRUE(table_.IsLoaded());
}

TEST_F(Localization, MissingAndRefusedFilesLeaveTheTableAsItWas) {
  table_.LoadData("localization_en");
  // A missing file, a path that climbs out of the folder, an absolute path and an empty name all
  // end alike: the earlier texts stay and the table still counts as loaded.
  for (const char* name : {"localization_xx", "../localization_en", "/etc/passwd", ""}) {
    table_.LoadData(name);
    EXPECT_TRUE(table_.IsLoaded()) << name;
    EXPECT_EQ(table_.GetString("booster1"), "Mallet") << name;
  }
}

TEST_F(Localization, ABrokenFileIsReportedAndItsGoodEntriesKept) {
  struct Case {
    const char* json;
    const char* error;
    const char* key;  // a key the file sets, or null
  };
  // The second file has five entries and one good one. The other four lack a text, lack a key,
  // have a number as key, or are no object at all, and they are counted in one error. The third
  // file breaks off in the middle, and its error carries the file name.
  const Case cases[] = {
      {R"({"key": "a", "text": "b"})", "is not a list of entries", nullptr},
      {R"([{"key": "a", "text": "A"}, {"key": "b"}, {"text": "c"}, {"key": 3, "text": "d"}, 7])",
       "has 4 entries without a key and a text", "a"},
      {R"([{"key": "a", "text": )", "localization_bad.json", nullptr},
  };
  for (const Case& c : cases) {
    // A new table for each case, so that "a" from one file cannot satisfy the check of another.
    LocalizationManager table;
    // Every case reuses the same file name; Write clears the resource cache, so the load reads the
    // new content.
    Write("localization_bad.json", c.json);
    test::ExpectErrors seen;
    table.LoadData("localization_bad");
    EXPECT_EQ(seen.Errors().size(), 1u) << c.json;
    EXPECT_TRUE(seen.Saw(c.error)) << c.json;
    EXPECT_TRUE(table.IsLoaded());
    if (c.key) EXPECT_EQ(table.GetString(c.key), "A");
    // In the second case "b" does appear as a key, but without a text it is not entered.
    EXPECT_EQ(table.GetString("b"), "No has item");
  }
}

// LocalizationText listens to the shared table, which outlives a single test, so it is reset on
// both sides of each one.
class LocalizedLabel : public Localization {
 protected:
  void SetUp() override {
    Localization::SetUp();
    Shared().Reset();
  }
  void TearDown() override {
    Shared().Reset();
    Localization::TearDown();
  }
  static LocalizationManager& Shared() { return Singleton<LocalizationManager>::Instance(); }
  /// An object with a label and a localized text of `key`, activated once both are set up.
  static LocalizationText* Make(const std::string& key, bool withLabel = true) {
    rt::Object* o = rt::Object::Create("Message");
    // Inactive during the setup, so that the label and the key are both in place when the text is
    // activated.
    o->SetActive(false);
    if (withLabel) o->Add<rt::Label>()->SetText("placeholder");
    auto* text = o->Add<LocalizationText>();
    text->key = key;
    o->SetActive(true);
    return text;
  }
  static std::string Shown(const LocalizationText* text) { return text->Obj().Get<rt::Label>()->Text(); }
};

TEST_F(LocalizedLabel, ShowsItsKeyAndFollowsEveryLoad) {
  LocalizationText* text = Make("tutorial_01");
  // Activation alone replaces the placeholder, even with an empty table.
  EXPECT_EQ(Shown(text), "No has item") << "nothing is loaded yet";
  Shared().LoadData("localization_en");
  EXPECT_EQ(Shown(text), "Swap two pebbles");
  Shared().LoadData("localization_th");
  EXPECT_EQ(Shown(text), "สลับก้อนหินสองก้อน");
}

TEST_F(LocalizedLabel, SetTextShowsAnotherKeyUntilTheNextLoad) {
  Shared().LoadData("localization_en");
  LocalizationText* text = Make("tutorial_01");
  text->SetText("booster1");
  EXPECT_EQ(Shown(text), "Mallet");
  // SetText changes what is shown but not `key`, and each load looks up `key` again, which brings
  // the first text back.
  EXPECT_EQ(text->key, "tutorial_01");
  Shared().LoadData("localization_en");
  EXPECT_EQ(Shown(text), "Swap two pebbles");
}

TEST_F(LocalizedLabel, WithoutALabelItDoesNothing) {
  // Counts are compared with this starting value, so the test does not depend on the table having
  // no other listeners.
  size_t before = Shared().OnUpdateLanguage.ListenerCount();
  LocalizationText* text = Make("tutorial_01", false);
  text->SetText("booster1");
  Shared().LoadData("localization_en");
  // Without a label the text never subscribes, so the load above has nothing to call on it.
  EXPECT_EQ(Shared().OnUpdateLanguage.ListenerCount(), before);
  EXPECT_EQ(text->Obj().Get<rt::Label>(), nullptr);
}

TEST_F(LocalizedLabel, ADestroyedTextNoLongerListens) {
  size_t before = Shared().OnUpdateLanguage.ListenerCount();
  LocalizationText* text = Make("tutorial_01");
  EXPECT_EQ(Shared().OnUpdateLanguage.ListenerCount(), before + 1);
  rt::Object::Destroy(&text->Obj());
  // The destruction takes effect during the step; the count is checked after it.
  Step();
  EXPECT_EQ(Shared().OnUpdateLanguage.ListenerCount(), before);
  // Announces once more with the text gone: a listener left behind would be called on a destroyed
  // component.
  Shared().LoadData("localization_en");
}

}  // namespace
