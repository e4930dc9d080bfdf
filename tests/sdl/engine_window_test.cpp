// The whole engine in a real window on the virtual X display (1280 x 1024, 5:4): W switches the
// demo (1280 x 720) to the maximised mode, a frameless window covering the screen with the picture
// between black bars; the next start comes up maximised, and W returns to the framed window.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "x_tools.h"

extern char** environ;

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenW = 1280;
constexpr int kScreenH = 1024;
constexpr int kBar = 152;  // (1024 - 720) / 2 rows above and below the picture
constexpr int kStrip = 22;

class EngineWindow : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vesk-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    game_ = dir_ / "game";
    fs::copy(VESK_DEMO_DIR, game_, fs::copy_options::recursive);
    // Our own registry and instance lock, apart from other tests running side by side.
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    Stop();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Start() {
    std::string binary = VESK_BINARY;
    std::string play = "play";
    std::string seed = "--seed";
    std::string one = "1";
    std::string game = game_.string();
    char* argv[] = {binary.data(), play.data(), seed.data(), one.data(), game.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid_, binary.c_str(), nullptr, nullptr, argv, environ), 0);
    window_ = xtest::FindWindow("vesk demo");
    ASSERT_FALSE(window_.empty()) << "the demo's window did not show";
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

  void PressW() {
    ASSERT_TRUE(xtest::Xdotool("windowfocus --sync " + window_));
    ASSERT_TRUE(xtest::Xdotool("key w"));
  }

  // Waits up to ten seconds for the window to take the size.
  bool WaitForSize(int width, int height) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int w = 0;
    int h = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (xtest::WindowSize(window_, w, h) && w == width && h == height) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "window is " << w << "x" << h << ", not " << width << "x" << height;
    return false;
  }

  std::string Registry() const {
    std::stringstream text;
    text << std::ifstream(dir_ / "config" / "vesk" / "registry.ini").rdbuf();
    return text.str();
  }

  fs::path dir_;
  fs::path game_;
  pid_t pid_ = 0;
  std::string window_;
};

bool RowIsBlack(const xtest::WindowPicture& pic, int y) {
  for (int x = 0; x < pic.width; ++x) {
    if (!(pic.At(x, y) == xtest::Rgb{0, 0, 0})) return false;
  }
  return true;
}

// The bars are black and the picture fills exactly the rows between them: its first and last
// rows show something (the demo's picture has no black border rows).
void ExpectPictureBetweenBars(const xtest::WindowPicture& pic) {
  for (int y : {0, kBar - 1, kBar + 720, kScreenH - 1}) EXPECT_TRUE(RowIsBlack(pic, y)) << y;
  for (int y : {kBar, kBar + 719}) EXPECT_FALSE(RowIsBlack(pic, y)) << y;
}

TEST_F(EngineWindow, WTogglesMaximisedAndTheNextStartComesBackInIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(WaitForSize(1280, 720 + kStrip));
  ASSERT_NO_FATAL_FAILURE(PressW());
  ASSERT_TRUE(WaitForSize(kScreenW, kScreenH));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames at the new size
  xtest::WindowPicture pic;
  std::string error;
  ASSERT_TRUE(xtest::CaptureWindow(window_, pic, error)) << error;
  ExpectPictureBetweenBars(pic);
  EXPECT_NE(Registry().find("CFG_SCR=2"), std::string::npos) << Registry();
  Stop();

  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(WaitForSize(kScreenW, kScreenH));
  ASSERT_NO_FATAL_FAILURE(PressW());
  ASSERT_TRUE(WaitForSize(1280, 720 + kStrip));
  EXPECT_NE(Registry().find("CFG_SCR=0"), std::string::npos) << Registry();
}

}  // namespace
}  // namespace vesk
