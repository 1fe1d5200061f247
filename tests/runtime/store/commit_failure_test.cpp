/*
 * Makes commits fail in two ways, by a simulated full disk and by a lock held on a second SQLite
 * connection, and checks that no change is lost. While commits fail, the store keeps the new
 * values in memory and the file keeps the last committed ones; the next commit that works saves
 * them all. The full-disk test also counts log lines: one error for each streak of failures and
 * one info line on recovery.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "runtime/store/pref_store.h"
#include "store_test_support.h"
#include "support/expect_errors.h"

namespace {

/// Collects the info lines written while it lives.
class InfoLines {
 public:
  InfoLines() {
    // The sink points to this object, so the destructor must remove it before lines_ goes. The
    // text is copied, as a string_view owns nothing.
    sink_ = rt::log::AddSink([this](rt::log::Level level, std::string_view text) {
      if (level == rt::log::Level::Info) lines_.emplace_back(text);
    });
  }
  ~InfoLines() { rt::log::RemoveSink(sink_); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  int sink_;
  std::vector<std::string> lines_;
};

std::string Key(int i) { return "level " + std::to_string(i); }

TEST(CommitFailure, AFullDiskKeepsTheChangesAndTheNextCommitSavesThem) {
  constexpr int kKeys = 200;
  test::TempDir dir;
  test::ExpectErrors expect;
  InfoLines infos;
  {
    rt::PrefStore store = test::OpenOrFail(dir.Path());
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Commit());

    store.SimulateFullDiskForTests(true);
    store.SetInt("coins", 20);
    // 200 values of 500 bytes make about 100,000 bytes, so the commit spans many database pages.
    for (int i = 0; i < kKeys; ++i) store.SetString(Key(i), std::string(500, 'r'));
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(store.Commit());
    EXPECT_EQ(expect.Errors().size(), 1u) << "one error line for the whole streak";
    EXPECT_TRUE(expect.Saw("cannot save preferences")) << rt::log::LastError();
    EXPECT_TRUE(store.HasUncommittedChanges());
    // Reads see the new value although it is not yet on disk.
    EXPECT_EQ(store.GetInt("coins"), 20);
    // Nothing of the failed frame reached the file, not even the part that fitted.
    EXPECT_EQ(test::ValueOnDisk(dir.Path(), "coins"), "10");
    EXPECT_EQ(test::ValueOnDisk(dir.Path(), Key(0)), std::nullopt);

    store.SimulateFullDiskForTests(false);
    store.SetInt("coins", 30);  // written while failing: goes with the retry
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasUncommittedChanges());
    ASSERT_EQ(infos.Lines().size(), 1u);
    EXPECT_NE(infos.Lines()[0].find("after 3 failed attempt(s)"), std::string::npos) << infos.Lines()[0];

    // A new streak is reported anew.
    store.SimulateFullDiskForTests(true);
    for (int i = kKeys; i < 2 * kKeys; ++i) store.SetString(Key(i), std::string(500, 's'));
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(expect.Errors().size(), 2u);
    // Must come before the scope ends, because closing the store is what saves the second batch of
    // keys.
    store.SimulateFullDiskForTests(false);
  }
  EXPECT_EQ(expect.Errors().size(), 2u) << "closing saved the rest";
  rt::PrefStore store = test::OpenOrFail(dir.Path());
  EXPECT_EQ(store.GetInt("coins"), 30);
  // The first 200 keys came in with the retry, the other 200 with the close.
  for (int i = 0; i < 2 * kKeys; ++i) ASSERT_TRUE(store.HasKey(Key(i))) << Key(i);
}

TEST(CommitFailure, AFileLockedByAnotherProgramIsRetriedWhenItIsFree) {
  test::TempDir dir;
  test::ExpectErrors expect;
  rt::PrefStore store = test::OpenOrFail(dir.Path());
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.Commit());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(test::StoreFile(dir.Path()).c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once. A plain BEGIN would take none until its first
  // statement, and the store's commit would go through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("coins", 2);
  EXPECT_FALSE(store.Commit());
  EXPECT_EQ(expect.Errors().size(), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing is set again: the 2 from the failed commit must still be pending.
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(test::ValueOnDisk(dir.Path(), "coins"), "2");
}

}  // namespace
