/*
 * Builds archive containers and temporary game folders for the archive tests. ContainerBytes turns
 * each test entry into an index spec, has BuildArchiveIndex write the header and index, then
 * appends the entries' data in the same order. TestGame creates a unique temp folder, points the
 * engine and its temp directory there, and removes the folder when destroyed.
 */
#include "archive_test_util.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace vesk::test {
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::vector<uint8_t> ContainerBytes(ArchiveFamily family, const std::vector<TestEntry>& entries) {
  std::vector<ArchiveEntrySpec> entryPlans;
  for (const TestEntry& t : entries) {
    // The size comes from the entry's own data, so the index agrees with the bytes appended below.
    entryPlans.push_back({t.name, t.data.size(), t.readFlagBase, t.type});
  }
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(BuildArchiveIndex(family, entryPlans, out, error)) << error;
  // Data must follow in the same order as entryPlans, since the index was built from that order.
  for (const TestEntry& t : entries) out.insert(out.end(), t.data.begin(), t.data.end());
  return out;
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TestGame::TestGame() {
  std::string pattern = (fs::temp_directory_path() / "vesk-archive-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in the buffer with a unique suffix and creates that
  // directory.
  dir_ = mkdtemp(pattern.data());
  e.gameDir = dir_;
  e.reports.quiet = true;
  e.assets.tempDir = dir_ / "tmp";
  fs::create_directories(e.assets.tempDir);
}

TestGame::~TestGame() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(dir_, ec);
}

fs::path TestGame::Write(const std::string& file, ArchiveFamily family,
                         const std::vector<TestEntry>& entries) {
  fs::path path = dir_ / file;
  WriteBytes(path, ContainerBytes(family, entries));
  return path;
}

bool TestGame::HasReportContaining(std::string_view text) const {
  for (const std::string& line : e.reports.lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace vesk::test
