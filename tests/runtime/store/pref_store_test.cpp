/*
 * Sets, reads, deletes and commits values through the preference store and compares its answers
 * with what the file holds. The getters see a change at once, while the file gets it at Commit, at
 * Close or when the store is destroyed, so the tests look at the disk through a separate
 * connection to tell the two apart. Tests that reopen a profile put the earlier store in an inner
 * scope, because a profile can be open only once at a time.
 */
#include "runtime/store/pref_store.h"

#include <cmath>
#include <limits>
#include <variant>

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace {

using namespace std::string_literals;
using Value = std::variant<int, float, std::string>;

// The type held by the variant chooses the setter and getter for the case. The s suffix on the
// strings keeps the bytes after an embedded NUL, which a conversion from a plain literal would
// drop.
struct Case {
  std::string key;
  Value value;
};

/// Keys are whatever the game makes of level names and player input; values reach their limits.
const std::vector<Case> kCases = {
    {"coins", 1250},
    {"", -7},
    {"min", std::numeric_limits<int>::min()},
    {"max", std::numeric_limits<int>::max()},
    {"volume", 0.75f},
    {"tiny", std::numeric_limits<float>::denorm_min()},
    {"far", std::numeric_limits<float>::infinity()},
    {"unknown", std::numeric_limits<float>::quiet_NaN()},
    {"name", "Ploy"s},
    {"empty", ""s},
    {"it's \"quoted\"", "O'Brien; DROP TABLE prefs; --"s},
    {"'); DELETE FROM prefs; --", "still here"s},
    {"ключ 鍵 🐸", "ค่า"s},
    {"nul\0inside"s, "a\0b\0"s},
    {std::string(5000, 'k'), std::string(200000, 'v')},
};

// The defaults passed to the getters differ from every value in kCases, so a missing key or a
// wrong type cannot pass by luck.
void ExpectHolds(const rt::PrefStore& store, const Case& c) {
  // One key is 5000 bytes long; the cut keeps failure messages readable.
  SCOPED_TRACE(c.key.substr(0, 40));
  ASSERT_TRUE(store.HasKey(c.key));
  if (auto* i = std::get_if<int>(&c.value)) EXPECT_EQ(store.GetInt(c.key, 99), *i);
  if (auto* f = std::get_if<float>(&c.value)) {
    // NaN is not equal even to itself, so EXPECT_EQ would fail on a correct value.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(store.GetFloat(c.key, 99.0f)));
    } else {
      EXPECT_EQ(store.GetFloat(c.key, 99.0f), *f);
    }
  }
  if (auto* s = std::get_if<std::string>(&c.value)) EXPECT_EQ(store.GetString(c.key, "fallback"), *s);
}

// get_if answers null for the types that the variant does not hold, so exactly one setter runs.
void Set(rt::PrefStore& store, const Case& c) {
  if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
  if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
  if (auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

TEST(PrefStore, EveryTypeAndOddKeySurvivesReopening) {
  test::TempDir dir;
  {
    rt::PrefStore store = test::OpenOrFail(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.WasReset());
    for (const Case& c : kCases) Set(store, c);
    // Checked once before the commit and again after reopening, which separates a fault in memory
    // from one in the file.
    for (const Case& c : kCases) ExpectHolds(store, c);
    EXPECT_TRUE(store.Commit());
  }
  rt::PrefStore store = test::OpenOrFail(dir.Path());
  EXPECT_FALSE(store.WasReset());
  for (const Case& c : kCases) ExpectHolds(store, c);
  EXPECT_FALSE(store.HasKey("nul"));  // the key with a NUL in it kept its whole length
  // The integer is read back as text, hence the quotes.
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "coins"), "1250");
}

TEST(PrefStore, AKeyHoldsOneTypeAndOtherGettersAnswerTheirDefault) {
  test::TempDir dir;
  {
    rt::PrefStore store = test::OpenOrFail(dir.Path());
    store.SetString("level", "12");
    store.SetInt("score", 3);
    store.SetFloat("score", 2.5f);  // replaces the int
    // The text "12" is not parsed as a number: a getter of another type answers its default, just
    // as for a missing key.
    EXPECT_EQ(store.GetInt("level", 7), 7);
    EXPECT_EQ(store.GetFloat("level", 7.0f), 7.0f);
    EXPECT_EQ(store.GetInt("score", 7), 7);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_EQ(store.GetInt("missing"), 0);
  }
  // The types must come back from the file as well: "level" is still a string, and "score" is
  // still the float that replaced the int.
  rt::PrefStore store = test::OpenOrFail(dir.Path());
  EXPECT_TRUE(store.HasKey("level"));
  EXPECT_EQ(store.GetString("level"), "12");
  EXPECT_EQ(store.GetInt("level", -1), -1);
  EXPECT_EQ(store.GetFloat("score", -1.0f), 2.5f);
  EXPECT_EQ(store.GetInt("score", -1), -1);
}

TEST(PrefStore, DeletionsReachTheFileAtCommit) {
  test::TempDir dir;
  {
    rt::PrefStore store = test::OpenOrFail(dir.Path());
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    // Puts "b" into the file first, so that the deletion below has a row to remove.
    ASSERT_TRUE(store.Commit());
    store.DeleteKey("b");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("b"));
    // The store has already forgotten the key, but its row stays until the next commit.
    EXPECT_EQ(test::ValueOnDisk(dir.Path(), "b"), "1");
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(test::ValueOnDisk(dir.Path(), "b"), std::nullopt);
  }
  {
    rt::PrefStore store = test::OpenOrFail(dir.Path());
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("d", 4);  // set after the wipe, so it stays
    store.SetInt("c", 5);
    // "c" is on disk as 1, is wiped, set to 5 and deleted again; only the last step may count when
    // the scope ends and the store writes its changes.
    store.DeleteKey("c");
  }
  rt::PrefStore store = test::OpenOrFail(dir.Path());
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(store.GetInt("d"), 4);
}

TEST(PrefStore, WritesReachTheFileOnlyAtCommit) {
  test::TempDir dir;
  rt::PrefStore store = test::OpenOrFail(dir.Path());
  store.SetInt("coins", 10);
  store.SetString("name", "Ploy");
  EXPECT_TRUE(store.HasUncommittedChanges());
  // Opening has already made the table; without it ValueOnDisk would fail the test instead of
  // answering nullopt.
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "coins"), std::nullopt);
  ASSERT_TRUE(store.Commit());
  EXPECT_FALSE(store.HasUncommittedChanges());
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "coins"), "10");
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "name"), "Ploy");

  store.SetInt("coins", 10);  // unchanged: nothing to write
  EXPECT_FALSE(store.HasUncommittedChanges());
  store.SetInt("coins", 11);
  // Neither the 11 nor the wipe is committed yet, so the file still shows 10 from the last commit.
  store.DeleteAll();
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "coins"), "10");
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "name"), "Ploy");
  ASSERT_TRUE(store.Commit());
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "name"), std::nullopt);
}

TEST(PrefStore, CloseCommitsAndTheStoreThenLivesInMemory) {
  test::TempDir dir;
  rt::PrefStore store = test::OpenOrFail(dir.Path());
  store.SetInt("coins", 10);
  EXPECT_TRUE(store.Close());
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "coins"), "10");
  store.SetInt("coins", 20);
  // After Close a commit still answers true but has no file to write, so the disk keeps 10 while
  // memory holds 20.
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.GetInt("coins"), 20);
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "coins"), "10");
}

}  // namespace
