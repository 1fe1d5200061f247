#pragma once
/// The file behind the preference store: one SQLite database with one table of typed rows, in WAL
/// mode. It is read once, at open, and written only by `Write`, one transaction for each commit.
///
/// Durability is `synchronous=NORMAL`: in WAL mode a transaction is appended to the log and becomes
/// part of the database atomically, so a killed process leaves all of a commit or none of it, and a
/// power cut can at worst drop the last few commits, whole. `FULL` would add an fsync to every frame
/// that changed something and buy nothing for atomicity.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/store/pref_values.h"

struct sqlite3;

namespace rt::store {

class PrefDatabase {
 public:
  enum class Status {
    Ready,
    Damaged,      ///< not a database, failed its quick check, or a layout we cannot read
    Busy,         ///< locked by another program past the busy timeout
    CannotWrite,  ///< cannot be created, opened or written
  };
  struct Opened;

  /// Opens or creates `file`, checks it and reads every row. A damaged file is left exactly as it
  /// was found (no checkpoint, no journal change), so that it can be set aside intact.
  static Opened Open(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout);

  PrefDatabase(PrefDatabase&& other) noexcept;
  PrefDatabase& operator=(PrefDatabase&& other) noexcept;
  /// Closes the file, folding the log back into it.
  ~PrefDatabase();

  /// Writes `changes`, taking the values from `values`, as one transaction. Answers nullopt when it
  /// reached the file, and otherwise the reason, with nothing of it written.
  std::optional<std::string> Write(const PrefMap& values, const PrefChanges& changes);

  /// Caps the file at its present number of pages (true), or lifts the cap (false).
  void CapSize(bool capped);

 private:
  struct Connection;
  explicit PrefDatabase(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

struct PrefDatabase::Opened {
  Status status = Status::CannotWrite;
  std::optional<PrefDatabase> database;  ///< set when `Ready`
  PrefMap values;                        ///< what the file holds, when `Ready`
  std::string reason;                    ///< what went wrong, otherwise
};

}  // namespace rt::store
