/*
 * Checks what opening a store answers when it cannot have the profile: no store, but an error
 * whose kind and message tell why. The obstacles are a profile that is already open, a database
 * locked by another SQLite connection, and a file or folder in the way. The first two tests then
 * remove the obstacle and open the profile again to show that the stored value survived. The last
 * test covers a missing profile folder, which is no failure.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "runtime/store/pref_store.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using Kind = rt::PrefStoreError::Kind;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(StoreOpening, ASecondOpenOfTheProfileIsRefusedUntilTheFirstCloses) {
  test::TempDir dir;
  rt::PrefStore::Options named;
  named.title = "Pebblo Match";
  rt::PrefStore first = test::OpenOrFail(dir.Path(), named);
  first.SetInt("coins", 7);

  auto second = rt::PrefStore::Open(dir.Path(), named);
  ASSERT_FALSE(second.store);
  EXPECT_EQ(second.error->kind, Kind::AlreadyRunning);
  EXPECT_EQ(second.error->message,
            "Pebblo Match is already running with this profile (" + dir.Path().string() + ").");

  // Another process is refused the same way.
  pid_t child = test::ForkChild([&] {
    // The child answers by exit code, because a gtest failure recorded in the forked process would
    // not reach this one.
    auto opened = rt::PrefStore::Open(dir.Path());
    return !opened.store && opened.error->kind == Kind::AlreadyRunning ? 0 : 1;
  });
  EXPECT_EQ(test::WaitChild(child), 0);

  // Close writes the pending coins and gives the profile up, although the object itself lives on
  // to the end of the test.
  ASSERT_TRUE(first.Close());
  rt::PrefStore again = test::OpenOrFail(dir.Path());
  EXPECT_EQ(again.GetInt("coins"), 7);
}

TEST(StoreOpening, ADatabaseLockedByAnotherProgramFailsAfterTheTimeoutAndIsNotSetAside) {
  test::TempDir dir;
  {
    rt::PrefStore store = test::OpenOrFail(dir.Path());
    store.SetInt("coins", 7);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(test::StoreFile(dir.Path()).c_str(), &other), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read; the exclusive locking
  // mode keeps them out as well.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);

  rt::PrefStore::Options quick;
  quick.busyTimeout = std::chrono::milliseconds(50);
  auto opened = rt::PrefStore::Open(dir.Path(), quick);
  ASSERT_FALSE(opened.store);
  EXPECT_EQ(opened.error->kind, Kind::Busy);
  EXPECT_TRUE(Contains(opened.error->message, test::StoreFile(dir.Path()).string())) << opened.error->message;
  EXPECT_TRUE(Contains(opened.error->message, "locked by another program")) << opened.error->message;
  // A lock is no sign of damage, so the file must keep its name and its data.
  EXPECT_TRUE(test::FilesStartingWith(dir.Path(), "prefs.sqlite.damaged").empty());

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode COMMIT does not release the file locks; closing the connection does.
  sqlite3_close(other);
  rt::PrefStore store = test::OpenOrFail(dir.Path(), quick);
  EXPECT_FALSE(store.WasReset());
  EXPECT_EQ(store.GetInt("coins"), 7);
}

// One obstacle and the path that the error must name. In the first case "file" is a plain file, so
// "file/profile" cannot become a folder.
struct Unwritable {
  const char* name;
  const char* profile;  // inside the scratch folder
  const char* blocker;  // a path in the scratch folder that is made a file or a folder
  bool blockerIsFolder;
  const char* mentioned;  // what the message must name
};

TEST(StoreOpening, AFolderThatCannotBeWrittenFailsClearly) {
  const std::vector<Unwritable> cases = {
      {"the profile folder's parent is a file", "file/profile", "file", false, "file/profile"},
      {"the lock file is a folder", "profile", "profile/prefs.lock", true, "profile"},
      {"the store file is a folder", "profile", "profile/prefs.sqlite", true, "profile/prefs.sqlite"},
  };
  for (const Unwritable& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    fs::path blocker = dir / c.blocker;
    // For a blocker inside "profile" this makes the profile folder itself; for "file" the parent
    // is the scratch folder, which already exists.
    fs::create_directories(blocker.parent_path());
    if (c.blockerIsFolder) {
      fs::create_directory(blocker);
    } else {
      test::WriteBytes(blocker, "not a folder");
    }
    auto opened = rt::PrefStore::Open(dir / c.profile);
    ASSERT_FALSE(opened.store);
    EXPECT_EQ(opened.error->kind, Kind::CannotWrite);
    EXPECT_TRUE(Contains(opened.error->message, (dir / c.mentioned).string())) << opened.error->message;
    // A failed opening must leave whatever stood in the way where it was.
    EXPECT_TRUE(fs::exists(blocker));

    // The game carries on without a file.
    rt::PrefStore fallback = rt::PrefStore::OpenInMemory();
    fallback.SetInt("coins", 1);
    // Commit succeeds in memory too, so a caller need not treat the fallback differently.
    EXPECT_TRUE(fallback.Commit());
    EXPECT_FALSE(fallback.IsPersistent());
    EXPECT_EQ(fallback.GetInt("coins"), 1);
  }
}

TEST(StoreOpening, AMissingProfileFolderIsCreated) {
  test::TempDir dir;
  fs::path profile = dir / "a/b/pebblo-match";
  {
    rt::PrefStore store = test::OpenOrFail(profile);
    store.SetInt("coins", 2);
  }
  EXPECT_TRUE(fs::is_regular_file(test::StoreFile(profile)));
  // The temporary store lives until the end of this statement, long enough for the read.
  EXPECT_EQ(test::OpenOrFail(profile).GetInt("coins"), 2);
}

}  // namespace
