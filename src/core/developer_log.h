// The developer log: two text channels (script errors, the trail of scripts loaded into the
// scenario slot) mirrored into "_LOG_ERR.TXT" / "_LOG_SEQ.TXT" when the registry switches
// "VQ_LOG_ERR" / "VQ_LOG_SEQ" ask for them. (DBG_MODE and WATCH record their arguments in the
// interpreter's state; nothing of it is shown.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct Engine;

enum class DeveloperChannel { kError, kSequence };

struct DeveloperLog {
  std::vector<std::string> errorChannel;
  std::vector<std::string> sequenceChannel;  // trimmed so it stays near 100 lines
  // The log lists exist only when their registry switch was on at start-up; never trimmed.
  bool errorLogOn = false;
  bool sequenceLogOn = false;
  std::vector<std::string> errorLog;
  std::vector<std::string> sequenceLog;
};

// Creates the log lists the switches ask for (start-up); the script loader writes its trail with
// AddDeveloperLine and the shutdown writes the lists with SaveDeveloperLogs.
void StartDeveloperLogs(Engine& e, bool errorLog, bool sequenceLog);

// Adds a Shift-JIS line to a channel (and to its log list when that exists). The sequence
// channel first drops its 20 oldest lines when it holds more than 100.
void AddDeveloperLine(Engine& e, DeveloperChannel channel, std::string_view text);

// Writes each existing log list to its file in the game folder: Shift-JIS, CR LF line ends. A
// file that cannot be written is reported; false then.
bool SaveDeveloperLogs(Engine& e);

}  // namespace vesk
