// The settings screen in whole-engine runs: a speed button of a small game built by our tools
// changes the text speed and the change is still there in a fresh process; in the demo the
// window's settings button opens the screen, dragging the music slider silences the music from
// that frame on, and the screen matches its golden picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "platform/files.h"
#include "platform/wav_io.h"
#include "scene_game.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace vesk::test {
namespace {

// The screen dark blue, its lit controls green, a red knob.
void AddPictures(SceneGame& g) {
  g.Picture("sys_cfg1", 320, 240, [](int, int) { return 0xFF102040u; });
  g.Picture("sys_cfg2", 320, 240, [](int, int) { return 0xFF40C040u; });
  g.Picture("sys_cfg3", 8, 20, [](int, int) { return 0xFFFF0000u; });
}

// Five text-speed buttons 40 x 20 across the top; keep at the bottom left.
void AddSettingsGame(SceneGame& g) {
  g.ConfigLine("elements.64 = 10, 200, 60, 230");
  g.Source("_SYSTEM", "TEXT_SPD:5,1,40,20,10,10,40,60,10,100,110,10,160,160,10,220,210,10,255\n");
  g.Source("_START", "@CONFIG\n!V1=G58\n@SLEEP 30000\n");
  AddPictures(g);
}

TEST(SettingsScenario, ASpeedButtonChangesTheTextSpeedForGood) {
  SceneGame g(320, 240);
  AddSettingsGame(g);
  g.Build();
  std::ofstream(g.dir() / "input.txt") << "10 move 180 20\n12 click left\n"   // the fourth step
                                       << "20 move 30 215\n22 click left\n";  // keep
  RunResult r = g.Play(40, "--input '" + (g.dir() / "input.txt").string() + "' --dump-vars G58,V1");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("G58=3\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("V1=3\n"), std::string::npos) << r.output;  // the script went on
  EXPECT_NE(g.State().find("\"overlayScreen\":0"), std::string::npos);
  // A fresh process reads the step back from the global save data; the screen opens on it lit.
  const std::string shot = g.ShotOption(5, "again");
  r = g.Play(6, "--dump-vars G58 " + shot);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("G58=3\n"), std::string::npos) << r.output;
  EXPECT_EQ(g.Rgb("again", 170, 20), 0x40C040u);
  EXPECT_EQ(g.Rgb("again", 120, 20), 0x102040u);
}

// Full screen chosen on the screen, then the right button with a cancel button present: the
// window comes back, the slots are restored, and the edited "SOUND_GLOBAL" is stored anyway.
TEST(SettingsScenario, CancelAfterFullScreenSwitchesBack) {
  SceneGame g(320, 240);
  g.ConfigLine("elements.1 = 10, 10, 30, 30");
  g.ConfigLine("elements.65 = 40, 10, 60, 30");
  g.ConfigLine("elements.80 = 70, 10, 90, 30");
  g.Source("_START", "@CONFIG\n@SLEEP 30000\n");
  AddPictures(g);
  g.Build();
  std::ofstream(g.dir() / "input.txt") << "10 move 80 20\n12 click left\n"  // sound in background
                                       << "20 move 20 20\n22 click left\n"  // full screen
                                       << "30 click right\n";
  RunResult r = g.Play(40, "--input '" + (g.dir() / "input.txt").string() + "' --dump-vars G57");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("G57=0\n"), std::string::npos) << r.output;
  const std::string state = g.State();
  EXPECT_NE(state.find("\"screenMode\":0"), std::string::npos) << state;
  EXPECT_NE(state.find("\"overlayScreen\":0"), std::string::npos) << state;
  std::ifstream in(g.dir() / "config" / "vesk" / "registry.ini");
  std::stringstream registry;
  registry << in.rdbuf();
  EXPECT_NE(registry.str().find("SOUND_GLOBAL=1"), std::string::npos) << registry.str();
  EXPECT_NE(registry.str().find("CFG_SCR=0"), std::string::npos) << registry.str();
}

// The demo with its own config folder, run on a copy so its save data stays apart.
class DemoSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = dir_.path() / "game";
    std::filesystem::copy(vesk::test::DemoDir(), game_, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(game_ / "save");  // a first start: the settings' defaults
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  RunResult Run(int frames, const std::string& input, const std::string& extra) {
    std::ofstream(dir_.path() / "input.txt") << input;
    return RunVesk("play --headless --frames " + std::to_string(frames) + " --input '" +
                   (dir_.path() / "input.txt").string() + "' " + extra + " '" + game_.string() +
                   "'");
  }

  TempDir dir_;
  std::filesystem::path game_;
};

// Root mean square of both channels over the game frames [from, to).
double Rms(const PcmData& pcm, int from, int to) {
  constexpr double kSamplesPerFrame = 44100 * 0.016;
  const auto first = size_t(from * kSamplesPerFrame) * 2, last = size_t(to * kSamplesPerFrame) * 2;
  double sum = 0;
  for (size_t i = first; i < last; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
  return std::sqrt(sum / double(last - first));
}

// The sound scene's morning music plays; the window's settings button opens the screen and the
// music slider pulled to its left end silences the music while the screen is still open.
TEST_F(DemoSettings, DraggingTheMusicSliderSilencesTheMusic) {
  const auto wav = dir_.path() / "out.wav";
  const RunResult r = Run(160,
                          "5 drop AUDIO\n"
                          "60 move 1138 683\n61 click left\n"  // the window's settings button
                          "90 move 600 260\n91 press left\n"   // the music slider
                          "95 move 402 260\n100 release left\n",
                          "--audio-out '" + wav.string() + "' --dump-vars G91");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("G91=0\n"), std::string::npos) << r.output;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(wav, bytes));
  PcmData pcm;
  std::string error;
  ASSERT_TRUE(ParseWav(bytes, pcm, error)) << error;
  EXPECT_GT(Rms(pcm, 20, 60), 1000.0) << "the morning music";
  EXPECT_GT(Rms(pcm, 70, 90), 300.0) << "still heard at the slider's middle";
  EXPECT_LT(Rms(pcm, 120, 160), 10.0) << "the music is silent from the drag on";
}

// The title's "設定" opens the demo's screen; the pointer rests on the third skip-mode button.
TEST_F(DemoSettings, TheScreenMatchesItsGoldenPicture) {
  const auto shot = dir_.path() / "settings.png";
  const RunResult r = Run(91,
                          "60 move 640 314\n61 click left\n"
                          "80 move 660 498\n",
                          "--screenshot 90:'" + shot.string() + "' --dump-vars G65");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("G65=0\n"), std::string::npos) << r.output;  // hovered, not clicked
  ExpectFileMatchesGolden(shot, "scenes/demo_settings.png");
}

}  // namespace
}  // namespace vesk::test
