/*
 * Keeps every step text in memory and, only while logging is on, rewrites the whole file from all
 * lines so far; logWriteFailed limits failure reports to one.
 */
#include "startup/startup_log.h"

#include "core/engine.h"
#include "platform/files.h"

namespace vesk {

void LogStartupStep(Engine& e, std::string_view sjisText) {
  StartupLog& log = e.startup.log;
  // Recorded even while logging is off, so the first write after it is turned on still includes
  // the earlier steps.
  log.lines.emplace_back(sjisText);
  if (!log.enabled) return;
  std::string text;
  for (const std::string& line : log.lines) text += line + "\r\n";
  std::string error;
  if (!WriteFileAtomically(e.gameDir / kStartupLogFileName, text.data(), text.size(), error) &&
      !e.startup.logWriteFailed) {
    e.startup.logWriteFailed = true;
    Report(e, "cannot write the start-up log: " + error);
  }
}

}  // namespace vesk
