/*
 * The tests add lines to the developer log's channels and check how the sequence channel is
 * trimmed. SaveDeveloperLogs writes _LOG_ERR.TXT and _LOG_SEQ.TXT only for the logs that
 * StartDeveloperLogs switched on, the first flag being the error log and the second the sequence
 * log.
 */
#include "core/developer_log.h"

#include <gtest/gtest.h>

#include "../platform/temp_dir.h"
#include "core/engine.h"
#include "platform/files.h"

namespace vesk {
namespace {

std::string FileText(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) return "MISSING";
  return std::string(bytes.begin(), bytes.end());
}

TEST(DeveloperLogTest, SequenceChannelTrimsButItsLogKeepsEverything) {
  Engine e;
  StartDeveloperLogs(e, false, true);
  for (int i = 0; i < 101; ++i) AddDeveloperLine(e, DeveloperChannel::kSequence, std::to_string(i));
  EXPECT_EQ(e.developerLog.sequenceChannel.size(), 101u);
  // The 102nd line trims the channel to 82 entries by dropping the oldest, so it then starts at
  // "20" (102 - 82 = 20).
  AddDeveloperLine(e, DeveloperChannel::kSequence, "101");
  EXPECT_EQ(e.developerLog.sequenceChannel.size(), 82u);
  EXPECT_EQ(e.developerLog.sequenceChannel.front(), "20");
  EXPECT_EQ(e.developerLog.sequenceLog.size(), 102u);
  EXPECT_TRUE(e.developerLog.errorLog.empty());
}

TEST(DeveloperLogTest, SavesOnlyTheListsThatWereSwitchedOn) {
  test::TempDir dir;
  Engine e;
  e.gameDir = dir.path();
  StartDeveloperLogs(e, true, false);
  AddDeveloperLine(e, DeveloperChannel::kSequence, "_START");
  AddDeveloperLine(e, DeveloperChannel::kError, "bad \x83\x58");
  EXPECT_TRUE(SaveDeveloperLogs(e));
  // Each line is written with its bytes unchanged and followed by CRLF.
  EXPECT_EQ(FileText(dir.path() / "_LOG_ERR.TXT"), "bad \x83\x58\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "_LOG_SEQ.TXT"));

  test::TempDir other;
  Engine quiet;
  quiet.gameDir = other.path();
  StartDeveloperLogs(quiet, true, true);  // switched on, nothing added: written empty
  EXPECT_TRUE(SaveDeveloperLogs(quiet));
  EXPECT_EQ(FileText(other.path() / "_LOG_ERR.TXT"), "");
  EXPECT_EQ(FileText(other.path() / "_LOG_SEQ.TXT"), "");
}

}  // namespace
}  // namespace vesk
