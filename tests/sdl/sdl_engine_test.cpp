// The whole engine in a real window on the virtual X display: the demo game started by `vesk
// play`, W pressed by its input script, the window seen from outside through xdotool and xwd.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "../support/test_paths.h"
#include "x_tools.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

class SdlEngine : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy(vesk::test::DemoDir(), game(), fs::copy_options::recursive);
    setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  fs::path game() const { return dir.path() / "game"; }

  // Starts the demo for `frames` frames with one W press at `pressAt`; the run goes on in the
  // background while the test watches its window.
  std::future<test::RunResult> Start(int frames, int pressAt) {
    std::ofstream(dir.path() / "input.txt") << pressAt << " key W\n";
    const std::string args = "play --frames " + std::to_string(frames) + " --input '" +
                             (dir.path() / "input.txt").string() + "' '" + game().string() + "'";
    return std::async(std::launch::async, [args] { return test::RunVesk(args); });
  }

  // Waits up to ten seconds for the window to take this size.
  bool SizeBecomes(const std::string& window, int width, int height) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int w = 0, h = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (xtest::WindowSize(window, w, h) && w == width && h == height) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the window stayed " << w << "x" << h << ", not " << width << "x" << height;
    return false;
  }

  test::TempDir dir;
};

// The 1280x720 demo on the 1280x1024 display: W fills the desktop with the picture between black
// bars of 152 rows; the mode is kept, so the next start comes up maximised, and W there goes back
// to the window.
TEST_F(SdlEngine, WTogglesTheMaximisedModeAndTheNextStartKeepsIt) {
  auto first = Start(600, 120);
  std::string window = xtest::FindWindow("vesk demo");
  ASSERT_FALSE(window.empty()) << "no demo window";
  EXPECT_TRUE(SizeBecomes(window, 1280, 720));
  ASSERT_TRUE(SizeBecomes(window, 1280, 1024));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a few frames at the new size
  xtest::WindowPicture picture;
  std::string error;
  ASSERT_TRUE(xtest::CaptureWindow(window, picture, error)) << error;
  for (const int y : {0, 151, 872, 1023}) {
    EXPECT_EQ(picture.At(640, y), (xtest::Rgb{0, 0, 0})) << "row " << y << " is not a bar";
  }
  int lit = 0;
  for (int y = 152; y < 872; y += 8) lit += picture.At(640, y) != xtest::Rgb{0, 0, 0};
  EXPECT_GT(lit, 60) << "the game picture is not between the bars";
  const test::RunResult ended = first.get();
  ASSERT_EQ(ended.status, 0) << ended.output;

  auto second = Start(400, 200);
  window = xtest::FindWindow("vesk demo");
  ASSERT_FALSE(window.empty()) << "no demo window on the second start";
  EXPECT_TRUE(SizeBecomes(window, 1280, 1024));
  EXPECT_TRUE(SizeBecomes(window, 1280, 720));
  EXPECT_EQ(second.get().status, 0);
}

}  // namespace
}  // namespace vesk
