// The engine core never sees the window library: only the SDL backend folder may include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Layering, OnlyTheSdlBackendIncludesSdl) {
  const fs::path src = fs::path(VESK_SOURCE_DIR) / "src";
  const fs::path sdl = src / "platform" / "sdl";
  const std::regex include(R"(^\s*#\s*include\s*[<"]SDL)");
  int scanned = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& file = entry.path();
    if (file.string().rfind(sdl.string(), 0) == 0) continue;
    std::ifstream in(file);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      EXPECT_FALSE(std::regex_search(line, include)) << file << ":" << lineNo << ": " << line;
    }
    ++scanned;
  }
  EXPECT_GT(scanned, 20);
}

}  // namespace
