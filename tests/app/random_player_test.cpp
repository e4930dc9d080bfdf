/*
 * Tests the seeded random player and the soak watch. PlayerEvents steps a player against a bare
 * 320x240 engine and collects every event it appends to the input script, so the tests can compare
 * whole streams by seed. Other tests check that the player dismisses the quit dialog, that the
 * soak watch reports images that keep growing after warm-up, and that a headless demo run driven
 * by random input dumps the same state twice.
 */
#include "app/random_player.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <set>
#include <sstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "app/soak_watch.h"
#include "core/engine.h"
#include "dialog/dialog.h"
#include "dialog/dialog_state.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

// The events the player hands over during `frames` frames of an engine that runs no game.
std::vector<InputEvent> PlayerEvents(uint32_t seed, int frames) {
  Engine e;
  e.sys.screenWidth = 320;
  e.sys.screenHeight = 240;
  RandomPlayer player(seed);
  std::vector<InputEvent> all;
  for (int f = 0; f < frames; ++f) {
    // Each step sees a presented-frame count one higher than the last, as a frame loop would give
    // it.
    e.platform.presentedFrames = f;
    StepRandomPlayer(player, e);
    InputScript& s = e.platform.inputScript;
    // Only events past the script's read cursor are new. Moving `next` to the end means the next
    // frame copies just its own additions.
    for (; s.next < s.events.size(); ++s.next) all.push_back(s.events[s.next]);
  }
  return all;
}

TEST(RandomPlayer, ASeedGivesOneEventStreamInFrameOrderWithEveryKindOfInput) {
  const auto a = PlayerEvents(7, 10000);
  const auto b = PlayerEvents(7, 10000);
  ASSERT_EQ(a.size(), b.size());
  std::set<InputEvent::Kind> kinds;
  for (size_t i = 0; i < a.size(); ++i) {
    // Both runs use seed 7, so every field of every event must match pairwise.
    EXPECT_TRUE(a[i].frame == b[i].frame && a[i].kind == b[i].kind && a[i].a == b[i].a &&
                a[i].b == b[i].b && a[i].text == b[i].text)
        << i;
    if (i > 0) {
      EXPECT_GE(a[i].frame, a[i - 1].frame) << i;
    }
    if (a[i].kind == InputEvent::Kind::kMove) {
      // Moves may land up to 8 pixels outside the 320x240 screen on each side: x in [-8, 328), y
      // in [-8, 248).
      EXPECT_TRUE(a[i].a >= -8 && a[i].a < 328 && a[i].b >= -8 && a[i].b < 248) << i;
    }
    kinds.insert(a[i].kind);
  }
  // Typed text only comes while a text box is open; everything else in 10000 frames.
  EXPECT_EQ(kinds.size(), 7u);
  // A close event never comes from the player, so the seven kinds counted above exclude it.
  EXPECT_EQ(kinds.count(InputEvent::Kind::kClose), 0u);
  // A different seed is expected to give a stream of a different length, a cheap sign that the
  // seed drives the choices.
  EXPECT_NE(PlayerEvents(8, 10000).size(), a.size());
}

TEST(RandomPlayer, AnswersNoToTheQuitQuestion) {
  Engine e;
  RandomPlayer player(1);
  // With the quit dialog open, one step must close it without setting quitRequested.
  e.dialog.kind = kQuitDialog;
  StepRandomPlayer(player, e);
  EXPECT_EQ(e.dialog.kind, 0);
  EXPECT_EQ(e.sys.quitRequested, 0);
}

TEST(SoakWatch, ImagesThatPileUpAfterWarmUpFailTheRun) {
  Engine e;
  SoakWatch w = StartSoakWatch(20000);
  // Samples every 250 frames from 0 through 20000 inclusive, topping up live images to the wanted
  // count before each sample.
  for (int f = 0; f <= 20000; f += 250) {
    e.platform.presentedFrames = f;
    // Ten images during warm-up, then one more every 250 frames that nobody releases.
    const int want = f <= w.warmUpFrames ? 10 : 10 + (f - 2000) / 250;
    while (LiveImageCount(e.platform) < want) CreateRenderTarget(e.platform, 2, 2, true);
    SampleSoak(w, e);
  }
  EXPECT_EQ(w.warmUpPeak.images, 10);
  // At frame 18250 the loop holds 10 + (18250 - 2000) / 250 = 75 images, the count this message
  // names.
  EXPECT_EQ(w.failure, "live images grew to 75 at frame 18250 (at most 10 during warm-up)");
}

TEST(RandomPlayer, DemoRunIsRepeatableAndLastsItsFrames) {
  test::TempDir dir;
  const auto game = dir.path() / "game";
  std::filesystem::copy(test::DemoDir(), game, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(game / "save");
  // Points the config folder into the temp folder, so whatever the run writes there can be wiped
  // between the two runs.
  setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
  std::string states[2];
  for (std::string& state : states) {
    // Save and config folders are removed before each run, so both runs start from the same disk
    // state.
    std::filesystem::remove_all(game / "save");
    std::filesystem::remove_all(dir.path() / "config");
    const auto run =
        test::RunVesk("play --headless --frames 600 --random-input 3 --dump-state '" +
                      (dir.path() / "state.json").string() + "' '" + game.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("soak: 600 frames;"), std::string::npos) << run.output;
    std::ifstream in(dir.path() / "state.json");
    std::stringstream text;
    text << in.rdbuf();
    state = text.str();
  }
  // The environment variable is removed again so later tests do not write into this test's folder.
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_NE(states[0].find("\"frameCount\": 600,"), std::string::npos);
  EXPECT_EQ(states[0], states[1]);
  // Random input without a --frames limit is expected to end with a failing status.
  EXPECT_NE(test::RunVesk("play --headless --random-input 3 '" + game.string() + "'").status, 0);
}

}  // namespace
}  // namespace vesk
