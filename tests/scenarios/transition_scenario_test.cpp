// Whole-engine transition runs: one family at a time from picture A to picture B, timed in frames
// from the screenshots, compared with a golden picture half-way, and instant while skipping.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "scene_game.h"

namespace vesk::test {
namespace {

constexpr int kW = 160, kH = 120;

void AddPictures(SceneGame& g) {
  g.Picture("A", kW, kH, [](int x, int y) { return 0xFFC80000u | uint32_t(x) << 8 | uint32_t(y); });
  g.Picture("B", kW, kH,
            [](int x, int y) { return 0xFF000000u | uint32_t(y * 2) << 8 | uint32_t(255 - x); });
  g.Picture("R", kW, kH,
            [](int x, int y) { return 0xFF000000u | uint32_t((x + y) * 255 / 278) * 0x010101u; });
}

std::string TransitionScript(int effect) {
  return "@MASK R\n@BG A,4\n@BG B," + std::to_string(effect) + "\n!V1=1\n@SLEEP 30000\n";
}

struct Family {
  const char* name;
  int effect;
  int frames;  // from the last frame that shows only A to the first that shows only B
  int dumped;  // the effect number the state dump shows while it runs
};

// Effect 2 takes 16 frames (255 in steps of 16); the rule wipes the same; generated rules step by
// 8 (32 frames); blinds have covered the last 32-pixel column at W / 32 + 31; the iris opens 20
// pixels a frame past 3W/5; a time of 200 ms is effect 129, 200 units counted down by 17 (12
// frames).
TEST(TransitionScenario, EachFamilyTakesItsFramesAndMatchesItsGoldenHalfWay) {
  const Family families[] = {
      {"crossfade", 2, 16, 2},
      {"rule_soft", 5, 16, 5},
      {"rule_hard", 8, 16, 8},
      {"generated_bands", 15, 32, 15},
      {"generated_sweep", 23, 32, 23},
      {"blinds", 11, 36, 11},
      {"iris", 17, 5, 17},
      {"timed", 200, 12, 127},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    SceneGame g(kW, kH);
    AddPictures(g);
    g.Source("_START", TransitionScript(f.effect));
    g.Build();
    const int frames = f.frames + 6;
    std::string shots;
    for (int i = 0; i < frames; ++i) shots += g.ShotOption(i, "f" + std::to_string(i));
    RunResult r = g.Play(frames, shots);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(g.State().find("\"transition\":{\"effect\":0,"), std::string::npos);
    const std::vector<uint8_t> onlyA = g.Pixels("f0"),
                               onlyB = g.Pixels("f" + std::to_string(frames - 1));
    ASSERT_FALSE(onlyA.empty());
    ASSERT_NE(onlyA, onlyB);
    int lastA = -1, firstB = -1;
    for (int i = 0; i < frames; ++i) {
      const std::vector<uint8_t> px = g.Pixels("f" + std::to_string(i));
      if (px == onlyA) lastA = i;
      if (px == onlyB && firstB < 0) firstB = i;
    }
    EXPECT_EQ(firstB - lastA, f.frames);
    const int half = lastA + f.frames / 2;
    g.ExpectGolden("f" + std::to_string(half), f.name);
    // The same run stopped half-way leaves the transition in the state dump.
    r = g.Play(half + 1);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(g.State().find("\"transition\":{\"effect\":" + std::to_string(f.dumped) + ","),
              std::string::npos)
        << g.State();
  }
}

// While skipping (Ctrl held) a transition is instant: every frame shows A or B, never a mix,
// and the script goes on while the same change without skipping is still fading.
TEST(TransitionScenario, SkippingMakesTransitionsInstant) {
  SceneGame g(kW, kH);
  AddPictures(g);
  g.Source("_START", TransitionScript(2));
  g.Build();
  auto shots = [&](const std::string& run) {
    std::string options;
    for (int i = 0; i < 6; ++i) options += g.ShotOption(i, run + std::to_string(i));
    return options;
  };
  RunResult normal = g.Play(6, "--dump-vars V1 " + shots("normal"));
  ASSERT_EQ(normal.status, 0) << normal.output;
  EXPECT_NE(normal.output.find("V1=0\n"), std::string::npos) << normal.output;
  EXPECT_NE(g.Pixels("normal5"), g.Pixels("normal0")) << "B is fading in";

  const auto input = std::filesystem::path(g.Shot("input")).replace_extension(".txt");
  std::ofstream(input) << "0 keydown LCONTROL\n";
  RunResult skipped = g.Play(6, "--input '" + input.string() + "' --dump-vars V1 " + shots("skip"));
  ASSERT_EQ(skipped.status, 0) << skipped.output;
  EXPECT_NE(skipped.output.find("V1=1\n"), std::string::npos) << skipped.output;
  // The first frame may come before the script's first picture.
  const std::vector<uint8_t> first = g.Pixels("skip0"), onlyA = g.Pixels("normal0"),
                             onlyB = g.Pixels("skip5");
  EXPECT_NE(onlyA, onlyB);
  for (int i = 1; i < 6; ++i) {
    const std::vector<uint8_t> px = g.Pixels("skip" + std::to_string(i));
    EXPECT_TRUE(px == first || px == onlyA || px == onlyB) << "frame " << i << " is a mix";
  }
  EXPECT_NE(g.State().find("\"transition\":{\"effect\":0,"), std::string::npos);
}

}  // namespace
}  // namespace vesk::test
