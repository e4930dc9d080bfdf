// The whole engine in a real window on the virtual X display: the demo game started by `vesk
// play`, W pressed by its input script, the window seen from outside through xdotool and xwd; and
// a window session recorded with --record and replayed headless.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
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

  // Waits up to ten seconds for the window to take this size (a minute under the sanitizers,
  // where a frame of the big window takes several times as long).
  bool SizeBecomes(const std::string& window, int width, int height) {
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::seconds(test::kSanitized ? 60 : 10);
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

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A session in the real window, played from outside, is recorded; replayed headless in a fresh
// copy of the game it ends in the same state with the same last picture, although the window's
// clock and its sound device ran in real time.
TEST_F(SdlEngine, ARecordedWindowSessionReplaysHeadlessToTheSameStateAndPicture) {
  const fs::path session = dir.path() / "session.txt";
  auto outputs = [&](const std::string& name) {
    const fs::path base = dir.path() / name;
    return " --dump-state '" + base.string() + ".json' --screenshot '699:" + base.string() +
           ".png' '" + game().string() + "'";
  };
  const std::string recordArgs =
      "play --frames 700 --record '" + session.string() + "'" + outputs("window");
  auto run = std::async(std::launch::async, [recordArgs] { return test::RunVesk(recordArgs); });
  const std::string window = xtest::FindWindow("vesk demo");
  ASSERT_FALSE(window.empty()) << "no demo window";
  // Start from the title screen, type a name into the name entry, then click on.
  Pause(1500);
  EXPECT_TRUE(xtest::Xdotool("mousemove --window " + window + " 640 250"));
  auto click = [&] {
    EXPECT_TRUE(xtest::Xdotool("mousedown 1"));
    Pause(100);
    EXPECT_TRUE(xtest::Xdotool("mouseup 1"));
  };
  click();
  Pause(2500);
  EXPECT_TRUE(xtest::Xdotool("type --delay 60 vesk"));
  EXPECT_TRUE(xtest::Xdotool("key --delay 100 Return"));
  Pause(800);
  EXPECT_TRUE(xtest::Xdotool("mousemove --window " + window + " 400 600 click 5"));
  click();
  Pause(800);
  click();
  const test::RunResult recorded = run.get();
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const std::string lines = ReadFile(session);
  EXPECT_NE(lines.find(" press left\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find(" clock "), std::string::npos) << lines;

  fs::remove_all(game());
  fs::remove_all(dir.path() / "config");
  fs::copy(vesk::test::DemoDir(), game(), fs::copy_options::recursive);
  const test::RunResult replayed =
      test::RunVesk("play --headless --input '" + session.string() + "'" + outputs("replay"));
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  EXPECT_EQ(ReadFile(dir.path() / "replay.json"), ReadFile(dir.path() / "window.json"));
  EXPECT_TRUE(ReadFile(dir.path() / "replay.png") == ReadFile(dir.path() / "window.png"))
      << "the replay's last picture differs from the window's";
}

}  // namespace
}  // namespace vesk
