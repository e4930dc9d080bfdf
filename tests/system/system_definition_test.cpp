/*
 * Tests how system-definition lines become a SystemDefinition, and how ApplySystemDefinition turns
 * that into an Engine's on-screen controls, option defaults and sound defaults. Read parses lines
 * into a fresh SystemDefinition, so each test sees only its own lines on top of the defaults.
 * Engine tests must fill e.systemDefinition through ApplySystemDefinitionLines before calling
 * ApplySystemDefinition, which then reads it.
 */
#include "system/system_definition.h"

#include <gtest/gtest.h>

#include "core/engine.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

SystemDefinition Read(const Lines& lines) {
  SystemDefinition d;
  ApplySystemDefinitionLines(d, lines);
  return d;
}

TEST(SystemDefinitionTest, LowerCaseLinesReadLikeUpperCase) {
  // Leading spaces and tabs are dropped and lower-case keys still match. Text values are
  // upper-cased ("ab" becomes "AB"), and the empty line and the unknown key leave every checked
  // field alone.
  SystemDefinition d = Read({"  volume_knob:4", "\tside_menu:600,0,640,480", "gaiji:ab",
                             "blog_dark:1,2,3,4", "qb_om_ofs:-3,5", "", "UNKNOWN:9"});
  EXPECT_EQ(d.barSliders, 4);
  EXPECT_EQ(d.sideMenu.x1, 600);
  EXPECT_EQ(d.sideMenu.y2, 480);
  EXPECT_EQ(d.gaiji, "AB");
  EXPECT_EQ(d.backlogDark, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(d.quickButtonHoverOffset.x, -3);
}

TEST(SystemDefinitionTest, NumbersAreDecimalOrZero) {
  // "$10" and "7X" are not plain decimal and read as 0, while a leading minus is kept, so "-2"
  // stays -2.
  SystemDefinition d = Read({"TW_SAMPLE_TYPE:$10", "QB_TYPE:7X", "BLOG_TYPE:-2"});
  EXPECT_EQ(d.sampleType, 0);
  EXPECT_EQ(d.quickButtonType, 0);
  EXPECT_EQ(d.backlogType, -2);
}

TEST(SystemDefinitionTest, VoiceFiltersNeedTwoDigitsUpTo31) {
  // Only two-digit numbers from 00 to 31 define a filter: 32 is out of range, "AB" is not digits
  // and "3" has one digit, so 05 and 31 remain. The fields after the pattern are screen X, screen
  // Y and level, and a screen X of -1 is stored as given.
  SystemDefinition d = Read({"FLT05:hr_,100,200,180", "FLT32:X,1,1,1", "FLTAB:Y,1,1,1",
                             "FLT3:Z,1,1,1", "FLT31:W,-1,5,0"});
  EXPECT_TRUE(d.filters[5].defined);
  EXPECT_EQ(d.filters[5].pattern, "HR_");
  EXPECT_EQ(d.filters[5].screenY, 200);
  EXPECT_EQ(d.filters[5].level, 180);
  EXPECT_TRUE(d.filters[31].defined);
  EXPECT_EQ(d.filters[31].screenX, -1);
  int defined = 0;
  for (const auto& f : d.filters) defined += f.defined;
  EXPECT_EQ(defined, 2);
}

TEST(SystemDefinitionTest, SoundTestsTakeNamesOrTheirDefault) {
  // Each test takes an X and Y position, then upper-cased names. When no names follow, it falls
  // back to a default, which for SE is "TEST_SE".
  SystemDefinition d = Read({"VOL_TEST_CV:10,20,v1,v2,v3,v4", "VOL_TEST_SE:30,40",
                             "VOL_TEST_SIZE:50,16", "VOL_TEST_BGCV:1,2,bg"});
  EXPECT_EQ(d.soundTests[kTestVoice].names, (Lines{"V1", "V2", "V3", "V4"}));
  EXPECT_EQ(d.soundTests[kTestEffect].names, (Lines{"TEST_SE"}));
  EXPECT_EQ(d.soundTests[kTestEffect].position.x, 30);
  EXPECT_EQ(d.soundTestSize.w, 50);  // not taken for a test named "SIZE"
  EXPECT_EQ(d.soundTests[kTestBgVoice].names, (Lines{"BG"}));
}

TEST(SystemDefinitionTest, KnobKeysAreTestedInTableOrder) {
  // In VOL_SET the fields are knob, slider X and Y, default level, two mute coordinates and the
  // heard X and Y. Keys match by prefix in table order, so "VOL_SET9" is read as VOL_SET, and the
  // knob comes from its first value, 9.
  SystemDefinition d = Read({"VOL_SET:2,100,50,0,10,20,30,40,0,0", "VOL_SE:2", "VOL_SET9:9,1,1,64",
                             "VOL_MASTER:7", "VOL_BGCV:11", "VOL_BTN+:5,6", "VOL_BTN-:-5,6"});
  EXPECT_EQ(d.knobs[2].slider.x, 100);
  EXPECT_EQ(d.knobs[2].defaultLevel, 255);  // 0 means 255
  EXPECT_EQ(d.knobs[2].heard.y, 40);
  EXPECT_EQ(d.knobs[9].defaultLevel, 64);
  EXPECT_EQ(d.knobOf[3], 2);  // "VOL_SE" did not catch "VOL_SET"
  EXPECT_EQ(d.knobOf[0], 7);
  EXPECT_EQ(d.knobOf[6], 0);  // knob 11 does not exist
  EXPECT_EQ(d.knobPlusOffset.x, 5);
  EXPECT_EQ(d.knobMinusOffset.x, -5);
}

TEST(SystemDefinitionTest, SideMenuItemsByPrefix) {
  // SDB_ keys choose an item index by prefix: CLOSE is 0, VFULL is 15 and EXPAND_X is 16.
  SystemDefinition d = Read({"SDB_CLOSE:1,2,3,4", "SDB_VFULL:5,6,7,8", "SDB_EXPAND_X:9,9,9,9"});
  EXPECT_EQ(d.sideMenuItems[0].x2, 3);
  EXPECT_EQ(d.sideMenuItems[15].x1, 5);
  EXPECT_EQ(d.sideMenuItems[16].y2, 9);
  EXPECT_EQ(d.sideMenuItems[14].x1, 0);  // "SDB_FULL" is not a prefix of "SDB_VFULL"
}

TEST(SystemDefinitionTest, SpeedButtonsPlaceControlsAndReplaceTheDefault) {
  Engine e;
  // TEXT_SPD gives a count of 3, a default of 2 and a 40 x 20 button size, then (x, y, speed)
  // triples. The second button at (150, 10) spans to 150+40=190 and down to 10+20=30. AUTO_SPD
  // asks for 9 steps, but only five positions are kept.
  ApplySystemDefinitionLines(
      e.systemDefinition,
      {"TEXT_SPD:3,2,40,20,100,10,80,150,10,160,200,10,255", "AUTO_SPD:9,1,10,10"});
  ApplySystemDefinition(e);
  EXPECT_EQ(e.settings.optionDefaults.textSpeed, 2);
  EXPECT_EQ(e.systemDefinition.textSpeed.speeds, (std::vector<int>{80, 160, 255}));
  const ElementRect& second = e.settings.elements[91];
  EXPECT_EQ(second.left, 150);
  EXPECT_EQ(second.right, 190);
  EXPECT_EQ(second.bottom, 30);
  EXPECT_TRUE(second.defined);
  EXPECT_FALSE(e.settings.elements[93].defined);
  EXPECT_EQ(e.systemDefinition.autoSpeed.positions.size(), 5u);  // at most five steps
  EXPECT_EQ(e.settings.optionDefaults.autoSpeed, 1);
}

TEST(SystemDefinitionTest, KnobSchemeBuildsControlsAndRemovesTheClassicOnes) {
  Engine e;
  e.settings.knobMode = 1;
  // This classic control is defined beforehand so the test can show that the knob scheme (knobMode
  // 1) removes it.
  e.settings.elements[23] = {10, 10, 20, 20, true};
  ApplySystemDefinitionLines(
      e.systemDefinition,
      {"VOL_BAR_SIZE:200,12", "VOL_MUTE_SIZE:16,16", "VOL_BTN_SIZE:8,8", "VOL_BTN+:210,0",
       "VOL_SET:0,100,50,128,320,50,0,0,0,0", "VOL_SET:1,100,80,0,320,80,350,80,20,10",
       "VOL_TEST_SIZE:30,12", "VOL_TEST_SE:400,50"});
  ApplySystemDefinition(e);
  const auto& el = e.settings.elements;
  // Slider X 100 + bar width 200 = 300. Mute X 320 + 16 = 336. Knob 1's own mute size of 20 gives
  // 340. The plus button is 100 + 210 = 310. The SE test is 400 + 30 = 430. Knob 0's heard
  // position of 0,0 leaves its control undefined.
  EXPECT_EQ(el[240].right, 300);
  EXPECT_EQ(el[250].right, 336);  // mute size
  EXPECT_EQ(el[252].right, 340);  // knob 1: mute and heard both 20 x 10
  EXPECT_EQ(el[253].left, 350);
  EXPECT_FALSE(el[251].defined);
  EXPECT_EQ(el[280].left, 310);
  EXPECT_EQ(el[271].right, 430);
  EXPECT_FALSE(el[23].defined);
  // The levels themselves are filled by the sound model once the whole definition is read.
  EXPECT_EQ(e.sound.defs.knobDefault[0], 128);
  EXPECT_EQ(e.sound.defs.knobDefault[1], 255);
}

TEST(SystemDefinitionTest, FiltersSetLevelsAndPlaceTheirControls) {
  Engine e;
  ApplySystemDefinitionLines(
      e.systemDefinition,
      {"FILTER_BUTTON:20,10,0,0,30,0", "FILTER_VOLUME:100,10,0,20", "FILTER_TEST:16,16,110,20",
       "FLT03:A,200,300,150", "FLT04:B,-1,3,120", "SIDE_MENU:1,0,10,10"});
  ApplySystemDefinition(e);
  // Filter 3's level of 150 becomes the default voice level. Its controls are placed from screen X
  // 200 plus the offsets: button 200 and 200+30, volume top 300+20, test 200+110. Filter 4, with X
  // -1, still passes its level of 120 to the sound model.
  EXPECT_EQ(e.settings.defaultCharacterVoiceLevel[3], 150);
  EXPECT_EQ(e.sound.defs.filters[4].level, 120);
  EXPECT_EQ(e.settings.elements[164 + 6].left, 200);
  EXPECT_EQ(e.settings.elements[165 + 6].left, 230);
  EXPECT_EQ(e.settings.elements[103].top, 320);
  EXPECT_EQ(e.settings.elements[135].left, 310);
  EXPECT_FALSE(e.settings.elements[104].defined);  // an alias filter has no controls
  EXPECT_EQ(e.game.sideMenuEnabled, 1);
}

}  // namespace
}  // namespace vesk
