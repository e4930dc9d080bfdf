#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace vesk {

bool AcquireInstanceLock(InstanceLock& lock, std::string_view name) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  lock.path = std::string(dir && *dir ? dir : "/tmp") + "/" + std::string(name) + ".lock";
  lock.fd = ::open(lock.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock.fd < 0) return false;
  if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock.fd);
    lock.fd = -1;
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
