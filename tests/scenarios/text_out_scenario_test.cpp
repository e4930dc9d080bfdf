// A small game played headless with `--text-out`: every page of its story comes out once, as one
// JSON line with the speaker and the text, names substituted and tags removed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "../platform/temp_dir.h"
#include "../support/font_cache.h"
#include "../support/run_vesk.h"
#include "platform/sjis.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

// Builds a 4096-byte zero-filled settings file: strings are copied raw at fixed offsets, and
// 16-bit values are stored low byte first, so style value 600 (index 4, offset 528 + 8 = 536)
// becomes 0x58 at 536 and 0x02 at 537.
void WriteGameSettings(const std::filesystem::path& game) {
  std::vector<uint8_t> b(4096, 0);
  auto text = [&](size_t at, const std::string& s) { std::copy(s.begin(), s.end(), &b[at]); };
  auto i16 = [&](size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  };
  text(0, "text");
  text(128, "scn");
  text(160, "textout");
  // Stored in Shift JIS; the expected JSON shows this name as 太郎 wherever the script wrote $0.
  text(192, Utf8ToSjis("太郎"));  // player name 1 ($0)
  b[516] = 1;                     // gothic face
  b[518] = 16;                    // font size
  const int style0[12] = {28, 34, 20, 4, 600, 160, 20, 300, 560, 140, 20, 20};
  for (int i = 0; i < 12; ++i) i16(528 + 2 * i, style0[i]);
  std::ofstream(game / "_CONFIG.VSK", std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Reads a file as lines without their newlines; a file that cannot be opened yields an empty
// vector, so missing output shows up as a size mismatch.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(TextOutScenario, EachPageIsWrittenOnceWithItsSpeaker) {
  test::TempDir dir;
  const auto src = dir.path() / "src", game = dir.path() / "game";
  std::filesystem::create_directories(src);
  std::filesystem::create_directories(game);
  const auto config = dir.path() / "config";
  std::filesystem::create_directories(config / "vesk");
  // Points XDG_CONFIG_HOME at the temp directory for the build and play runs; config/vesk is
  // created beforehand.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  std::ofstream(src / "_DEF.S", std::ios::binary) << "\xEF\xBB\xBF; definitions\n";
  // Three pages are expected. A `>` line names the speaker of the next page only, since the second
  // page's speaker is empty. $0 becomes the player name, bracketed tags vanish, and a trailing
  // backslash carries the page onto the next line as a newline.
  std::ofstream(src / "_START.S", std::ios::binary) << "\xEF\xBB\xBF"
                                                       ">葵\n"
                                                       "こんにちは、$0さん。\n"
                                                       "今日は[~そら]空が\\\n"
                                                       "[W 32]きれいだね。\n"
                                                       ">$0\n"
                                                       "[cv v01]うん[C f80]。\n";
  WriteGameSettings(game);
  ASSERT_EQ(test::RunVesk("build '" + src.string() + "' -o '" + game.string() + "' --all").status,
            0);
  ASSERT_TRUE(test::CopyCachedFontSet(game));
  std::ofstream input(dir.path() / "clicks.txt");
  // Eleven clicks at frames 5, 8, ..., 35 within 45 frames are more than three pages need, so the
  // test also shows that no page is written twice.
  for (int frame = 5; frame <= 35; frame += 3) input << frame << " click left\n";
  input.close();
  const auto out = dir.path() / "pages.jsonl";
  test::RunResult r =
      test::RunVesk("play --headless --frames 45 --input '" + (dir.path() / "clicks.txt").string() +
                    "' --text-out '" + out.string() + "' '" + game.string() + "'");
  // Unset before the asserts, because a failing ASSERT returns from the test and would leave the
  // variable set.
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> pages = Lines(out);
  ASSERT_EQ(pages.size(), 3u) << r.output;
  const char* expected[] = {
      R"("speaker":"葵","text":"こんにちは、太郎さん。"})",
      R"("speaker":"","text":"今日は空が\nきれいだね。"})",
      R"("speaker":"太郎","text":"うん。"})",
  };
  for (size_t i = 0; i < 3; ++i) {
    // Each line must begin with the frame field; speaker and text close the object, as each
    // expected fragment ends with the brace.
    EXPECT_EQ(pages[i].rfind("{\"frame\":", 0), 0u) << pages[i];
    EXPECT_NE(pages[i].find(expected[i]), std::string::npos) << pages[i];
  }
}

// The target's parent directory does not exist, so the run must exit with status 1 and print a
// message beginning "vesk: ".
TEST(TextOutScenario, AnUnwritableTargetIsAnError) {
  test::TempDir dir;
  test::RunResult r = test::RunVesk("play --headless --frames 1 --text-out '" +
                                    (dir.path() / "no/such/dir.jsonl").string() + "' '" +
                                    vesk::test::DemoDir() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("vesk: "), std::string::npos) << r.output;
}

}  // namespace
}  // namespace vesk
