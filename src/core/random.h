// The engine's random generator: the classic C library sequence (values 0-32767), held in the
// Engine so that a seeded run repeats exactly and two engines never disturb each other.
#pragma once

#include <cstdint>

namespace vesk {

struct Engine;

struct RandomGenerator {
  uint32_t state = 1;  // an unseeded generator starts as the C library's does
};

void SeedRandom(RandomGenerator& random, uint32_t seed);

// The next value, 0 ... 32767.
int NextRandom(RandomGenerator& random);

// The start-up seed: the time of day in seconds, counted from the start of the month.
uint32_t TimeOfDaySeed(int dayOfMonth, int hour, int minute, int second);

// Seeds the engine's generator at start-up: with the --seed value when one was given, else with
// the local time of day.
void SeedRandomAtStartup(Engine& e);

}  // namespace vesk
