/*
 * Checks the engine's random generator. Seeding from the options gives equal values in two
 * engines, whatever state either held before, and every value stays within 0 to 32767. The
 * time-of-day seed counts the day of the month as whole days, and a seed of 1 gives fixed first
 * values.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include "core/engine.h"

namespace vesk {
namespace {

TEST(RandomTest, SameSeedGivesSameSequenceInEachEngine) {
  Engine a;
  Engine b;
  a.options.seedGiven = b.options.seedGiven = true;
  a.options.seed = b.options.seed = 1234;
  SeedRandomAtStartup(a);
  NextRandom(b.random);  // b's earlier state must not matter
  SeedRandomAtStartup(b);
  for (int i = 0; i < 50; ++i) {
    const int value = NextRandom(a.random);
    ASSERT_EQ(value, NextRandom(b.random));
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
  }
}

TEST(RandomTest, TimeOfDaySeedCountsSecondsFromTheMonthStart) {
  EXPECT_EQ(TimeOfDaySeed(1, 0, 0, 0), 86400u);
  EXPECT_EQ(TimeOfDaySeed(31, 23, 59, 59), 31u * 86400 + 23 * 3600 + 59 * 60 + 59);
}

TEST(RandomTest, FollowsTheClassicCLibrarySequence) {
  RandomGenerator random;
  SeedRandom(random, 1);
  EXPECT_EQ(NextRandom(random), 16838);
  EXPECT_EQ(NextRandom(random), 5758);
  EXPECT_EQ(NextRandom(random), 10113);
}

}  // namespace
}  // namespace vesk
