// The demo game played headless through screen-mode switches: W into the maximised mode on a
// 5:4 desktop (the 16:9 picture gets bars above and below), the choice remembered as "CFG_SCR"
// and taken up by the next start, W back to the window; F12 saving the game's own picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

class ScreenModeScenario : public testing::Test {
 protected:
  void SetUp() override {
    game_ = dir_.path() / "game";
    fs::copy(vesk::test::DemoDir(), game_, fs::copy_options::recursive);
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    home_ = getenv("HOME") != nullptr ? getenv("HOME") : "";
    setenv("HOME", (dir_.path() / "home").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", home_.c_str(), 1);
  }

  // Runs the demo on a 1280x1024 desktop with the input lines; `extra` adds options.
  test::RunResult Play(int frames, const std::string& input, const std::string& extra) {
    const fs::path inputFile = dir_.path() / "input.txt";
    std::ofstream(inputFile) << input;
    return test::RunVesk("play --headless --seed 1 --desktop 1280x1024 --frames " +
                         std::to_string(frames) + " --input '" + inputFile.string() + "' " + extra +
                         " '" + game_.string() + "'");
  }

  std::string ReadFile(const fs::path& file) const {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  }

  std::string Registry() const {
    return ReadFile(dir_.path() / "config" / "vesk" / "registry.ini");
  }

  fs::path File(const char* name) const { return dir_.path() / name; }

  test::TempDir dir_;
  fs::path game_;
  std::string home_;
};

// The pixels of `inner` at (0, dy) of `outer`, and black elsewhere.
void ExpectPlacedWithBars(const Image& outer, const Image& inner, int dy) {
  ASSERT_EQ(outer.width, inner.width);
  for (int y = 0; y < outer.height; ++y) {
    const uint8_t* row = &outer.bgra[static_cast<size_t>(y) * outer.width * 4];
    const bool inPicture = y >= dy && y < dy + inner.height;
    if (inPicture) {
      const uint8_t* want = &inner.bgra[static_cast<size_t>(y - dy) * inner.width * 4];
      ASSERT_TRUE(std::equal(row, row + outer.width * 4, want)) << "row " << y;
    } else {
      for (int x = 0; x < outer.width; ++x) {
        ASSERT_EQ(row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2], 0) << x << "," << y;
      }
    }
  }
}

TEST_F(ScreenModeScenario, WMaximisesAndTheNextStartComesBackMaximised) {
  // The pointer stays away from the top edge, where the maximised screen drops its menu bar.
  auto run = Play(12, "1 move 400 400\n", "--screenshot '10:" + File("window.png").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;

  run = Play(12, "1 move 400 400\n5 key W\n",
             "--screenshot '10:" + File("max.png").string() + "' --dump-state '" +
                 File("max.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(ReadFile(File("max.json")).find("\"screenMode\": 2"), std::string::npos);
  EXPECT_NE(Registry().find("CFG_SCR=2"), std::string::npos) << Registry();
  const Image window = test::LoadPicture(File("window.png"));
  const Image maximised = test::LoadPicture(File("max.png"));
  EXPECT_EQ(window.height, 720);
  // 1280 x 720 on 5:4 is heightened to 1024 rows, the picture 152 rows down.
  ASSERT_EQ(maximised.height, 1024);
  ExpectPlacedWithBars(maximised, window, 152);

  run = Play(3, "", "--dump-state '" + File("again.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(ReadFile(File("again.json")).find("\"screenMode\": 2"), std::string::npos);

  run = Play(6, "2 key W\n",
             "--screenshot '5:" + File("back.png").string() + "' --dump-state '" +
                 File("back.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(ReadFile(File("back.json")).find("\"screenMode\": 0"), std::string::npos);
  EXPECT_NE(Registry().find("CFG_SCR=0"), std::string::npos) << Registry();
  EXPECT_EQ(test::LoadPicture(File("back.png")).height, 720);
}

TEST_F(ScreenModeScenario, F12SavesTheGamePictureWithoutBars) {
  const auto run = Play(8, "2 key W\n4 key F12\n", "");
  ASSERT_EQ(run.status, 0) << run.output;
  const fs::path folder = dir_.path() / "home" / "Pictures" / "vesk" / "demo";
  ASSERT_TRUE(fs::is_directory(folder)) << run.output;
  std::vector<fs::path> saved;
  for (const auto& entry : fs::directory_iterator(folder)) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].extension(), ".png");
  EXPECT_NE(run.output.find("picture saved to " + saved[0].string()), std::string::npos)
      << run.output;
  const Image shot = test::LoadPicture(saved[0]);
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
}

}  // namespace
}  // namespace vesk
