// Volume arithmetic of both schemes, refusals, voice factors and filters.
#include <gtest/gtest.h>

#include "sound/sound_levels.h"
#include "sound/sound_test_engine.h"

namespace vesk {
namespace {

// Writes the five classic volume slots in order; index 0 is the master level that Scaled
// multiplies by, as the test of Scaled shows.
void SetClassic(Engine& e, std::array<int, 5> levels) {
  for (int i = 0; i < 5; ++i) e.vars.settings[kSlotVolumeLevel + i] = levels[i];
}

TEST(SoundLevels, ClassicSchemeCategoryTable) {
  auto e = test::MakeSoundEngine();
  SetClassic(*e, {200, 10, 20, 30, 40});
  // Categories 0 to 4 read slots 0 to 4 in turn, and categories 5 and 6 reuse the effect and fifth
  // slots (30 and 40).
  const int plain[7] = {200, 10, 20, 30, 40, 30, 40};
  const int fifthSystem[7] = {200, 10, 20, 30, 30, 40, 40};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(CategoryLevel(*e, c), plain[c]) << c;
  // With system sounds on the fifth, categories 4 and 5 trade sources: 4 reads the effect slot's
  // 30, 5 the fifth slot's 40, and 6 stays on the fifth.
  e->settings.systemSoundsOnFifth = 1;
  for (int c = 0; c < 7; ++c) EXPECT_EQ(CategoryLevel(*e, c), fifthSystem[c]) << c;
}

TEST(SoundLevels, KnobSchemeFollowsKnobOf) {
  auto e = test::MakeSoundEngine();
  e->settings.knobMode = 1;
  // knobOf gives each category its knob, so category 0 on knob 9 reads 10 × 9 + 5 = 95 and
  // categories 2 and 3 both read knob 1's 15.
  e->sound.defs.knobOf = {9, 0, 1, 1, 2, 3, 4};
  for (int k = 0; k < 10; ++k) e->vars.settings[kSlotKnobLevel + k] = 10 * k + 5;
  const int expected[7] = {95, 5, 15, 15, 25, 35, 45};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(CategoryLevel(*e, c), expected[c]) << c;
  e->vars.settings[kSlotKnobMuteBits] = 1 << 1;  // knob 1: voice and effect
  EXPECT_TRUE(CategoryRefused(*e, kCategoryVoice));
  EXPECT_TRUE(CategoryRefused(*e, kCategoryEffect));
  EXPECT_FALSE(CategoryRefused(*e, kCategoryMusic));
  e->vars.settings[kSlotKnobMuteBits] = 1 << 9;  // the master knob refuses everything
  EXPECT_TRUE(CategoryRefused(*e, kCategoryMusic));
}

TEST(SoundLevels, ScaledByMasterAndSilencedWhenInactiveOrPanicking) {
  auto e = test::MakeSoundEngine();
  SetClassic(*e, {128, 255, 255, 255, 255});
  // With the master at 128, 255 becomes 127 and 100 becomes 50, which fits level × master / 256
  // rounded down.
  EXPECT_EQ(Scaled(*e, 255), 127);
  EXPECT_EQ(Scaled(*e, 100), 50);
  // Either a cleared soundEnabled or the panic overlay forces zero, whatever the levels are.
  e->sound.soundEnabled = 0;
  EXPECT_EQ(Scaled(*e, 255), 0);
  e->sound.soundEnabled = 1;
  e->game.overlayScreen = kOverlayPanic;
  EXPECT_EQ(Scaled(*e, 255), 0);
}

TEST(SoundLevels, ClassicMuteFlags) {
  // One flag can refuse more than one category: the voice flag covers background voices and the
  // fifth flag covers system effects.
  const struct {
    int slot;
    int category;
  } cases[] = {{kSlotMuteMusic, kCategoryMusic},
               {kSlotMuteVoice, kCategoryVoice},
               {kSlotMuteVoice, kCategoryBackgroundVoice},
               {kSlotMuteEffect, kCategoryEffect},
               {kSlotMuteFifth, kCategorySystemEffect}};
  for (const auto& c : cases) {
    auto e = test::MakeSoundEngine();
    EXPECT_FALSE(CategoryRefused(*e, c.category));
    e->vars.settings[c.slot] = 1;
    EXPECT_TRUE(CategoryRefused(*e, c.category)) << c.category;
    EXPECT_FALSE(CategoryRefused(*e, kCategoryLoopEffect));  // loops have no flag of their own
    e->vars.settings[c.slot] = 0;
    // The all-mute flag refuses each of these categories by itself, with the category's own flag
    // cleared.
    e->vars.settings[kSlotMuteAll] = 1;
    EXPECT_TRUE(CategoryRefused(*e, c.category));
  }
}

// Prefix entries are tried in order and stop at the first empty one, matching anywhere in the name
// without regard to case; a match scales its character level by its factor, so AK gives 200 × 128
// / 256 = 100, and YU's 0 counts as 256, so its 100 passes unchanged.
TEST(SoundLevels, VoiceFactorsFromPrefixesThenFilters) {
  auto e = test::MakeSoundEngine();
  e->settings.voicePrefix[0] = "AK";
  e->settings.voicePrefixFactor[0] = 128;
  e->settings.voicePrefix[1] = "YU";
  e->settings.voicePrefixFactor[1] = 0;  // read as 256
  e->settings.voicePrefix[3] = "ZZ";     // after the empty entry: never reached
  e->vars.settings[kSlotCharacterVoiceLevel + 0] = 200;
  e->vars.settings[kSlotCharacterVoiceLevel + 1] = 100;
  e->vars.settings[kSlotCharacterVoiceLevel + 5] = 50;
  e->vars.settings[kSlotCharacterVoiceLevel + 7] = 70;
  // Names that match no prefix fall to the filters, which here yield the character levels 50 and
  // 70 with no factor applied; a name nothing matches keeps the full 256.
  e->sound.defs.filters[5].pattern = "MIO";
  e->sound.defs.filters[6].pattern = "RIN";
  e->sound.defs.filters[6].screenX = -1;
  e->sound.defs.filters[6].screenY = 7;
  const struct {
    const char* name;
    int factor;
  } cases[] = {{"ak0001", 100}, {"x_ak_1", 100}, {"YU0002", 100}, {"zz01", 256},
               {"mio_010", 50}, {"RIN3", 70},    {"other", 256}};
  for (const auto& c : cases) EXPECT_EQ(VoiceVolumeFactor(*e, c.name), c.factor) << c.name;
}

// A filter's bit in the filter mute bits filters out names that match its pattern;
// filterPrefixMatch 1 needs the pattern at the start, 0 accepts it anywhere, the comparison keeps
// case, and an empty name is never filtered out.
TEST(SoundLevels, FiltersMatchAtTheStartOrAnywhereAndKeepTheNamesCase) {
  auto e = test::MakeSoundEngine();
  e->sound.defs.filters[3].pattern = "MIO";
  e->vars.settings[kSlotFilterMuteBits] = 1 << 3;
  const struct {
    int prefixMatch;
    const char* name;
    bool out;
  } cases[] = {{1, "MIO001", true},
               {1, "XMIO001", false},
               {0, "XMIO001", true},
               {0, "mio001", false},
               {1, "", false}};
  for (const auto& c : cases) {
    e->sound.defs.filterPrefixMatch = c.prefixMatch;
    EXPECT_EQ(IsFilteredOut(*e, c.name), c.out) << c.name << " " << c.prefixMatch;
  }
  // With no mute bits set, even a matching name passes.
  e->vars.settings[kSlotFilterMuteBits] = 0;
  EXPECT_FALSE(IsFilteredOut(*e, "MIO001"));
}

}  // namespace
}  // namespace vesk
