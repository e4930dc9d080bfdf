// Helpers for the archive tests: a throw-away game folder and containers written into it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "core/engine.h"

namespace vesk::test {

struct TestEntry {
  std::string name;
  std::vector<uint8_t> data;
  int32_t readFlagBase = -1;
  int8_t type = 0;
};

std::vector<uint8_t> Bytes(std::string_view text);

// A container file's bytes: header and index, then the data in entry order.
std::vector<uint8_t> ContainerBytes(ArchiveFamily family, const std::vector<TestEntry>& entries);

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// An engine on a fresh temporary game folder, reports kept quiet; the folder is removed after.
class TestGame {
 public:
  TestGame();
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  std::filesystem::path Write(const std::string& file, ArchiveFamily family,
                              const std::vector<TestEntry>& entries);
  std::filesystem::path dir() const { return dir_; }
  bool HasReportContaining(std::string_view text) const;

  Engine e;

 private:
  std::filesystem::path dir_;
};

}  // namespace vesk::test
