// A small engine for effect tests: a 64 x 48 game screen on the fake platform, an "old scene"
// painted before a transition starts and a "new scene" painted each frame before the overlay.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/dispatch_tables.h"
#include "app/test_engine.h"
#include "core/engine.h"
#include "graphics/transitions.h"

namespace vesk::test {

class EffectsFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 64;
  static constexpr int kH = 48;
  static constexpr int kOld = 200;  // grey of the scene before the change
  static constexpr int kNew = 0;    // grey of the scene after it

  void SetUp() override {
    e->sys.screenWidth = kW;
    e->sys.screenHeight = kH;
    ResizeBackBuffer(e->platform, kW, kH);
    FillDispatchTables(*e);
  }

  void Paint(int grey) {
    SetBlendMode(e->platform, BlendMode::kNone, 255);
    FillRect(e->platform, 0, 0, kW, kH, grey, grey, grey);
  }

  // The old scene is on screen, then the script starts `effect`.
  bool Start(int effect) {
    Paint(kOld);
    return StartTransition(*e, effect);
  }

  // One composed frame: the new scene, then the transition overlay.
  void Frame() {
    Paint(kNew);
    DrawTransition(*e);
  }

  int FramesUntilDone(int limit = 1000) {
    int frames = 0;
    while (e->game.effectBusy != 0 && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  int Grey(int x, int y) {
    const Image* back = GetImage(e->platform, kBackBuffer);
    return back->bgra[(size_t(y) * size_t(back->width) + size_t(x)) * 4];
  }

  FakeClock clock;
  std::unique_ptr<Engine> e = MakeTestEngine(clock);
};

}  // namespace vesk::test
