#pragma once
/// An exclusive advisory lock on a file in the profile folder, held while the game runs, so that a
/// second copy of the game on the same profile is refused instead of both writing the store. The
/// kernel drops the lock when the process dies, however it dies, so a crash never leaves a stale
/// lock behind. The lock file itself is left in place: removing it would let two copies race.
#include <filesystem>
#include <optional>
#include <string>

namespace rt::store {

class ProfileLock {
 public:
  enum class Failure { Held, CannotOpen };
  struct Result;

  /// Creates `file` if needed and locks it without waiting. Fails with `Held` when another holder
  /// (this process included) has it, and with `CannotOpen` when the file cannot be made or opened.
  static Result Acquire(const std::filesystem::path& file);

  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&& other) noexcept;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  /// Releases the lock.
  ~ProfileLock();

 private:
  explicit ProfileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct ProfileLock::Result {
  std::optional<ProfileLock> lock;
  Failure failure = Failure::Held;  ///< meaningful when `lock` is empty
  std::string reason;               ///< the system's words for a `CannotOpen`
};

}  // namespace rt::store
