/*
 * Holds typed values in a map in memory and saves what changed to a database file in batches.
 * Opening takes the profile's lock, loads the file, and on damage moves it aside and tries once
 * more. Setters and deletes change the map and note the key; `Commit` hands the map and the notes
 * to the database and forgets the notes once they are written. A store without a database, whether
 * in memory or closed, runs through the same calls, but its commits just drop the notes.
 */
#include "runtime/store/pref_store.h"

#include <utility>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/store/pref_database.h"
#include "runtime/store/pref_values.h"
#include "runtime/store/profile_lock.h"
#include "runtime/store/set_aside.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using store::PrefDatabase;
using store::PrefValue;

constexpr const char* kFileName = "prefs.sqlite";
// A file of its own, so the lock stays in place while a damaged database is moved away and a new
// one made.
constexpr const char* kLockName = "prefs.lock";

PrefStore::OpenResult Failure(PrefStoreError::Kind kind, std::string message) {
  return {.store = std::nullopt, .error = PrefStoreError{.kind = kind, .message = std::move(message)}};
}

}  // namespace

struct PrefStore::Impl {
  store::PrefMap values;
  // The keys touched since the last commit, and whether everything was cleared before them. A
  // dirty key with no entry in `values` is a deletion.
  store::PrefChanges changes;
  fs::path file;
  // Must stay declared above `database`: members are destroyed in reverse order, and the profile
  // may not be free while its file is still open.
  std::optional<store::ProfileLock> lock;
  std::optional<PrefDatabase> database;  // closed before the lock is released
  std::string resetMessage;
  int failedCommits = 0;  // in the present streak

  template <class T>
  const T* Find(std::string_view key) const {
    // Null stands both for a missing key and for a value of another type, which is how the getters
    // come to their fallback. The pointer is good only until the entry changes.
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
  }

  void Set(std::string_view key, PrefValue value) {
    auto found = values.find(key);
    if (found == values.end()) {
      values.emplace(std::string(key), std::move(value));
    } else if (found->second == value) {
      return;  // a game that sets the same value every frame writes nothing
    } else {
      found->second = std::move(value);
    }
    MarkDirty(key);
  }

  void MarkDirty(std::string_view key) {
    // Looks first, so that a key already marked costs no new string.
    if (changes.dirty.find(key) == changes.dirty.end()) changes.dirty.emplace(key);
  }
};

PrefStore::OpenResult PrefStore::Open(const fs::path& directory, Options options) {
  using Kind = PrefStoreError::Kind;
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) {
    return Failure(Kind::CannotWrite,
                   fmt::format("Cannot create the profile folder {}: {}.", directory.string(), ec.message()));
  }
  // Taken before the database is touched, because opening may move a damaged file away, which must
  // not happen under another running copy.
  auto locked = store::ProfileLock::Acquire(directory / kLockName);
  if (!locked.lock) {
    if (locked.failure == store::ProfileLock::Failure::Held) {
      return Failure(Kind::AlreadyRunning, fmt::format("{} is already running with this profile ({}).",
                                                       options.title, directory.string()));
    }
    return Failure(Kind::CannotWrite, fmt::format("Cannot write in the profile folder {}: {}.",
                                                  directory.string(), locked.reason));
  }

  fs::path file = directory / kFileName;
  auto opened = PrefDatabase::Open(file, options.busyTimeout);
  std::string resetMessage;
  if (opened.status == PrefDatabase::Status::Damaged) {
    auto now = options.now ? options.now() : std::chrono::system_clock::now();
    // The failed open has already closed its connection, so this process no longer holds the file
    // it moves.
    auto moved = store::SetAside(file, now);
    // Without the move, a new store would have to go over the old file, so opening stops here.
    if (!moved.movedTo) {
      return Failure(Kind::CannotWrite,
                     fmt::format("The saved preferences in {} are damaged ({}) and cannot be moved "
                                 "aside ({}).",
                                 file.string(), opened.reason, moved.reason));
    }
    // Both messages need `opened.reason`, so they are made before the second open replaces
    // `opened`.
    resetMessage = fmt::format(
        "The saved preferences were damaged ({}) and have been reset. The old file is kept as {}.",
        opened.reason, moved.movedTo->string());
    log::Warning("preference store {} was damaged ({}); set aside as {}, starting empty", file.string(),
                 opened.reason, moved.movedTo->string());
    opened = PrefDatabase::Open(file, options.busyTimeout);
  }
  switch (opened.status) {
    case PrefDatabase::Status::Ready:
      break;
    case PrefDatabase::Status::Busy:
      return Failure(Kind::Busy,
                     fmt::format("The preference file {} is locked by another program ({}). Close that "
                                 "program and start again.",
                                 file.string(), opened.reason));
    case PrefDatabase::Status::Damaged:  // a store made a moment ago is not damaged: the disk misbehaves
    case PrefDatabase::Status::CannotWrite:
      return Failure(Kind::CannotWrite,
                     fmt::format("Cannot open the preference file {} ({}).", file.string(), opened.reason));
  }

  // The lock was held by a local until now, so each failure above gives it up on return; from here
  // the store owns it.
  auto impl = std::make_unique<Impl>();
  impl->values = std::move(opened.values);
  impl->file = std::move(file);
  impl->lock = std::move(locked.lock);
  impl->database = std::move(opened.database);
  impl->resetMessage = std::move(resetMessage);
  return {.store = PrefStore(std::move(impl)), .error = std::nullopt};
}

PrefStore PrefStore::OpenInMemory() { return PrefStore(std::make_unique<Impl>()); }

PrefStore::PrefStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PrefStore::PrefStore(PrefStore&&) noexcept = default;

PrefStore& PrefStore::operator=(PrefStore&& other) noexcept {
  if (this != &other) {
    // Saves what the replaced store still has pending; `Impl` does not commit when destroyed. A
    // moved-from store has no `impl_` to close.
    if (impl_) Close();
    impl_ = std::move(other.impl_);
  }
  return *this;
}

PrefStore::~PrefStore() {
  if (impl_) Close();
}

void PrefStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  const int* value = impl_->Find<int>(key);
  return value ? *value : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const float* value = impl_->Find<float>(key);
  return value ? *value : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = impl_->Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

std::vector<std::string> PrefStore::KeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  // The map is sorted, so matching keys lie side by side. With "a", "lvl.1", "lvl.2" and "m", the
  // prefix "lvl." starts at "lvl.1" and stops at "m"; an empty prefix takes every key.
  for (auto it = impl_->values.lower_bound(prefix);
       it != impl_->values.end() && it->first.starts_with(prefix); ++it)
    keys.push_back(it->first);
  return keys;
}

void PrefStore::DeleteKey(std::string_view key) {
  auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return;
  impl_->values.erase(found);
  // The mark outlives the entry, and the next commit turns it into a delete.
  impl_->MarkDirty(key);
}

void PrefStore::DeleteAll() {
  impl_->values.clear();
  // The clear covers the keys marked so far. Those set later are marked anew and written after it.
  impl_->changes.dirty.clear();
  impl_->changes.cleared = true;
}

bool PrefStore::Commit() {
  Impl& s = *impl_;
  if (s.changes.Empty()) return true;
  if (!s.database) {
    // Forgotten even with no file, or the marks would pile up and `HasUncommittedChanges` would
    // stay true.
    s.changes.Clear();
    return true;
  }
  // Takes the values as they are now, so a retry after a failure writes the newest ones along with
  // the older changes.
  auto failure = s.database->Write(s.values, s.changes);
  if (failure) {
    // Counts each failure but logs the first: after three in a row there is one error line, and
    // the next success reports 3 attempts.
    if (s.failedCommits++ == 0) {
      log::Error("cannot save preferences to {}: {}; the changes are kept and saving is retried every frame",
                 s.file.string(), *failure);
    }
    return false;
  }
  s.changes.Clear();
  if (s.failedCommits > 0) {
    log::Info("preferences saved to {} again after {} failed attempt(s)", s.file.string(), s.failedCommits);
    s.failedCommits = 0;
  }
  return true;
}

bool PrefStore::HasUncommittedChanges() const { return !impl_->changes.Empty(); }

bool PrefStore::Close() {
  Impl& s = *impl_;
  // Already closed or never on disk, so a second call, such as the destructor's, does nothing.
  if (!s.database) return true;
  bool saved = Commit();
  if (!saved)
    log::Error("closed the preference store {} with changes that could not be saved", s.file.string());
  // The file is closed before the lock goes, so another copy cannot start while the log is being
  // folded in.
  s.database.reset();
  s.lock.reset();
  return saved;
}

bool PrefStore::IsPersistent() const { return impl_->database.has_value(); }
bool PrefStore::WasReset() const { return !impl_->resetMessage.empty(); }
const std::string& PrefStore::ResetMessage() const { return impl_->resetMessage; }

void PrefStore::SimulateFullDiskForTests(bool full) {
  if (impl_->database) impl_->database->CapSize(full);
}

}  // namespace rt
