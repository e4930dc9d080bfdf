// The start-up log "起動ログ.txt": one line per start-up step reached, rewritten in full after
// every step so that the file always ends with the last step the engine got to. Shift-JIS
// content; on Linux the file name itself is UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct Engine;

struct StartupLog {
  bool enabled = false;  // "INIT_LOG" (game section) or "VQ_LOG_INIT" (engine section)
  std::vector<std::string> lines;
};

// "起動ログ.txt", the log's file name in the game folder (UTF-8).
inline constexpr const char* kStartupLogFileName =
    "\xE8\xB5\xB7\xE5\x8B\x95\xE3\x83\xAD\xE3\x82\xB0.txt";

// Records one step text and, when logging is on, writes the whole list to the file (CR LF line
// ends). A failed write is reported once per run and start-up goes on.
void LogStartupStep(Engine& e, std::string_view sjisText);

}  // namespace vesk
