#include "platform/user_folders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

extern char** environ;

namespace vesk {
namespace {

// What `xdg-user-dir PICTURES` prints, started with an argument vector (no shell); empty when
// the program is missing or fails.
std::string AskXdgUserDir() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "xdg-user-dir";
  char folder[] = "PICTURES";
  char* argv[] = {program, folder, nullptr};
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, program, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  char buf[512];
  ssize_t n = 0;
  while (started && (n = ::read(fds[0], buf, sizeof buf)) != 0) {
    if (n > 0) out.append(buf, static_cast<size_t>(n));
    if (n < 0 && errno != EINTR) break;
    if (out.size() > 4096) break;
  }
  ::close(fds[0]);
  int status = 0;
  if (!started || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return {};
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

std::filesystem::path UserPicturesFolder() {
  const char* home = std::getenv("HOME");
  const std::string homeText = home != nullptr ? home : "";
  const std::string named = AskXdgUserDir();
  // The program names the home folder itself when the desktop has no pictures folder set.
  if (!named.empty() && named.front() == '/' && named != homeText) return named;
  if (homeText.empty() || homeText.front() != '/') return {};
  return std::filesystem::path(homeText) / "Pictures";
}

}  // namespace vesk
