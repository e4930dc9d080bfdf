#include "core/report.h"

#include <cstdio>

#include "core/engine.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

void Keep(Engine& e, std::string_view text) {
  ReportLog& log = e.reports;
  if (log.lines.size() >= kReportHistory) {
    log.lines.erase(log.lines.begin(), log.lines.begin() + kReportHistory / 2);
  }
  log.lines.emplace_back(text);
  if (!log.quiet) std::fprintf(stderr, "vesk: %s\n", SjisToTerminal(text).c_str());
}

}  // namespace

void FlushRepeatedReports(Engine& e) {
  ReportLog& log = e.reports;
  const long hidden = log.runLength - kShownRepeats;
  log.runLength = 0;
  log.last.clear();
  if (hidden > 0) Keep(e, "... the report above came " + std::to_string(hidden) + " more times");
}

void Report(Engine& e, std::string_view text) {
  ReportLog& log = e.reports;
  if (log.runLength > 0 && text == log.last) {
    if (++log.runLength <= kShownRepeats) Keep(e, text);
    return;
  }
  FlushRepeatedReports(e);
  log.last = std::string(text);
  log.runLength = 1;
  Keep(e, text);
}

}  // namespace vesk
