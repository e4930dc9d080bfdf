// The settings screen: a full-screen overlay of up to 300 controls laid out by the engine
// settings file and "_system", each control number with a fixed meaning (radio buttons, toggles,
// sliders, sound tests, actions). It edits the settings slots (bank G) in place, applies sound
// changes at once, and on closing keeps or cancels them and stores them in the registry and the
// global save data.
#pragma once

#include "core/screens.h"

namespace vesk {

struct Engine;

// CONFIG, the right-click action, the window menu and the window's settings button. Nothing
// while a movie plays.
void OpenSettings(Engine& e);
// cancel: the slots and the window mode go back to what they were when the screen opened.
void CloseSettings(Engine& e, bool cancel);
// Control 66: the option defaults of the settings file, the default levels, everything else off.
void ResetSettingsToDefaults(Engine& e);

// The screen-table routes: the pointer's hover and drag (also every frame), a press (bit 2 =
// right button), the release that ends a drag, the drawing (which also counts the input lock
// down, as it runs on every frame, input or not), and closing with the changes kept.
void HoverSettings(Engine& e);
bool ClickSettings(Engine& e, int buttons);
bool ReleaseSettings(Engine& e, int buttons);
void DrawSettings(Engine& e);
ScreenRoutes SettingsScreen();

// The value a slider takes for a pointer at x over a control from `left` to `right` with a knob
// `knobWidth` wide; on a minus or plus button the value steps by 16 within 0..255.
int SliderValue(int value, int part, int x, int left, int right, int knobWidth);

}  // namespace vesk
