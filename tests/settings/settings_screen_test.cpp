// The settings screen driven by pointer clicks in a running engine: every kind of control
// changes its slot, sliders follow the pointer and their step buttons, the right button and the
// keep and cancel buttons close it as they should, and the lit buttons follow the slots.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "settings/settings_slots.h"
#include "settings_game.h"
#include "sound/sound_state.h"

namespace vesk::test {
namespace {

struct SliderCase {
  int value, part, x, left, right, knob, expected;
};

TEST(SliderValue, FollowsThePointerAndStepsWithinTheRange) {
  const SliderCase cases[] = {
      {100, kPartBody, 103, 100, 356, 8, 0},    // left of the knob's half width
      {100, kPartBody, 104, 100, 356, 8, 0},    // first pixel of the travel
      {100, kPartBody, 105, 100, 356, 8, 1},    // 1 * 255 / 248
      {100, kPartBody, 228, 100, 356, 8, 127},  // 124 * 255 / 248 = 127
      {100, kPartBody, 351, 100, 356, 8, 253},  // 247 * 255 / 248
      {100, kPartBody, 352, 100, 356, 8, 255},  // from the right end less half the knob
      {100, kPartBody, 228, 100, 356, 0, 127},  // bar style: 128 * 255 / 256
      {100, kPartPlus, 0, 100, 356, 8, 116},   {250, kPartPlus, 0, 100, 356, 8, 255},
      {10, kPartMinus, 0, 100, 356, 8, 0},     {16, kPartMinus, 0, 100, 356, 8, 0},
      {0, kPartBody, 104, 100, 109, 9, 255},  // an odd knob as wide as the slider: no travel
  };
  for (const SliderCase& c : cases) {
    EXPECT_EQ(SliderValue(c.value, c.part, c.x, c.left, c.right, c.knob), c.expected)
        << "x " << c.x << " part " << c.part << " knob " << c.knob;
  }
}

// Control n at grid cell i: 20 controls a row, 30 pixels apart, from (10, 10).
void LayOut(SettingsGame& g, const std::vector<int>& controls) {
  for (size_t i = 0; i < controls.size(); ++i) {
    g.Control(controls[i], 10 + int(i % 20) * 30, 10 + int(i / 20) * 30);
  }
}

struct ControlCase {
  int control, slot, expected;
};

// Each click lands on one control; the slots are read after the keep button closed the screen.
TEST(SettingsScreen, EveryKindOfControlSetsItsSlot) {
  const ControlCase cases[] = {
      {4, 61, 1},  {6, 62, 1},   {8, 63, 1},   {10, 64, 1},    {13, 65, 2},   {17, 66, 3},
      {19, 95, 1}, {22, 98, 1},  {31, 68, 1},  {33, 70, 2},    {51, 86, 3},   {54, 87, 2},
      {72, 59, 1}, {74, 54, 1},  {76, 55, 1},  {78, 56, 1},    {80, 57, 1},   {92, 58, 2},
      {98, 69, 3}, {229, 60, 1}, {230, 53, 1}, {232, 82, 1},   {235, 52, 2},  {237, 67, 0},
      {83, 49, 1}, {169, 45, 4}, {254, 81, 4}, {283, 74, 116}, {291, 72, 84},
  };
  SettingsGame g;
  std::vector<int> controls;
  for (const ControlCase& c : cases) controls.push_back(c.control);
  controls.push_back(64);
  controls.push_back(166);
  controls.push_back(167);  // the odd partner of 166: 166 then means "heard"
  controls.push_back(255);  // the odd partner of 254: 254 then means "muted"
  LayOut(g, controls);
  g.G(67) = 100;
  g.G(45) = 2;  // filter 1 muted
  g.G(74) = 100;
  g.G(72) = 100;
  g.e->settings.scriptChoiceVariable = {5, 6, 0, 0};
  g.OpenOverStory();
  g.e->vars.v[0] = 9;
  ASSERT_TRUE(g.Open());
  g.ClickControl(166);  // filter 1 heard again
  for (const ControlCase& c : cases) g.ClickControl(c.control);
  g.ClickControl(64);
  EXPECT_FALSE(g.Open());
  for (const ControlCase& c : cases) {
    EXPECT_EQ(g.G(c.slot), c.expected) << "control " << c.control << ", G" << c.slot;
  }
  EXPECT_EQ(g.Registry("SOUND_GLOBAL"), 1);
  EXPECT_EQ(g.Registry("MOVIE_TYPE"), 2);
  // The choices shown go to their script variables; V0 stands behind no shown choice.
  EXPECT_EQ(g.V(5), 3);
  EXPECT_EQ(g.V(6), 2);
  EXPECT_EQ(g.V(0), 9);
}

// Control 23 from 100 to 356 with its minus button 30 pixels left of it and the plus button
// right of it: steps of 16 that stop at 0 and 255.
TEST(SettingsScreen, StepButtonsMoveBySixteenWithinTheRange) {
  SettingsGame g;
  g.Control(23, 100, 100, 256, 20);
  g.e->settings.stepMinusOffset = {-30, 0};
  g.e->settings.stepPlusOffset = {266, 0};
  g.e->settings.stepButtonWidth = 20;
  g.e->settings.stepButtonHeight = 20;
  g.G(kSlotVolumeLevel) = 250;
  g.OpenOverStory();
  g.Click(376, 110);
  EXPECT_EQ(g.G(kSlotVolumeLevel), 255);
  const std::pair<int, int> minus[] = {{239, 1}, {15, 14}, {0, 1}};
  for (const auto& [expected, clicks] : minus) {
    for (int i = 0; i < clicks; ++i) g.Click(80, 110);
    EXPECT_EQ(g.G(kSlotVolumeLevel), expected);
  }
  g.Click(376, 110);
  EXPECT_EQ(g.G(kSlotVolumeLevel), 16);
}

// Pressing on the slider and moving with the button held drags the knob; after the release the
// pointer moves freely.
TEST(SettingsScreen, DraggingASliderFollowsThePointerUntilTheRelease) {
  SettingsGame g;
  g.Control(29, 100, 100, 256, 20);
  g.G(67) = 10;
  g.OpenOverStory();
  g.MoveTo(104, 110);
  g.e->platform.input.buttons = 1;
  g.Frame();
  EXPECT_EQ(g.G(67), 0);
  g.MoveTo(228, 110);
  EXPECT_EQ(g.G(67), 127);
  g.MoveTo(400, 110);  // off the slider: it keeps its value
  g.MoveTo(352, 110);
  EXPECT_EQ(g.G(67), 255);
  g.e->platform.input.buttons = 0;
  g.Frame();
  g.MoveTo(228, 110);
  EXPECT_EQ(g.G(67), 255);
  g.MoveTo(600, 400);
  // The knob is drawn at 100 + 255 * 248 / 256 = 347.
  EXPECT_EQ(g.Pixel(347, 110), kKnobColour);
  EXPECT_EQ(g.Pixel(346, 110), kNormalColour);
}

// The cancel button puts back every slot, and still stores the sound-in-background value shown
// when the screen closed.
TEST(SettingsScreen, CancelRestoresEverySlot) {
  SettingsGame g;
  LayOut(g, {4, 13, 17, 23, 65, 80, 92, 237});
  for (int n = 0; n < 100; ++n) g.G(n) = n % 3;
  g.OpenOverStory();
  const std::array<int32_t, 100> before = g.e->vars.settings;
  for (int n : {4, 13, 17, 23, 80, 92, 237}) g.ClickControl(n);
  EXPECT_NE(g.e->vars.settings, before);
  EXPECT_EQ(g.G(57), 1);
  g.ClickControl(65);
  EXPECT_FALSE(g.Open());
  EXPECT_EQ(g.e->vars.settings, before);
  EXPECT_EQ(g.Registry("SOUND_GLOBAL"), 1);
}

// Without a cancel button the right button keeps the changes; with one it cancels them; on the
// voice page it only goes back to the main page.
TEST(SettingsScreen, TheRightButtonCancelsOnlyWhereACancelButtonExists) {
  for (bool cancelButton : {false, true}) {
    SettingsGame g;
    LayOut(g, {4, 89});
    if (cancelButton) g.Control(65, 600, 400);
    g.OpenOverStory();
    g.ClickControl(4);
    g.ClickControl(89);
    EXPECT_EQ(g.e->settingsScreen.voicePage, 1);
    g.Click(300, 300, 2);
    EXPECT_TRUE(g.Open());
    EXPECT_EQ(g.e->settingsScreen.voicePage, 0);
    g.Click(300, 300, 2);
    EXPECT_FALSE(g.Open());
    EXPECT_EQ(g.G(61), cancelButton ? 0 : 1) << "cancel button " << cancelButton;
  }
}

// With a page switch the character slider lives on the voice page only.
TEST(SettingsScreen, CharacterSlidersLiveOnTheVoicePageBehindThePageSwitch) {
  SettingsGame g;
  g.Control(89, 10, 10);
  g.Control(100, 100, 100, 256, 20);
  g.Control(29, 100, 200, 256, 20);
  g.G(10) = 50;
  g.OpenOverStory();
  g.Click(228, 110);
  EXPECT_EQ(g.G(10), 50);
  EXPECT_EQ(g.e->settingsScreen.hover, 0);
  g.ClickControl(89);
  g.Click(228, 210);  // the opacity slider is not on the voice page
  EXPECT_EQ(g.e->settingsScreen.hover, 0);
  g.Click(228, 110);
  EXPECT_EQ(g.G(10), 127);
  g.ClickControl(89);
  EXPECT_EQ(g.e->settingsScreen.voicePage, 0);
}

// A single filter button and the game toggles are lit for the clear bit, or with
// "FILTER_REVERSE" for the set bit; a click toggles the bit either way.
TEST(SettingsScreen, FilterReverseInvertsTheLitButtons) {
  for (int reverse : {0, 1}) {
    SettingsGame g;
    g.e->systemDefinition.filterReverse = reverse;
    g.Control(164, 100, 100);
    g.Control(32, 200, 100);
    g.OpenOverStory();
    g.MoveTo(5, 5);
    const uint32_t clearLook = reverse ? kNormalColour : kOnColour;
    const uint32_t setLook = reverse ? kOnColour : kNormalColour;
    EXPECT_EQ(g.Pixel(110, 110), clearLook) << "reverse " << reverse;
    EXPECT_EQ(g.Pixel(210, 110), clearLook) << "reverse " << reverse;
    g.ClickControl(164);
    g.ClickControl(32);
    g.MoveTo(5, 5);
    EXPECT_EQ(g.G(kSlotFilterMuteBits), 1);
    EXPECT_EQ(g.G(70), 1);
    EXPECT_EQ(g.Pixel(110, 110), setLook) << "reverse " << reverse;
    EXPECT_EQ(g.Pixel(210, 110), setLook) << "reverse " << reverse;
  }
}

// In the knob scheme knob 0 has its slider, a mute and a heard button, and plus and minus
// buttons; the mute pair lights the button of the current state.
TEST(SettingsScreen, KnobControlsSetTheKnobSlots) {
  SettingsGame g;
  g.e->settings.knobMode = 1;
  g.Control(240, 100, 100, 256, 20);
  LayOut(g, {250, 251, 280, 290, 23});
  g.G(kSlotKnobLevel) = 100;
  g.G(kSlotVolumeLevel) = 0;
  g.OpenOverStory();
  g.MoveTo(600, 400);
  EXPECT_EQ(g.Pixel(20, 20), kNormalColour);  // heard: the mute button is dark
  EXPECT_EQ(g.Pixel(50, 20), kOnColour);
  EXPECT_EQ(g.Pixel(100 + 100 * 248 / 256, 110), kKnobColour);
  EXPECT_EQ(g.Pixel(130, 20), kNormalColour);  // the classic slider is not drawn
  g.ClickControl(250);
  EXPECT_EQ(g.G(kSlotKnobMuteBits), 1);
  g.ClickControl(250);  // the pair: the mute button only mutes
  EXPECT_EQ(g.G(kSlotKnobMuteBits), 1);
  g.MoveTo(600, 400);
  EXPECT_EQ(g.Pixel(20, 20), kOnColour);
  EXPECT_EQ(g.Pixel(50, 20), kNormalColour);
  g.ClickControl(251);
  EXPECT_EQ(g.G(kSlotKnobMuteBits), 0);
  g.ClickControl(280);
  EXPECT_EQ(g.G(kSlotKnobLevel), 116);
  g.ClickControl(290);
  g.ClickControl(290);
  EXPECT_EQ(g.G(kSlotKnobLevel), 84);
  g.Click(104, 110);
  EXPECT_EQ(g.G(kSlotKnobLevel), 0);
}

// The classic mutes are lit when their slot equals the shown value of the settings.
TEST(SettingsScreen, MutesAreLitAtTheirShownValue) {
  SettingsGame g;
  g.e->settings.muteShownValue = 1;
  LayOut(g, {19, 20});
  g.G(kSlotMuteMusic) = 1;
  g.OpenOverStory();
  g.MoveTo(600, 400);
  EXPECT_EQ(g.Pixel(20, 20), kOnColour);
  EXPECT_EQ(g.Pixel(50, 20), kNormalColour);
}

TEST(SettingsScreen, ResetPutsTheDefaultsBack) {
  SettingsGame g;
  LayOut(g, {66, 64});
  OptionDefaults& d = g.e->settings.optionDefaults;
  d.textSpeed = 200;
  d.windowOpacity = 90;
  d.rightClickAction = 2;
  g.e->settings.defaultVolumeLevel = {255, 240, 230, 220, 210};
  g.e->settings.defaultCharacterVoiceLevel[3] = 77;
  for (int n = 0; n < 100; ++n) g.G(n) = 1;
  g.OpenOverStory();
  g.ClickControl(66);
  g.ClickControl(64);
  EXPECT_EQ(g.G(58), 200);
  EXPECT_EQ(g.G(67), 90);
  EXPECT_EQ(g.G(66), 2);
  EXPECT_EQ(g.G(91), 240);
  EXPECT_EQ(g.G(13), 77);
  for (int slot : {45, 52, 53, 61, 62, 64, 68, 70, 86, 89, 95, 98}) EXPECT_EQ(g.G(slot), 0) << slot;
  EXPECT_EQ(g.G(71), 1);  // knob levels belong to the knob scheme only
}

// CONFIG holds the script while the screen is open; the keep button lets it go on. A movie
// keeps the screen shut.
TEST(SettingsScreen, ConfigHoldsTheScriptUntilTheScreenCloses) {
  SettingsGame g;
  g.Control(64, 10, 10);
  g.Add("MAIN", {"@CONFIG", "!V1=1", "\\"});
  g.Start();
  g.Frames(5);
  EXPECT_TRUE(g.Open());
  EXPECT_EQ(g.V(1), 0);
  g.ClickControl(64);
  g.Frames(3);
  EXPECT_FALSE(g.Open());
  EXPECT_EQ(g.V(1), 1);
  g.e->game.moviePlaying = 1;
  OpenSettings(*g.e);
  EXPECT_FALSE(g.Open());
}

// After a window-mode button the clicks of the next ten frames are ignored (here the mode is
// the one already set, so the picture stays where it is).
TEST(SettingsScreen, AWindowModeButtonLocksInputForTenFrames) {
  SettingsGame g;
  LayOut(g, {0, 4});
  g.OpenOverStory();
  g.ClickControl(0);
  EXPECT_EQ(g.e->settingsScreen.inputLock, 8);  // counted on the press and release frames
  g.ClickControl(4);
  EXPECT_EQ(g.G(61), 0);
  g.Frames(5);
  g.ClickControl(4);
  EXPECT_EQ(g.G(61), 1);
}

}  // namespace
}  // namespace vesk::test
