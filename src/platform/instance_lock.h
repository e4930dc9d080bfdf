// The single-instance guard: an advisory lock file named after the engine's mutex, so a second
// copy of the engine can tell that one is already running.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

struct InstanceLock {
  int fd = -1;
  std::string path;
};

// False when another process holds the lock (or the lock file cannot be made).
bool AcquireInstanceLock(InstanceLock& lock, std::string_view name);
void ReleaseInstanceLock(InstanceLock& lock);

}  // namespace vesk
