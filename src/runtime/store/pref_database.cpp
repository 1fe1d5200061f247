/*
 * Keeps a map of typed values in one SQLite table, read whole at open and changed afterwards in
 * transactions of upserts and deletes. Opening follows a fixed order: connect, check the pages,
 * read the rows, and only then set the journal mode, create a missing table and prepare the
 * statements that later writes reuse. A failure on the way returns a status and a reason, and the
 * half-built connection closes itself. Each row carries a numeric type tag beside its value, and
 * reading accepts just the pairs of tag and SQLite type that writing produces.
 */
#include "runtime/store/pref_database.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include <fmt/format.h>

#include "runtime/core/log.h"

namespace rt::store {
namespace {

/// The type tag of a row; the numbers are in the file, so they never change.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// `value` has no declared type on purpose: SQLite then stores what was bound unchanged. With a
// numeric column type, the float 2.0 would come back as an integer and `ReadRow` would refuse it.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// Replaces the tag together with the value, so a key that goes from int to string keeps its one
// row while its kind changes from 0 to 2.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM prefs";

/// Commits wait this long for a lock that another program holds, then fail and retry next frame;
/// longer would stall the frame.
constexpr int kCommitBusyTimeoutMs = 10;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The low byte of an extended result code is its primary code: SQLITE_BUSY_RECOVERY is 261, and
// 261 & 0xff is 5, SQLITE_BUSY. I/O errors fall to the default, so a failing disk does not get a
// file declared damaged.
PrefDatabase::Status Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return PrefDatabase::Status::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return PrefDatabase::Status::Busy;
    default:
      return PrefDatabase::Status::CannotWrite;
  }
}

/// Steps a statement that returns no rows and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  // The reset repeats the error of the step, which `rc` already holds. Clearing the bindings then
  // drops pointers into the caller's strings.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so `text` must live unchanged until
// the statement has run. Its data must not be null either, even when empty, or NULL is bound; the
// callers pass `std::string`s, whose data never is.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The text is fetched before its length, because fetching may convert the value and change the
// byte count. The view dies at the next step, reset or finalize, so callers copy it at once.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

/// Binds the type tag (2) and the value (3) of an upsert.
int BindValue(sqlite3_stmt* statement, const PrefValue& value) {
  if (auto* i = std::get_if<int>(&value)) {
    int rc = sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
    return rc == SQLITE_OK ? sqlite3_bind_int(statement, 3, *i) : rc;
  }
  if (auto* f = std::get_if<float>(&value)) {
    // Widening a float to a double is exact, so the cast in `ReadRow` gets the same float back.
    int rc = sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
    return rc == SQLITE_OK ? sqlite3_bind_double(statement, 3, *f) : rc;
  }
  int rc = sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
  return rc == SQLITE_OK ? BindText(statement, 3, std::get<std::string>(value)) : rc;
}

/// Reads one row into `values`; false when the row is not one that this store writes.
bool ReadRow(sqlite3_stmt* row, PrefMap& values) {
  // The types are checked before a value is fetched, since fetching may convert the column and
  // hide what was stored.
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
    return false;
  std::string key(ColumnText(row, 0));
  sqlite3_int64 kind = sqlite3_column_int64(row, 1);
  int valueType = sqlite3_column_type(row, 2);
  if (kind == static_cast<int>(Kind::Int) && valueType == SQLITE_INTEGER) {
    sqlite3_int64 value = sqlite3_column_int64(row, 2);
    // SQLite integers have 64 bits. With a 32-bit int, 2147483648 is one too many, and the row is
    // refused rather than wrapped to a negative number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    values.insert_or_assign(std::move(key), static_cast<int>(value));
  } else if (kind == static_cast<int>(Kind::Float) && valueType == SQLITE_NULL) {
    values.insert_or_assign(std::move(key),
                            std::numeric_limits<float>::quiet_NaN());  // SQLite keeps NaN as NULL
  } else if (kind == static_cast<int>(Kind::Float) && valueType == SQLITE_FLOAT) {
    values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
  } else if (kind == static_cast<int>(Kind::String) && valueType == SQLITE_TEXT) {
    values.insert_or_assign(std::move(key), std::string(ColumnText(row, 2)));
  } else {
    // One refused row, such as kind 0 with a text value or an unknown kind 3, makes `Open` report
    // the whole file as damaged.
    return false;
  }
  return true;
}

}  // namespace

struct PrefDatabase::Connection {
  sqlite3* db = nullptr;
  Statement begin, commit, rollback, upsert, erase, clear;
  std::optional<std::string> uncappedPages;

  ~Connection() {
    // Members are destroyed only after this body, so the statements are finalized here by hand.
    // With any left, `sqlite3_close_v2` would put off the real close, and the file would stay open
    // for longer.
    begin.reset();
    commit.reset();
    rollback.reset();
    upsert.reset();
    erase.reset();
    clear.reset();
    sqlite3_close_v2(db);
  }

  std::string Error() const { return sqlite3_errmsg(db); }

  /// Runs one statement of SQL text written here (never with outside input); answers the first
  /// column of its first row in `result`.
  int Exec(const char* sql, std::string* result = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // Steps to the end even after the first row is taken, so an error in a later row is still
    // reported. Unlike `Run`, success is SQLITE_OK here, and `result` stays untouched when there
    // is no row.
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      if (result && first) *result = ColumnText(raw, 0);
      first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
  }
};

// These members are defined here because `unique_ptr` needs the complete `Connection` to destroy
// it.
PrefDatabase::PrefDatabase(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
PrefDatabase::PrefDatabase(PrefDatabase&&) noexcept = default;
PrefDatabase& PrefDatabase::operator=(PrefDatabase&&) noexcept = default;
PrefDatabase::~PrefDatabase() = default;

PrefDatabase::Opened PrefDatabase::Open(const std::filesystem::path& file,
                                        std::chrono::milliseconds busyTimeout) {
  auto c = std::make_unique<Connection>();
  // A failed open usually still hands back a handle with the message in it; without one, only the
  // general text for the code is left.
  auto fail = [&](int rc, std::string_view what) {
    return Opened{.status = Classify(rc),
                  .database = std::nullopt,
                  .values = {},
                  .reason = fmt::format("{}: {}", what, c->db ? c->Error() : sqlite3_errstr(rc))};
  };
  int rc = sqlite3_open_v2(
      file.c_str(), &c->db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  // Until the file has passed its checks, closing must not fold the log into it.
  sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(c->db, static_cast<int>(busyTimeout.count()));

  std::string check;
  if ((rc = c->Exec("PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, "cannot read");
  // Problems found by the check arrive as rows while the call itself succeeds, so the text has to
  // be compared too.
  if (check != "ok") {
    return Opened{.status = Status::Damaged, .database = std::nullopt, .values = {}, .reason = check};
  }
  std::string objects;
  if ((rc = c->Exec("SELECT count(*) FROM sqlite_schema", &objects)) != SQLITE_OK)
    return fail(rc, "cannot read");
  // An empty or newly made file has no objects and gets its table below. One with any object must
  // already have ours.
  bool fresh = objects == "0";

  PrefMap values;
  if (!fresh) {
    // Lives only in this block: a read still open would keep the journal mode from changing.
    Statement select;
    if ((rc = c->Prepare(kSelectAll, select)) != SQLITE_OK) {
      // A readable database without our table, or with other columns, is not a store we can use.
      return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc, "unreadable layout");
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      if (!ReadRow(select.get(), values)) {
        return Opened{.status = Status::Damaged,
                      .database = std::nullopt,
                      .values = {},
                      .reason = "a row of no known type"};
      }
    }
    if (rc != SQLITE_DONE) return fail(rc, "cannot read");
  }

  // The file has passed, so closing may fold the log into it again.
  sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  std::string mode;
  if ((rc = c->Exec("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "cannot set up");
  if (mode == "wal") {
    rc = c->Exec("PRAGMA synchronous=NORMAL");
  } else {
    // Without a log (a file system with no shared memory), only a synced journal keeps commits whole.
    log::Warning("preference store {} cannot use a write-ahead log (journal mode {}); saving is slower",
                 file.string(), mode);
    rc = c->Exec("PRAGMA synchronous=FULL");
  }
  if (rc != SQLITE_OK) return fail(rc, "cannot set up");
  if (fresh && (rc = c->Exec(kCreateTable)) != SQLITE_OK) return fail(rc, "cannot create");

  // Prepared after the table exists, since compiling looks it up. BEGIN IMMEDIATE takes the write
  // lock at once, so a lock held elsewhere shows before anything is changed.
  for (auto [sql, statement] : {std::pair{"BEGIN IMMEDIATE", &c->begin}, std::pair{"COMMIT", &c->commit},
                                std::pair{"ROLLBACK", &c->rollback}, std::pair{kUpsert, &c->upsert},
                                std::pair{kErase, &c->erase}, std::pair{kClear, &c->clear}}) {
    if ((rc = c->Prepare(sql, *statement)) != SQLITE_OK) return fail(rc, "cannot prepare");
  }
  sqlite3_busy_timeout(c->db, kCommitBusyTimeoutMs);
  return Opened{.status = Status::Ready,
                .database = PrefDatabase(std::move(c)),
                .values = std::move(values),
                .reason = {}};
}

std::optional<std::string> PrefDatabase::Write(const PrefMap& values, const PrefChanges& changes) {
  Connection& c = *connection_;
  auto write = [&]() -> int {
    int rc = Run(c.begin.get());
    if (rc != SQLITE_DONE) return rc;
    // The clear runs before the keys, so a value set after a clear survives it.
    if (changes.cleared && (rc = Run(c.clear.get())) != SQLITE_DONE) return rc;
    for (const std::string& key : changes.dirty) {
      auto found = values.find(key);
      // A dirty key that is missing from `values` was deleted. Erasing one that never reached the
      // file matches no row and still succeeds.
      sqlite3_stmt* statement = found == values.end() ? c.erase.get() : c.upsert.get();
      rc = BindText(statement, 1, key);
      if (rc == SQLITE_OK && found != values.end()) rc = BindValue(statement, found->second);
      if (rc != SQLITE_OK) {
        // `Run` was not reached, so the bindings it would have dropped are dropped here.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc;
      }
      if ((rc = Run(statement)) != SQLITE_DONE) return rc;
    }
    return Run(c.commit.get());
  };
  if (write() == SQLITE_DONE) return std::nullopt;
  // Read before the rollback, which would replace the message with its own.
  std::string reason = c.Error();
  // SQLite rolls some failures back by itself; whatever it left open goes too.
  if (!sqlite3_get_autocommit(c.db)) Run(c.rollback.get());
  return reason;
}

void PrefDatabase::CapSize(bool capped) {
  Connection& c = *connection_;
  if (capped) {
    std::string limit, pages;
    c.Exec("PRAGMA max_page_count", &limit);
    c.Exec("PRAGMA page_count", &pages);
    // Only the first cap records the limit. With a limit of 1000 and 3 pages, a second capping
    // call reads 3 as the limit but must still restore 1000.
    if (!c.uncappedPages) c.uncappedPages = limit;
    c.Exec(fmt::format("PRAGMA max_page_count = {}", std::stoll(pages)).c_str());
  } else if (c.uncappedPages) {
    c.Exec(fmt::format("PRAGMA max_page_count = {}", std::stoll(*c.uncappedPages)).c_str());
    c.uncappedPages.reset();
  }
}

}  // namespace rt::store
