#include "core/random.h"

#include <ctime>

#include "core/engine.h"

namespace vesk {

void SeedRandom(RandomGenerator& random, uint32_t seed) {
  random.state = seed;
}

int NextRandom(RandomGenerator& random) {
  random.state = random.state * 1103515245u + 12345u;
  return static_cast<int>((random.state >> 16) & 0x7FFF);
}

uint32_t TimeOfDaySeed(int dayOfMonth, int hour, int minute, int second) {
  return static_cast<uint32_t>(dayOfMonth * 86400 + hour * 3600 + minute * 60 + second);
}

void SeedRandomAtStartup(Engine& e) {
  if (e.options.seedGiven) {
    SeedRandom(e.random, e.options.seed);
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  SeedRandom(e.random, TimeOfDaySeed(local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec));
}

}  // namespace vesk
