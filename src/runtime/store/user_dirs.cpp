/*
 * Finds a program's folder from an XDG variable, or else from the home folder plus a fixed
 * fallback, and creates it on the way. Both public functions differ only in the variable and the
 * fallback they hand to `Resolve`.
 */
#include "runtime/store/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace rt {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FromVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<fs::path> Home() {
  if (auto home = FromVariable("HOME")) return home;
  // `sysconf` answers -1 when it has no limit to suggest, hence the default size.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  constexpr long kDefaultBuffer = 16384;
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : kDefaultBuffer));
  passwd entry{};
  passwd* found = nullptr;
  // The strings in `entry` point into `buffer`, so the path is copied out before the buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
    return std::nullopt;
  }
  fs::path home(found->pw_dir);
  if (!home.is_absolute()) return std::nullopt;
  return home;
}

std::optional<fs::path> Resolve(const char* variable, const char* fallback, std::string_view program) {
  std::optional<fs::path> base = FromVariable(variable);
  if (!base) {
    auto home = Home();
    if (!home) return std::nullopt;
    base = *home / fallback;
  }
  fs::path dir = *base / program;
  std::error_code ec;
  // True only when the folder was newly made, so a folder that already exists keeps the
  // permissions its owner chose. Errors land in `ec` and are dropped.
  if (fs::create_directories(dir, ec)) {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  return dir;
}

}  // namespace

std::optional<fs::path> DefaultDataDir(std::string_view program) {
  return Resolve("XDG_DATA_HOME", ".local/share", program);
}

std::optional<fs::path> DefaultConfigDir(std::string_view program) {
  return Resolve("XDG_CONFIG_HOME", ".config", program);
}

}  // namespace rt
