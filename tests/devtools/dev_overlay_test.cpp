// The developer overlay and pause of `vesk play --dev`: F11 holds the scenario and F10 runs one
// record, F9 draws the overlay over the game picture and takes it away again exactly, and none
// of the keys does anything without --dev.
#include "devtools/dev_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_routing.h"
#include "script/interpreter_test_util.h"

namespace vesk::test {
namespace {

// A key held for one frame and let go on the next.
void TapKey(ScriptGame& g, int key) {
  g.e->platform.input.keys[size_t(key)] = 1;
  g.Frame();
  g.e->platform.input.keys[size_t(key)] = 0;
  g.Frame();
}

std::vector<uint8_t> Picture(ScriptGame& g) {
  return GetImage(g.e->platform, kBackBuffer)->bgra;
}

// A scenario that counts V1 up by one record at a time, after a call into SUB.
void StartCounter(ScriptGame& g) {
  g.Add("SUB", {"!V2=7", "@RETURN"});
  g.Add("MAIN", {"@WATCH 0,V2", "@CALL SUB", "!V1=V1+1", "!V1=V1+1", "!V1=V1+1", "!V1=V1+1", "\\"});
  g.Start();
}

TEST(DeveloperOverlay, PauseHoldsTheScriptAndStepRunsOneRecord) {
  ScriptGame g;
  std::string error;
  ASSERT_TRUE(EnableDeveloperOverlay(*g.e, "V1,G58", error)) << error;
  StartCounter(g);
  TapKey(g, kKeyF11);  // read before the scenario's first step
  g.Frames(5);
  EXPECT_EQ(g.V(1), 0) << "paused before the first record";
  EXPECT_EQ(g.V(2), 0);
  TapKey(g, kKeyF10);
  TapKey(g, kKeyF10);
  TapKey(g, kKeyF10);
  EXPECT_EQ(g.V(2), 7) << "three steps: WATCH, CALL, and SUB's first record";
  EXPECT_EQ(g.V(1), 0);
  TapKey(g, kKeyF10);
  TapKey(g, kKeyF10);
  EXPECT_EQ(g.V(1), 1) << "RETURN, then one count";
  const std::vector<std::string> lines = DeveloperOverlayLines(*g.e);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "MAIN:3  paused (F10 step, F11 go on)");
  EXPECT_EQ(lines[1], "stack: MAIN");
  EXPECT_EQ(lines[2], "game mode 1  overlay screen 0");
  EXPECT_EQ(lines[3], "V1=1  G58=0  V2=7") << "--watch first, then the WATCH slots";
  TapKey(g, kKeyF11);
  g.Frames(3);
  EXPECT_EQ(g.V(1), 4) << "F11 again lets it run";
}

TEST(DeveloperOverlay, ShownOverThePictureAndGoneWithoutATrace) {
  ScriptGame g;
  std::string error;
  ASSERT_TRUE(EnableDeveloperOverlay(*g.e, "", error)) << error;
  StartCounter(g);
  g.Frames(3);
  const std::vector<uint8_t> plain = Picture(g);
  TapKey(g, kKeyF9);
  EXPECT_NE(Picture(g), plain);
  TapKey(g, kKeyF9);
  EXPECT_EQ(Picture(g), plain);
}

TEST(DeveloperOverlay, KeysDoNothingWithoutDev) {
  ScriptGame g;
  StartCounter(g);
  g.Frames(3);
  const std::vector<uint8_t> plain = Picture(g);
  TapKey(g, kKeyF11);
  TapKey(g, kKeyF9);
  EXPECT_EQ(g.V(1), 4) << "no pause";
  EXPECT_EQ(Picture(g), plain) << "no overlay";
}

TEST(DeveloperOverlay, WatchListNamesOnlyVariables) {
  Engine e;
  std::string error;
  EXPECT_FALSE(EnableDeveloperOverlay(e, "V1,BANANA", error));
  EXPECT_NE(error.find("BANANA"), std::string::npos) << error;
  EXPECT_EQ(e.devOverlay, nullptr);
  EXPECT_TRUE(EnableDeveloperOverlay(e, "g58,E3,Q5", error));
  EXPECT_EQ(DeveloperOverlayLines(e).back(), "G58=0  E3=0  Q5=random");
}

}  // namespace
}  // namespace vesk::test
