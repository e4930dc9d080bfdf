// What the files of the settings screen share: the controls' geometry and hit test, the sliders'
// slots, and the actions of a click.
#pragma once

#include "settings/settings_state.h"
#include "startup/engine_settings.h"

namespace vesk {

struct Engine;

inline constexpr int kPageSwitch = 89;
inline constexpr int kFirstCharacterControl = 100, kLastCharacterControl = 227;
inline constexpr int kSampleFrame = 82;

bool ControlPresent(const Engine& e, int n);
const ElementRect& ControlRect(const Engine& e, int n);
// The minus (kPartMinus) or plus (kPartPlus) button of a control in mode 2.
ElementRect StepButtonRect(const Engine& e, int n, int part);
bool Inside(const ElementRect& r, int x, int y);
// The control under (x, y) on the current page and the part hit; -1 when none.
int ControlAt(const Engine& e, int x, int y, int& part);
// The knob picture's width; 0 when sliders are drawn as bars.
int KnobWidth(const Engine& e);

// The slot a slider control sets, -1 when the control is no slider.
int SliderSlot(int n);
// Sets the slider's slot (and what follows from it: the volumes, the window picture).
void SetSliderValue(Engine& e, int n, int value);

const SettingsPage& CurrentPage(const Engine& e);

// A left click on control n (on `part` of it).
void RunControl(Engine& e, int n, int part);

// The font chooser: while it is open it takes the hover, every click and the drawing. Closing
// without applying puts the bold and size settings back.
void OpenFontChooser(Engine& e);
void CloseFontChooser(Engine& e, bool apply);
void HoverFontChooser(Engine& e);
void PressFontChooser(Engine& e, int buttons);
void DrawFontChooser(Engine& e);

}  // namespace vesk
