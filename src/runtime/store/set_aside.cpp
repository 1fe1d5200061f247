/*
 * Renames a damaged file and its companions to a free, time-stamped name. `SetAside` tries
 * candidate names in turn, asks `Taken` about the main name and both companion names, then moves
 * the main file first and the companions after it. The check only picks a candidate; what guards
 * an existing file is `MoveNoReplace`, which refuses a taken name even if it appeared after the
 * check.
 */
#include "runtime/store/set_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

namespace rt::store {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 2> kCompanions{"-wal", "-shm"};

// Appends to the name itself, where `/` would add a path component.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// A dangling symlink counts as taken, since the link is not followed. So does a path whose status
// cannot be read, because only a definite `not_found` is free.
bool Taken(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

/// Renames without ever replacing `to`; answers errno, or 0.
int MoveNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean that the call or its flag is unsupported; others, such as EEXIST,
  // go to the caller.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without RENAME_NOREPLACE: a hard link also refuses an existing name.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) return errno;
  return 0;
}

std::string Stamp(std::chrono::system_clock::time_point now) {
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

}  // namespace

SetAsideResult SetAside(const fs::path& file, std::chrono::system_clock::time_point now) {
  constexpr int kMaxNames = 10000;
  std::string stem = fmt::format("{}.damaged-{}", file.string(), Stamp(now));
  for (int n = 1; n <= kMaxNames; ++n) {
    fs::path target = n == 1 ? fs::path(stem) : fs::path(fmt::format("{}-{}", stem, n));
    bool free = !Taken(target);
    for (const char* companion : kCompanions) free = free && !Taken(WithSuffix(target, companion));
    if (!free) continue;
    if (int error = MoveNoReplace(file, target); error != 0) {
      if (error == EEXIST) continue;  // someone took the name since we looked
      return {.movedTo = std::nullopt,
              .reason = fmt::format("cannot rename {}: {}", file.string(), std::strerror(error))};
    }
    for (const char* companion : kCompanions) {
      fs::path from = WithSuffix(file, companion);
      // A missing companion is normal and is skipped.
      if (!Taken(from)) continue;
      if (int error = MoveNoReplace(from, WithSuffix(target, companion)); error != 0) {
        return {.movedTo = std::nullopt,
                .reason = fmt::format("moved {} to {} but cannot rename {}: {}", file.string(),
                                      target.string(), from.string(), std::strerror(error))};
      }
    }
    return {.movedTo = target, .reason = {}};
  }
  return {.movedTo = std::nullopt, .reason = fmt::format("no free name for {}", stem)};
}

}  // namespace rt::store
