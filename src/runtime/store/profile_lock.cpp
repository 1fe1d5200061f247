/*
 * Takes a `flock` on a file without waiting and ties it to one descriptor, which passes from
 * object to object by moves and is closed by the last owner.
 */
#include "runtime/store/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rt::store {

ProfileLock::Result ProfileLock::Acquire(const std::filesystem::path& file) {
  constexpr mode_t kOwnerOnly = 0600;
  // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise share
  // the lock and prolong it.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) return {.lock = std::nullopt, .failure = Failure::CannotOpen, .reason = std::strerror(errno)};
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, because `close` may overwrite errno.
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {.lock = std::nullopt, .failure = Failure::Held, .reason = {}};
    return {.lock = std::nullopt, .failure = Failure::CannotOpen, .reason = std::strerror(error)};
  }
  return {.lock = ProfileLock(fd), .failure = Failure::Held, .reason = {}};
}

// The source is left with -1, so its destructor closes nothing.
ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace rt::store
