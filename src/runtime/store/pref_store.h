#pragma once
/// The game's small persistent state, the player's preferences and progress: typed values (int,
/// float, string) under string keys.
///
/// The store lives in memory. Reads never touch the disk after `Open`; writes change memory and mark
/// the key dirty. The frame loop calls `Commit()` once at the end of every step, and everything that
/// changed since the last commit goes to disk as one SQLite transaction, so after a kill or a power
/// cut the file holds either all of a frame's writes or none of them: a record and the wallet never
/// disagree. Power loss may cost the last few frames, never half of one.
///
/// A key holds one typed value; setting it with another type replaces it. A getter of the wrong type
/// answers its default (`GetInt` of a string key is the default, no conversion), so a value never
/// changes meaning on the way through. `HasKey` is true whatever the type.
///
/// The file is `prefs.sqlite` in the folder given to `Open`, beside a lock file that keeps a second
/// copy of the game off the same profile. A store that turns out damaged is set aside under another
/// name, never overwritten or deleted, and a fresh one is made; `WasReset()` tells the game so it can
/// tell the player.
///
/// The store belongs to the game's thread. A moved-from store may only be assigned or destroyed.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// Why `PrefStore::Open` failed. `message` is one sentence for the player, naming the folder.
struct PrefStoreError {
  enum class Kind {
    AlreadyRunning,  ///< another copy of the game holds this profile
    Busy,            ///< another program kept the database file locked past the busy timeout
    CannotWrite,     ///< the folder or file cannot be made, opened or written
  };
  Kind kind;
  std::string message;
};

/// How `PrefStore::Open` behaves; the defaults suit the game.
struct PrefStoreOptions {
  /// How long `Open` waits for a database file that another program has locked.
  std::chrono::milliseconds busyTimeout{2000};
  /// The wall clock that stamps the name of a set-aside damaged store; empty means the system's.
  std::function<std::chrono::system_clock::time_point()> now;
  /// The game's name as the player knows it, for the messages of `PrefStoreError`.
  std::string title = "The game";
};

class PrefStore {
 public:
  using Options = PrefStoreOptions;
  struct OpenResult;

  /// Opens or creates the store in `directory` (made if missing) and loads it into memory. Takes the
  /// profile's lock for the store's life. A damaged file is set aside and replaced by an empty store
  /// (see `WasReset`). Fails when another copy holds the profile, when the database stays locked by
  /// another program past `busyTimeout`, or when the folder cannot be written; the game may then
  /// carry on with `OpenInMemory()`.
  static OpenResult Open(const std::filesystem::path& directory, Options options = {});
  /// A store with no file: it keeps values for the session only.
  static PrefStore OpenInMemory();

  PrefStore(PrefStore&&) noexcept;
  PrefStore& operator=(PrefStore&&) noexcept;
  /// Closes (see `Close`).
  ~PrefStore();

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  /// The value under `key`, or `fallback` when the key is missing or holds another type.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  /// Every key that starts with `prefix`, in sorted order.
  std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
  void DeleteKey(std::string_view key);
  /// Removes every key; the file is emptied at the next commit.
  void DeleteAll();

  /// Writes what changed since the last commit as one transaction; does nothing when nothing changed.
  /// On a write failure (full disk, file locked by another program, I/O error) nothing of the frame
  /// reaches the file, the changes stay pending for the next call, and false is answered. One error
  /// line is logged per streak of failures and one info line when saving works again. A store with no
  /// file has nothing to write and answers true.
  bool Commit();
  /// True when some change has not reached the file yet.
  bool HasUncommittedChanges() const;
  /// Commits, closes the file and releases the profile. The store then keeps answering from memory
  /// but writes nothing. Answers false when the last commit failed (its changes are lost to the file).
  bool Close();

  /// True when the store has a file (it was opened by `Open` and not closed).
  bool IsPersistent() const;
  /// True when `Open` found the store damaged, set it aside and started empty.
  bool WasReset() const;
  /// For the player, when `WasReset()`: what happened and where the old file was put. Empty otherwise.
  const std::string& ResetMessage() const;

  /// Caps the file at its present size, so that a commit that needs more room fails as it would on a
  /// full disk; false lifts the cap. For tests of the failure path only.
  void SimulateFullDiskForTests(bool full);

 private:
  struct Impl;
  explicit PrefStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// What `PrefStore::Open` answers: exactly one of the two is set.
struct PrefStore::OpenResult {
  std::optional<PrefStore> store;
  std::optional<PrefStoreError> error;
};

}  // namespace rt
