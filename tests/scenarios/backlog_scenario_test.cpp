// Whole-engine backlog runs on a small game built by our tools: three pages go by, then the
// in-window backlog shows them again with their scenes and puts the live scene back pixel for
// pixel, and the full-screen backlog scrolls by wheel and knob and replays a page's voice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/wav_io.h"
#include "scene_game.h"
#include "support/test_audio.h"

namespace vesk::test {
namespace {

// A story (S1 = 1) of three pages and a fourth shown live: page 1 over R1 with the character GIRL,
// spoken by A with the voice V1; pages 2 and 3 over R2 with no character; the live page over R3
// with BOY.
constexpr char kStory[] =
    "!S1=1\n@BG R1,0\n@SPR GIRL,0\n>A\n[cv V1]one\n"
    "@BG R2,0\n>B\ntwo\n"
    "three\n"
    "@BG R3,0\n@SPR BOY,0\n>C\nfour\n";

// Clicks end pages 1-3; the live page is on screen from frame 70 on.
constexpr char kPagesGoBy[] = "20 click left\n40 click left\n60 click left\n";

uint32_t Shade(uint32_t base, int x, int y) {
  return 0xFF000000u | base | uint32_t(x % 256) << 8 | uint32_t(y % 256);
}

void AddGame(SceneGame& g) {
  for (const char* line :
       {"baseFontSize = 16", "messageStyles.0.glyphWidth = 16", "messageStyles.0.lineHeight = 24",
        "messageStyles.0.charsPerLine = 30", "messageStyles.0.linesPerPage = 3",
        "messageStyles.0.windowWidth = 600", "messageStyles.0.windowHeight = 120",
        "messageStyles.0.windowX = 20", "messageStyles.0.windowY = 340",
        "messageStyles.0.textAreaWidth = 560", "messageStyles.0.textAreaHeight = 90",
        "messageStyles.0.textOriginX = 20", "messageStyles.0.textOriginY = 16",
        "textColours.4 = 0xFFFFFF", "textColours.5 = 0xFFFF00", "defaultVolumeLevel.0 = 255",
        "defaultVolumeLevel.2 = 255",
        // The scrolling list: rows of the default 40 pixels, three of them in 140; a bar at 560.
        "backlog.barX = 560", "backlog.barY = 40", "backlog.knobTop = 40",
        "backlog.knobTravel = 200", "backlog.downY = 300", "backlog.textWidth = 480",
        "backlog.textHeight = 140", "backlog.textX = 40", "backlog.textY = 40",
        "backlog.voiceIconX = 8", "backlog.gapLines = 1"}) {
    g.ConfigLine(line);
  }
  g.Source("_SYSTEM", "#RULE_ETC\nBLOG_EXIT:560,400,620,440\n");
  g.Picture("R1", 640, 480, [](int x, int y) { return Shade(0x800000, x, y); });
  g.Picture("R2", 640, 480, [](int x, int y) { return Shade(0x400000, y, x); });
  g.Picture("R3", 640, 480, [](int x, int y) { return Shade(0xC00000, x + y, y); });
  g.Picture("GIRL", 80, 200, [](int, int) { return 0xFFF0A0C0u; });
  g.Picture("BOY", 60, 180, [](int, int) { return 0xFF80C0F0u; });
  const std::pair<const char*, uint32_t> parts[] = {
      {"sys_bl_bar", 0xFF303030u},  {"sys_bl_cur", 0xFFE0E0E0u},   {"sys_bl_up1", 0xFF0000A0u},
      {"sys_bl_up2", 0xFF0000FFu},  {"sys_bl_down1", 0xFF00A000u}, {"sys_bl_down2", 0xFF00FF00u},
      {"sys_bl_vr1", 0xFFA0A000u},  {"sys_bl_vr2", 0xFFFFFF00u},   {"sys_bl_end1", 0xFFA00000u},
      {"sys_bl_end2", 0xFFFF0000u}, {"sys_bl_base", 0xFF101020u}};
  for (const auto& [name, colour] : parts) {
    const bool bar = std::string(name) == "sys_bl_bar", base = std::string(name) == "sys_bl_base";
    g.Picture(name, base ? 640 : 32,
              bar    ? 330
              : base ? 480
                     : 24,
              [c = colour](int, int) { return c; });
  }
  g.Picture("sys_bl_line", 480, 2, [](int, int) { return 0xFF808080u; });
  // `vesk build` packs the sources' voices/ folder into vq_cv.vsk.
  std::filesystem::create_directories(g.dir() / "src" / "voices");
  const std::vector<uint8_t> voice = EncodeOggVorbis(Sine(440, 0.25, 12000));
  std::ofstream(g.dir() / "src" / "voices" / "V1.ogg", std::ios::binary)
      .write(reinterpret_cast<const char*>(voice.data()), std::streamsize(voice.size()));
  g.Source("_START", kStory);
}

class BacklogScenario : public ::testing::Test {
 protected:
  BacklogScenario() : g(640, 480) { AddGame(g); }
  RunResult Run(int frames, const std::string& input, const std::string& extra = "") {
    std::ofstream(g.dir() / "input.txt") << kPagesGoBy << input;
    return g.Play(frames, "--input '" + (g.dir() / "input.txt").string() + "' " + extra);
  }
  SceneGame g;
};

bool Has(const std::string& state, const std::string& text) {
  return state.find(text) != std::string::npos;
}

// Page Up shows the newest stored page, then the older ones with their own background and
// characters; Page Down walks back and closes, and the live scene is as it was, to the pixel.
TEST_F(BacklogScenario, InWindowBacklogShowsEarlierPagesAndRestoresTheSceneExactly) {
  g.Build();
  const std::string back = "100 key PRIOR\n110 key PRIOR\n120 key PRIOR\n130 key PRIOR\n";
  RunResult r = Run(140, back, g.ShotOption(105, "page3") + g.ShotOption(135, "page1"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::string state = g.State();
  EXPECT_TRUE(Has(state, "\"overlayScreen\":3")) << state;
  EXPECT_TRUE(Has(state, "\"R1\"")) << state;
  EXPECT_TRUE(Has(state, "\"GIRL\"")) << state;
  EXPECT_FALSE(Has(state, "\"BOY\"")) << state;
  g.ExpectGolden("page1", "backlog_in_window_page1");
  // The newest stored page is page 3, over R2 without characters.
  EXPECT_EQ(g.Rgb("page3", 300, 100), 0x400000u | (100 % 256) << 8 | (300 % 256));

  const std::string forward = "150 key NEXT\n160 key NEXT\n170 key NEXT\n";
  r = Run(200, back + forward, g.ShotOption(90, "before") + g.ShotOption(190, "after"));
  ASSERT_EQ(r.status, 0) << r.output;
  state = g.State();
  EXPECT_TRUE(Has(state, "\"overlayScreen\":0")) << state;
  EXPECT_TRUE(Has(state, "\"BOY\"")) << state;
  EXPECT_FALSE(Has(state, "\"GIRL\"")) << state;
  ASSERT_FALSE(g.Pixels("before").empty());
  EXPECT_TRUE(g.Pixels("before") == g.Pixels("after")) << "the live scene came back different";
}

// The peak of the left channel over frames [from, to) of the run's mixed output.
int PeakBetweenFrames(const std::filesystem::path& wav, int from, int to) {
  std::vector<uint8_t> bytes;
  PcmData pcm;
  std::string error;
  if (!ReadWholeFile(wav, bytes) || !ParseWav(bytes, pcm, error)) return -1;
  return PeakLeft(pcm.samples, size_t(from) * 7056 / 10, size_t(to) * 7056 / 10);
}

// The wheel opens the list on its newest rows; dragging the knob to the top shows the oldest
// page's speaker line, whose voice icon replays the page's voice.
TEST_F(BacklogScenario, FullScreenBacklogScrollsByWheelAndKnobAndReplaysAVoice) {
  g.ConfigLine("optionDefaults.wheelUpAction = 1");
  g.Build();
  const auto wav = g.dir() / "out.wav";
  // Open; one wheel notch up and back; drag the knob from the bar to above its travel; click
  // the icon of row 1.
  const std::string input =
      "90 move 300 200\n100 wheel 1\n110 wheel 1\n120 wheel -1\n"
      "130 move 570 200\n132 press left\n134 move 570 50\n136 release left\n"
      "150 move 20 90\n160 click left\n";
  RunResult r = Run(200, input,
                    g.ShotOption(105, "newest") + g.ShotOption(115, "older") +
                        g.ShotOption(125, "newest_again") + g.ShotOption(145, "top") +
                        "--audio-out '" + wav.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(Has(g.State(), "\"overlayScreen\":2")) << g.State();
  g.ExpectGolden("newest", "backlog_list_newest");
  g.ExpectGolden("top", "backlog_list_top");
  EXPECT_FALSE(g.Pixels("newest") == g.Pixels("older"));
  EXPECT_TRUE(g.Pixels("newest") == g.Pixels("newest_again"));
  // The knob: at the bottom of its travel (y 40 + 40 + 200) on the newest rows, at its top after
  // the drag; the voice icon of row 1 (y 80) shows only at the top.
  EXPECT_EQ(g.Rgb("newest", 565, 285), 0xE0E0E0u);
  EXPECT_EQ(g.Rgb("top", 565, 85), 0xE0E0E0u);
  EXPECT_NE(g.Rgb("newest", 20, 90), 0xA0A000u);
  EXPECT_EQ(g.Rgb("top", 20, 90), 0xA0A000u);
  EXPECT_GT(PeakBetweenFrames(wav, 2, 14), 3000) << "the page's voice did not play";
  EXPECT_EQ(PeakBetweenFrames(wav, 100, 158), 0) << "no voice before the icon is clicked";
  EXPECT_GT(PeakBetweenFrames(wav, 162, 176), 3000) << "the voice did not play";
}

}  // namespace
}  // namespace vesk::test
