// Runs the vesk binary for command-line tests and collects what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include "support/test_paths.h"

namespace vesk::test {

// Whether this test program and the vesk binary were built with the sanitizers, which run the
// engine several times slower.
#ifdef VESK_SANITIZED
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// `args` is appended to the binary's path as a shell command line, run in the folder `cwd` when
// one is given (a path without single quotes); `prefix` goes before the binary's path, e.g.
// `env NAME=VALUE` or `timeout 60`.
inline RunResult RunVesk(const std::string& args, const std::string& cwd = "",
                         const std::string& prefix = "") {
  RunResult r;
  std::string cmd = prefix + " '" + std::string(vesk::test::VeskBinary()) + "' " + args + " 2>&1";
  if (!cwd.empty()) cmd = "cd '" + cwd + "' && " + cmd;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
  int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace vesk::test
