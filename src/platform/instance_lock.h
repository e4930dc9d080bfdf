// The single-instance guard: an advisory lock file named after the engine's mutex, so a second
// copy of the engine can tell that one is already running.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

struct InstanceLock {
  int fd = -1;
  std::string path;
  std::string error;  // why the last AcquireInstanceLock failed
};

// The lock file: NAME.lock in $XDG_RUNTIME_DIR, which is the user's own; without it, in /tmp with
// the user id in the name, so two users' games never refuse each other.
std::string InstanceLockPath(std::string_view name);

// False when another process holds the lock, or the lock file cannot be made (a symlink planted
// in its place is never followed); `error` then says which.
bool AcquireInstanceLock(InstanceLock& lock, std::string_view name);
void ReleaseInstanceLock(InstanceLock& lock);

}  // namespace vesk
