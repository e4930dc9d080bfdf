// Opening and closing the settings screen, and the reset to defaults.
#include <string>
#include <utility>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "platform/registry.h"
#include "saves/saves.h"
#include "screenmode/screen_mode.h"
#include "script/variables.h"
#include "settings/settings.h"
#include "settings/settings_internal.h"
#include "settings/settings_slots.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "text/message_text.h"
#include "text/small_text.h"
#include "window/message_window.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr int kOpenSound = 5, kCancelSound = 2, kKeepSound = 3;
constexpr uint32_t kSampleColour = 0xFFFFFFFFu;
// "文字の表示速度のサンプルです。"
constexpr const char* kSampleText =
    "\x95\xB6\x8E\x9A\x82\xCC\x95\x5C\x8E\xA6\x91\xAC\x93\x78\x82\xCC\x83\x54\x83\x93\x83\x76"
    "\x83\x8B\x82\xC5\x82\xB7\x81\x42";

// The sliders that get minus and plus buttons when the settings give those buttons a width.
constexpr int kSteppedSliders[] = {23, 24, 25, 26, 27, 29, 71, 81, 238, 239};

// The slots the reset turns off.
constexpr int kOffOnReset[] = {
    kGFastText,         kGInstantEffects,   kGSmallImageCache,  kGGameToggle,
    kSlotMuteAll,       kGMovieType,        kSlotMuteMusic,     kSlotMuteVoice,
    kSlotMuteEffect,    kSlotMuteFifth,     kGGameToggleBits,   kGScriptChoice,
    kGScriptChoice + 1, kGScriptChoice + 2, kGScriptChoice + 3, kSlotFilterMuteBits};

int& Slot(Engine& e, int n) {
  return e.vars.settings[size_t(n)];
}

void LoadPage(Engine& e, SettingsPage& page, const char* normal, const char* on,
              const char* hover) {
  LoadWindowPicture(e, page.normal, normal);
  LoadWindowPicture(e, page.on, on);
  LoadWindowPicture(e, page.hover, hover);
}

void ReleasePage(Engine& e, SettingsPage& page) {
  ReleaseWindowPicture(e, page.normal);
  ReleaseWindowPicture(e, page.on);
  ReleaseWindowPicture(e, page.hover);
}

// The sample frame, or a box of the window parts the size of control 82 in its place, and the
// sample line drawn in small glyphs.
void MakeSample(Engine& e, SettingsState& s) {
  const ElementRect& r = ControlRect(e, kSampleFrame);
  const int w = r.defined ? r.right - r.left : 320, h = r.defined ? r.bottom - r.top : 48;
  if (!LoadWindowPicture(e, s.sampleFrame, "sys_cfg_sample")) {
    AdoptWindowPixels(e, s.sampleFrame, MakePartsBox(e, w, h));
  }
  const PixelsHandle text = CreatePixels(e.platform, w, h);
  FillPixels(e.platform, text, 0, 0, 0, 0);
  DrawSmallText(e, kSampleText, 16, h / 2 - 8, text, kSampleColour, w);
  AdoptWindowPixels(e, s.sampleText, text);
}

void LoadPictures(Engine& e, SettingsState& s) {
  LoadPage(e, s.main, "sys_cfg1", "sys_cfg2", "sys_cfg4");
  LoadPage(e, s.voice, "sys_pv1", "sys_pv2", "sys_pv4");
  LoadWindowPicture(e, s.knob, "sys_cfg3");
  for (int i = 0; i < kSettingsHoverPictures; ++i) {
    LoadWindowPicture(e, s.hoverPictures[size_t(i)], "CFG_OM" + std::to_string(i + 1));
  }
  MakeSample(e, s);
}

void ReleasePictures(Engine& e, SettingsState& s) {
  ReleasePage(e, s.main);
  ReleasePage(e, s.voice);
  ReleaseWindowPicture(e, s.knob);
  ReleaseWindowPicture(e, s.sampleFrame);
  ReleaseWindowPicture(e, s.sampleText);
  for (WindowPicture& pic : s.hoverPictures) ReleaseWindowPicture(e, pic);
}

// Present controls are mode 1; the listed sliders and the voice filters' sliders get minus and
// plus buttons when the settings give those buttons a width.
void SetControlModes(Engine& e, SettingsState& s) {
  for (int n = 0; n < kElementCount; ++n) s.mode[size_t(n)] = ControlRect(e, n).defined ? 1 : 0;
  if (e.settings.stepButtonWidth == 0) return;
  for (int n : kSteppedSliders) {
    if (s.mode[size_t(n)] != 0) s.mode[size_t(n)] = 2;
  }
  if (!e.systemDefinition.filterVolumeDefined) return;
  for (int n = 100; n <= 131; ++n) {
    if (s.mode[size_t(n)] != 0) s.mode[size_t(n)] = 2;
  }
}

// A four-way choice is mirrored into its script variable only when the screen shows one of its
// buttons: a game without the choice leaves the variable number 0 in its settings, and V0 must
// not be overwritten with a slot it never meant to share.
bool ScriptChoiceShown(const Engine& e, int k) {
  for (int n = 48 + 4 * k; n < 52 + 4 * k; ++n) {
    if (ControlRect(e, n).defined) return true;
  }
  return false;
}

void WriteRegistryValue(Engine& e, const char* name, int value) {
  WriteRegistryInt(e.registry, GameRegistryKey(e.settings), name, value);
}

// Cancel: every slot and the window mode as they were on opening, and the sound, the window
// picture and the volumes following them.
void RestoreSnapshot(Engine& e, const SettingsState& s) {
  e.vars.settings = s.snapshot;
  if (e.game.screenMode != s.snapshotScreenMode) SetScreenMode(e, s.snapshotScreenMode);
  ApplyMuteChanges(e);
  ApplyVolumes(e);
  RemakeWindowImage(e);
}

// What both exits do after the keep or cancel.
void FinishClosing(Engine& e) {
  for (int i = 0; i < 4; ++i) {
    if (!ScriptChoiceShown(e, i)) continue;
    WriteVariable(e, e.settings.scriptChoiceVariable[size_t(i)], Slot(e, kGScriptChoice + i));
  }
  PlayBackgroundVoices(e, e.sound.currentBgVoiceText);
  if (!e.sound.currentLoopName.empty()) PlayLoopEffect(e, e.sound.currentLoopName, 0);
  ApplyMessageSpeed(e);
  FadeOutVoice(e);
  StopEffectNow(e);
  WriteSave(e, 0);
}

}  // namespace

void OpenSettings(Engine& e) {
  GameState& g = e.game;
  if (g.moviePlaying != 0 || g.overlayScreen == kOverlaySettings) return;
  if (g.overlayScreen == kOverlayWindowHidden) OpenWindow(e, 0);
  UpdateMenuEnabling(e, 3);
  FinishTextAnimation(e);
  PlaySystemEffect(e, kOpenSound);
  SettingsState& s = e.settingsScreen;
  s = SettingsState{};
  LoadPictures(e, s);
  for (int i = 0; i < 4; ++i) {
    if (!ScriptChoiceShown(e, i)) continue;
    Slot(e, kGScriptChoice + i) = ReadVariable(e, e.settings.scriptChoiceVariable[size_t(i)]);
  }
  s.snapshot = e.vars.settings;
  s.snapshotScreenMode = g.screenMode;
  SetControlModes(e, s);
  g.overlayScreen = kOverlaySettings;
}

void CloseSettings(Engine& e, bool cancel) {
  if (e.game.overlayScreen != kOverlaySettings) return;
  SettingsState& s = e.settingsScreen;
  CloseFontChooser(e, false);
  ReleasePictures(e, s);
  e.game.overlayScreen = kOverlayNone;
  UpdateMenuEnabling(e, 0);
  e.settings.soundGlobal = Slot(e, kSlotSoundInBackground);
  WriteRegistryValue(e, "SOUND_GLOBAL", e.settings.soundGlobal);
  if (cancel) {
    PlaySystemEffect(e, kCancelSound);
    RestoreSnapshot(e, s);
  } else {
    PlaySystemEffect(e, kKeepSound);
    e.settings.movieType = Slot(e, kGMovieType);
    WriteRegistryValue(e, "MOVIE_TYPE", e.settings.movieType);
  }
  // On a cancel too: the switch made while the screen was open has already stored its mode, and
  // the next start must not come up in the mode the player cancelled.
  e.settings.screenMode = e.game.screenMode;
  WriteRegistryValue(e, "CFG_SCR", e.settings.screenMode);
  s.dragging = false;
  FinishClosing(e);
}

void ResetSettingsToDefaults(Engine& e) {
  const OptionDefaults& d = e.settings.optionDefaults;
  const std::pair<int, int> fromFile[] = {{kGRightClickAction, d.rightClickAction},
                                          {kGKeepVoiceOnAdvance, d.keepVoiceOnAdvance},
                                          {kGReadTextColor, d.readTextColor},
                                          {kGSkipAfterChoice, d.skipAfterChoice},
                                          {kGWheelUpAction, d.wheelUpAction},
                                          {kSlotSoundInBackground, d.soundInBackground},
                                          {kGWindowColorRed, d.windowColorRed},
                                          {kGWindowColorGreen, d.windowColorGreen},
                                          {kGWindowColorBlue, d.windowColorBlue},
                                          {kGAutoSpeed, d.autoSpeed},
                                          {kGTextSpeed, d.textSpeed},
                                          {kGSkipMode, d.skipMode},
                                          {kGWindowOpacity, d.windowOpacity}};
  for (const auto& [slot, value] : fromFile) Slot(e, slot) = value;
  for (int slot : kOffOnReset) Slot(e, slot) = 0;
  for (int i = 0; i < 5; ++i)
    Slot(e, kSlotVolumeLevel + i) = e.settings.defaultVolumeLevel[size_t(i)];
  for (int i = 0; i < 32; ++i) {
    Slot(e, kSlotCharacterVoiceLevel + i) = e.settings.defaultCharacterVoiceLevel[size_t(i)];
  }
  if (e.settings.knobMode != 0) {
    for (int k = 0; k < kKnobCount; ++k) {
      Slot(e, kSlotKnobLevel + k) = e.systemDefinition.knobs[size_t(k)].defaultLevel;
    }
    Slot(e, kSlotKnobMuteBits) = 0;
  }
  ApplyVolumes(e);
  ResumeAfterMusicRoom(e);
  RemakeWindowImage(e);  // the window colour went back to its default too
}

}  // namespace vesk
