#include "core/developer_log.h"

#include "core/engine.h"
#include "platform/files.h"

namespace vesk {
namespace {

constexpr size_t kSequenceTrimAbove = 100;
constexpr size_t kSequenceTrimCount = 20;

bool WriteLogList(Engine& e, const char* fileName, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  std::string error;
  if (WriteFileAtomically(e.gameDir / fileName, text.data(), text.size(), error)) return true;
  Report(e, std::string("cannot write ") + fileName + ": " + error);
  return false;
}

}  // namespace

void StartDeveloperLogs(Engine& e, bool errorLog, bool sequenceLog) {
  DeveloperLog& log = e.developerLog;
  log.errorLogOn = errorLog;
  log.sequenceLogOn = sequenceLog;
  log.errorLog.clear();
  log.sequenceLog.clear();
}

void AddDeveloperLine(Engine& e, DeveloperChannel channel, std::string_view text) {
  DeveloperLog& log = e.developerLog;
  if (channel == DeveloperChannel::kSequence) {
    auto& lines = log.sequenceChannel;
    if (lines.size() > kSequenceTrimAbove) {
      lines.erase(lines.begin(), lines.begin() + kSequenceTrimCount);
    }
    lines.emplace_back(text);
    if (log.sequenceLogOn) log.sequenceLog.emplace_back(text);
    return;
  }
  log.errorChannel.emplace_back(text);
  if (log.errorLogOn) log.errorLog.emplace_back(text);
}

bool SaveDeveloperLogs(Engine& e) {
  const DeveloperLog& log = e.developerLog;
  bool ok = true;
  if (log.errorLogOn) ok = WriteLogList(e, "_LOG_ERR.TXT", log.errorLog) && ok;
  if (log.sequenceLogOn) ok = WriteLogList(e, "_LOG_SEQ.TXT", log.sequenceLog) && ok;
  return ok;
}

}  // namespace vesk
