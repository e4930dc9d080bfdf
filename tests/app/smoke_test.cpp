/*
 * Checks that a freshly constructed engine starts in the stopped game mode.
 */
#include <gtest/gtest.h>

#include "app/engine.h"

TEST(EngineTest, StartsStopped) {
  vesk::Engine e;
  EXPECT_EQ(e.game.gameMode, vesk::kModeStopped);
}
