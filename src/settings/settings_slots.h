// The settings slots (bank G) the settings screen edits, beyond the sound slots of
// sound/sound_state.h.
#pragma once

namespace vesk {

enum SettingsField : int {
  kGWindowColorBlue = 46,
  kGWindowColorGreen = 47,
  kGWindowColorRed = 48,
  kGPlainWindowColor = 49,
  kGMovieType = 52,
  kGReadTextColor = 54,
  kGSkipAfterChoice = 55,
  kGWheelUpAction = 56,
  kGTextSpeed = 58,
  kGCursorToChoice = 60,
  kGFastText = 61,
  kGInstantEffects = 62,
  kGKeepVoiceOnAdvance = 63,
  kGSmallImageCache = 64,
  kGSkipMode = 65,
  kGRightClickAction = 66,
  kGWindowOpacity = 67,
  kGGameToggle = 68,
  kGAutoSpeed = 69,
  kGGameToggleBits = 70,
  kGGameChoice2 = 82,
  kGScriptChoice = 86,  // 86..89
};

}  // namespace vesk
