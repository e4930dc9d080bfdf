// Reports of problems met while running (a broken container, a script error): kept in the
// engine for the developer log and tests, and printed to stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct Engine;

struct ReportLog {
  std::vector<std::string> lines;  // Shift-JIS or ASCII text, newest last
  bool quiet = false;              // true: keep the lines but print nothing
};

// Records one report line and prints it to stderr as "vesk: TEXT".
void Report(Engine& e, std::string_view text);

}  // namespace vesk
