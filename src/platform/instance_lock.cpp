/*
 * Holds an exclusive flock on a per-user lock file so a second engine process finds it taken. The
 * open descriptor kept in InstanceLock is what holds the lock, and ReleaseInstanceLock unlocks and
 * closes it.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vesk {

std::string InstanceLockPath(std::string_view name) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  if (dir && *dir) return std::string(dir) + "/" + std::string(name) + ".lock";
  return "/tmp/" + std::string(name) + "-" + std::to_string(::getuid()) + ".lock";
}

bool AcquireInstanceLock(InstanceLock& lock, std::string_view name) {
  lock.path = InstanceLockPath(name);
  lock.error.clear();
  lock.fd = ::open(lock.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock.fd < 0) {
    lock.error = "cannot open the lock file " + lock.path + ": " + std::strerror(errno);
    return false;
  }
  // LOCK_NB fails at once on a held lock instead of waiting. Closing and setting fd to -1 leaves
  // ReleaseInstanceLock nothing to do.
  if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock.fd);
    lock.fd = -1;
    lock.error = "the game is already running (" + lock.path + " is locked)";
    return false;
  }
  return true;
}

void ReleaseInstanceLock(InstanceLock& lock) {
  if (lock.fd < 0) return;
  ::flock(lock.fd, LOCK_UN);
  ::close(lock.fd);
  lock.fd = -1;
}

}  // namespace vesk
