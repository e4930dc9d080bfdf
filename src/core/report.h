// Reports of problems met while running (a broken container, a script error): kept in the
// engine for the developer log and tests, and printed to stderr. A game that makes the same
// report every step (a loop on a bad variable) must not flood the terminal or take memory for
// ever: a run of identical reports is shown three times and then counted, and only the newest
// kReportHistory lines are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct Engine;

inline constexpr size_t kReportHistory = 2000;
inline constexpr long kShownRepeats = 3;  // of a run of identical reports

struct ReportLog {
  std::vector<std::string> lines;  // Shift-JIS or ASCII text, newest last
  bool quiet = false;              // true: keep the lines but print nothing
  std::string last;                // the text of the run of identical reports going on
  long runLength = 0;              // how many times `last` came in a row
};

// Records one report line and prints it to stderr as "vesk: TEXT".
void Report(Engine& e, std::string_view text);

// Ends a run of identical reports: when some were only counted, one line says how many
// ("vesk: ... the report above came N more times"). Called before a different report and at
// shutdown.
void FlushRepeatedReports(Engine& e);

}  // namespace vesk
