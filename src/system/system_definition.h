// The system definition script "_system": where the system screens put their volume knobs,
// voice filters, five-step speed buttons, side menu, sound tests and a few other settings. Read
// once at start-up, after "_sys_mes"; every key is optional.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "startup/engine_settings.h"

namespace vesk {

struct Engine;

struct DefRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct DefSize {
  int w = 0, h = 0;
};

struct DefPoint {
  int x = 0, y = 0;
};

// "TEXT_SPD" / "AUTO_SPD": five-step speed buttons.
struct SpeedButtons {
  bool defined = false;
  int defaultStep = 0;
  DefSize size;
  std::vector<DefPoint> positions;  // button i at positions[i]
  std::vector<int> speeds;          // the speed value of step i
};

// "CFG_OM": controls first ... first + count - 1 show hover picture "CFG_OM" + picture.
struct HoverPictureRange {
  int first = 0, count = 0, picture = 0, dx = 0, dy = 0;
};

// "FLTnn": one voice filter.
struct VoiceFilter {
  bool defined = false;
  std::string pattern;  // upper case
  int screenX = 0;      // -1: no controls, borrows the level of slot screenY
  int screenY = 0;
  int level = 0;
};

// "VOL_SET": one volume knob of the knob scheme.
struct VolumeKnob {
  DefPoint slider;
  int defaultLevel = 255;  // KnobDefault; 0 in the file means 255
  DefPoint mute;
  DefPoint heard;
  DefSize buttons;  // nonzero width: mute and heard buttons of this size
};

// "VOL_TEST_*": a sound-test button and the names it plays in turn.
struct SoundTest {
  DefPoint position;
  std::vector<std::string> names;
};

enum SoundTestId : int { kTestVoice, kTestEffect, kTestLoopEffect, kTestSystem, kTestBgVoice };

inline constexpr int kVoiceFilterCount = 32;
inline constexpr int kKnobCount = 10;
inline constexpr int kKnobCategoryCount = 7;
inline constexpr int kSideMenuItemCount = 17;

struct SystemDefinition {
  int barSliders = 0;  // "VOLUME_KNOB"
  int sampleType = 0;  // "TW_SAMPLE_TYPE"
  DefRect saveDeleteRect;
  SpeedButtons textSpeed;
  SpeedButtons autoSpeed;
  std::string gaiji;  // two-byte characters drawn from pictures
  int quickButtonType = 0;
  DefPoint quickButtonHoverOffset;
  std::vector<HoverPictureRange> hoverPictures;
  std::array<int, 4> backlogDark{};
  int backlogType = 0;
  DefRect backlogExit;
  DefRect filterPage;
  bool secondSettingsPage = false;
  bool filterButtonsDefined = false, filterVolumeDefined = false, filterTestDefined = false;
  DefSize filterButtonSize;
  DefPoint filterButtonEven, filterButtonOdd;
  DefSize filterVolumeSize;
  DefPoint filterVolumeOffset;
  DefSize filterTestSize;
  DefPoint filterTestOffset;
  int filterReverse = 0;
  int filterPrefixMatch = 0;
  std::array<VoiceFilter, kVoiceFilterCount> filters;
  DefSize knobBarSize, knobMuteSize, knobButtonSize;
  DefPoint knobPlusOffset, knobMinusOffset;
  std::array<VolumeKnob, kKnobCount> knobs;
  std::array<int, kKnobCategoryCount> knobOf{};  // knob of categories 0..6
  DefSize soundTestSize;
  std::array<SoundTest, 5> soundTests;
  DefRect sideMenu;  // nonzero x1 enables the side menu
  DefPoint sidePosition;
  std::array<DefRect, kSideMenuItemCount> sideMenuItems;  // "SDB_CLOSE" ... "SDB_EXPAND"
  // Hover pictures of the settings controls, per control number (0: none).
  std::array<int, kElementCount> controlHoverPicture{};
  std::array<DefPoint, kElementCount> controlHoverOffset{};
};

// Reads every line (upper-cased first) into `def`; unknown keys are ignored.
void ApplySystemDefinitionLines(SystemDefinition& def, const std::vector<std::string>& lines);

// Start-up: reads "_system" when present, then applies what it says to the engine settings
// (speed defaults, control rectangles, knob and filter levels, the side-menu switch).
void ReadSystemDefinition(Engine& e);

// The part of ReadSystemDefinition after the file was read.
void ApplySystemDefinition(Engine& e);

}  // namespace vesk
