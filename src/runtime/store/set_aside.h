#pragma once
/// Moving a damaged store out of the way without losing it. The player's progress may still be
/// recoverable by hand from the old file, so it is renamed, never overwritten or deleted, and its
/// `-wal` and `-shm` companions go with it: a write-ahead log left beside a fresh store would be
/// replayed into it.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace rt::store {

struct SetAsideResult {
  std::optional<std::filesystem::path> movedTo;  ///< the new name of the main file, on success
  std::string reason;                            ///< why it failed, otherwise
};

/// Renames `file` to `<file>.damaged-YYYYMMDD-HHMMSS` (local time of `now`), adding `-2`, `-3`, ...
/// when that name or its companions are taken, and moves its companions to the same name. Never
/// replaces an existing file. Fails when a rename fails; whatever was not moved stays where it was.
SetAsideResult SetAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace rt::store
