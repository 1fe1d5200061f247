/*
 * Damages a profile's store file in several ways and checks that opening the profile moves the
 * damaged file aside byte for byte and starts an empty store in its place. Each kind of damage is
 * a function that leaves its result in a scratch folder, so one test body can run over the whole
 * table. The tests know the damaged bytes before they open the store and compare them with the
 * set-aside file afterwards. Two further tests cover colliding names and the write-ahead log
 * beside the database.
 */
#include <sqlite3.h>

#include <functional>
#include <random>
#include <regex>

#include <gtest/gtest.h>

#include "runtime/store/pref_store.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSetAsidePrefix = "prefs.sqlite.damaged-";

// The same size and seed give the same bytes, so a test can call this again for the expected
// contents instead of keeping a copy.
std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// sqlite3_open creates a missing file, which the damages that start without a store rely on.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

/// A closed store holding enough keys to fill a few pages.
void MakeStore(const fs::path& dir) {
  // Nothing calls Commit here: the keys reach the file when the store is destroyed on return. The
  // values alone come to 500 * 40 = 20000 bytes, well past the two pages that the garbage damage
  // needs.
  rt::PrefStore store = test::OpenOrFail(dir);
  for (int i = 0; i < 500; ++i) store.SetString("key " + std::to_string(i), std::string(40, 'x'));
}

/// The main set-aside files (not their companions) in `dir`.
std::vector<std::string> SetAsideFiles(const fs::path& dir) {
  std::vector<std::string> mains;
  for (auto& name : test::FilesStartingWith(dir, kSetAsidePrefix)) {
    if (!name.ends_with("-wal") && !name.ends_with("-shm")) mains.push_back(name);
  }
  return mains;
}

struct Damage {
  const char* name;
  std::function<void(const fs::path& dir)> make;
};

const std::vector<Damage> kDamages = {
    {"not a database", [](const fs::path& dir) { test::WriteBytes(test::StoreFile(dir), Garbage(8192, 1)); }},
    {"garbage over its pages",
     [](const fs::path& dir) {
       MakeStore(dir);
       std::string bytes = test::ReadBytes(test::StoreFile(dir));
       // SQLite keeps its header and the root of the schema table on page 1, so with that page
       // left alone the file still looks like a database.
       constexpr size_t kFirstPage = 4096;
       ASSERT_GT(bytes.size(), 2 * kFirstPage);
       bytes.replace(kFirstPage, bytes.size() - kFirstPage, Garbage(bytes.size() - kFirstPage, 2));
       test::WriteBytes(test::StoreFile(dir), bytes);
     }},
    {"a database without our table",
     [](const fs::path& dir) {
       Sql(test::StoreFile(dir), "CREATE TABLE scores(x); INSERT INTO scores VALUES(1)");
     }},
    {"our table with other columns",
     [](const fs::path& dir) {
       Sql(test::StoreFile(dir), "CREATE TABLE prefs(x); INSERT INTO prefs VALUES(1)");
     }},
    {"a row of no known type",
     [](const fs::path& dir) {
       MakeStore(dir);
       // The file stays a sound database with 500 good rows; one row of an unknown kind is enough
       // to have all of it set aside.
       Sql(test::StoreFile(dir), "INSERT INTO prefs(key, kind, value) VALUES('odd', 9, 1)");
     }},
};

TEST(DamagedStore, IsSetAsideUntouchedAndAFreshStoreStarts) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    test::TempDir dir;
    damage.make(dir.Path());
    // Has to be read before the store opens, because opening moves the file away.
    std::string damaged = test::ReadBytes(test::StoreFile(dir.Path()));
    {
      rt::PrefStore store = test::OpenOrFail(dir.Path());
      ASSERT_TRUE(store.WasReset());
      auto setAside = SetAsideFiles(dir.Path());
      ASSERT_EQ(setAside.size(), 1u);
      EXPECT_EQ(test::ReadBytes(dir / setAside[0]), damaged);
      EXPECT_NE(store.ResetMessage().find(setAside[0]), std::string::npos) << store.ResetMessage();
      // MakeStore wrote this key in some of the damages, so finding it would mean that old rows
      // were carried over.
      EXPECT_FALSE(store.HasKey("key 1"));
      store.SetInt("coins", 3);
    }
    // The fresh store must open as an ordinary one: a reset is reported only by the opening that
    // made it.
    rt::PrefStore store = test::OpenOrFail(dir.Path());
    EXPECT_FALSE(store.WasReset());
    EXPECT_TRUE(store.ResetMessage().empty());
    EXPECT_EQ(store.GetInt("coins"), 3);
  }
}

TEST(DamagedStore, ASecondDamageIsSetAsideBesideTheFirst) {
  test::TempDir dir;
  rt::PrefStore::Options sameSecond;
  auto frozen = std::chrono::system_clock::now();
  // With the clock frozen both damaged files get the same time in their names, which forces the
  // second to take a suffix.
  sameSecond.now = [frozen] { return frozen; };
  for (unsigned damage = 1; damage <= 2; ++damage) {
    test::WriteBytes(test::StoreFile(dir.Path()), Garbage(4096, damage));
    rt::PrefStore store = test::OpenOrFail(dir.Path(), sameSecond);
    EXPECT_TRUE(store.WasReset());
  }
  auto setAside = SetAsideFiles(dir.Path());
  ASSERT_EQ(setAside.size(), 2u);
  EXPECT_TRUE(std::regex_match(setAside[0], std::regex(R"(prefs\.sqlite\.damaged-\d{8}-\d{6})")))
      << setAside[0];
  // The names come sorted and a name sorts before any longer name that begins with it, so index 0
  // is the first damage.
  EXPECT_EQ(setAside[1], setAside[0] + "-2");
  EXPECT_EQ(test::ReadBytes(dir / setAside[0]), Garbage(4096, 1));
  EXPECT_EQ(test::ReadBytes(dir / setAside[1]), Garbage(4096, 2));
}

TEST(DamagedStore, ItsLogGoesWithItAndIsNotReplayedIntoTheFreshStore) {
  test::TempDir dir;
  MakeStore(dir.Path());
  std::string log;
  {
    rt::PrefStore store = test::OpenOrFail(dir.Path());
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Commit());
    // Copied while the store is open, since SQLite normally removes the log when the last
    // connection closes.
    log = test::ReadBytes(test::StoreFile(dir.Path()).string() + "-wal");
    ASSERT_FALSE(log.empty());
  }
  std::string damaged = Garbage(fs::file_size(test::StoreFile(dir.Path())), 3);
  test::WriteBytes(test::StoreFile(dir.Path()), damaged);
  // This log holds the committed coins. SQLite finds a log by the database's name, so one left in
  // place could be replayed into the fresh file.
  test::WriteBytes(test::StoreFile(dir.Path()).string() + "-wal", log);

  rt::PrefStore store = test::OpenOrFail(dir.Path());
  ASSERT_TRUE(store.WasReset());
  EXPECT_FALSE(store.HasKey("coins"));
  auto setAside = SetAsideFiles(dir.Path());
  ASSERT_EQ(setAside.size(), 1u);
  EXPECT_EQ(test::ReadBytes(dir / setAside[0]), damaged);
  EXPECT_EQ(test::ReadBytes(dir / (setAside[0] + "-wal")), log);
}

}  // namespace
