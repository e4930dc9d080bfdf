// The random player of `vesk play --random-input SEED`: a deterministic stream of input events
// (pointer moves, both buttons, the wheel, the keys the engine knows, typed text, dropped files),
// weighted so a long run reaches the menus, choices, backlog, saves and settings. It answers no
// to the quit question, so a soak run lasts its whole --frames.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>

#include "platform/input_script.h"

namespace vesk {

struct Engine;

struct RandomPlayer {
  explicit RandomPlayer(uint32_t seed) : rng(seed) {}
  std::mt19937 rng;
  std::deque<InputEvent> pending;  // generated, not yet handed to the input script; frame order
  int64_t nextActionFrame = 1;
  int x = 0, y = 0;  // where the pointer was last moved
};

// Called before each frame: hands the events of the next frame to the platform's input script,
// drops the ones already applied, and closes a quit question as a "no".
void StepRandomPlayer(RandomPlayer& player, Engine& e);

}  // namespace vesk
