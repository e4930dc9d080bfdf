// The F12 picture's file: a folder name from the game key that stays inside the pictures folder,
// new files only (never written through a planted link), the bars of a wider screen left out.
#include "screenmode/screenshot.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "../platform/temp_dir.h"
#include "core/engine.h"
#include "platform/files.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

TEST(Screenshot, FolderNameStaysInsideThePicturesFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"demo", "demo"},
      {"a/b", "a_b"},
      {"..", "game"},
      {".", "game"},
      {"", "game"},
      {"x\\y", "x_y"},
      {"new\nline", "new_line"},
      {"../up", ".._up"},
  };
  for (const auto& [key, folder] : cases) EXPECT_EQ(ScreenshotFolderName(key), folder) << key;
}

std::string Contents(const fs::path& file) {
  std::stringstream s;
  s << std::ifstream(file).rdbuf();
  return s.str();
}

std::string StampIn(int seconds) {
  const std::time_t t = std::time(nullptr) + seconds;
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

TEST(Screenshot, NewFilesOnlyAndNeverThroughALink) {
  test::TempDir dir;
  const fs::path victim = dir.path() / "victim";
  std::ofstream(victim) << "keep";
  const fs::path link = dir.path() / "planted.png";
  fs::create_symlink(victim, link);
  std::string error;
  EXPECT_FALSE(WriteNewFile(link, "xx", 2, error));
  EXPECT_FALSE(WriteNewFile(victim, "xx", 2, error));
  EXPECT_EQ(Contents(victim), "keep");
  EXPECT_TRUE(WriteNewFile(dir.path() / "fresh", "xx", 2, error)) << error;

  // A screenshot whose timestamped name is taken by a link moves on to the next name.
  Engine e;
  e.sys.screenWidth = 4;
  e.sys.screenHeight = 2;
  e.sys.pictureOffsetX = 2;
  ResizeBackBuffer(e.platform, 8, 2);
  const fs::path folder = dir.path() / "shots" / "game";
  fs::create_directories(folder);
  for (int s : {0, 1}) fs::create_symlink(victim, folder / (StampIn(s) + ".png"));
  fs::path written;
  ASSERT_TRUE(SaveScreenshot(e, folder, written, error)) << error;
  EXPECT_EQ(written.filename().string().substr(19), "_2.png");
  EXPECT_EQ(Contents(victim), "keep");
  Platform p;
  const Image* shot = GetImage(p, LoadImageFile(p, written));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width, 4);  // the game's picture, not the wider canvas
}

}  // namespace
}  // namespace vesk
