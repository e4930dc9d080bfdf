// Choices: the SELECT menu of text buttons and the CLICKMAP picture with clickable areas. The
// SELECT and CLICKMAP commands hand a choice construct over (ShowSelect / ShowClickMap); the
// player hovers and decides, a short blink confirms, and the script goes on at the chosen branch.
#pragma once

#include <string_view>
#include <vector>

#include "core/screens.h"

namespace vesk {

struct Engine;
struct ChoiceState;

struct ChoiceRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const ChoiceRect&, const ChoiceRect&) = default;
};

// What the SELECT layout depends on.
struct SelectLayoutInput {
  int screenWidth = 640;
  int screenHeight = 480;
  int buttonWidth = 0;
  int buttonHeight = 0;
  int centreY = 0;  // setting; 0 = automatic
  int leftX = 0;    // setting; 0 = centred
  int gap = 20;
  bool windowShown = false;
  int windowY = 0;
  int count = 0;
};

// The button rectangles of a SELECT menu, top to bottom.
std::vector<ChoiceRect> SelectLayout(const SelectLayoutInput& in);

// Frames of the confirmation blink for a decision style; 0 = the choice closes at once.
int BlinkFrames(int style);
// Whether the chosen option is drawn in a frame of the blink with `counter` frames left.
bool BlinkShows(int style, int counter);

// Opens the menu for the enabled options of the current choice list (SELECT). `slot` is the
// script slot that ran the construct (1 in a CALL2 side script): the choice continues it.
void ShowSelect(Engine& e, int slot);
// Opens the click map `name` of "_MAP" for the current choice list (CLICKMAP), for `slot`.
void ShowClickMap(Engine& e, std::string_view name, int slot);

// The option under the pointer (1-based, 0 = none); type-3 click maps skip disabled options.
int OptionAt(const ChoiceState& c, int x, int y);
void UpdateChoiceHover(Engine& e);
// A left press (click) or a right press / Escape (cancel) while a choice is shown.
void DecideChoice(Engine& e, bool click, bool cancel);
// Per frame: the hover and the confirmation blink, which closes the choice when it runs out.
void UpdateChoice(Engine& e);

void DrawSelect(Engine& e);
void DrawClickMap(Engine& e);

// Frees everything the choice made and returns to script mode.
void CloseChoice(Engine& e);
// Frees the choice's pictures and forgets its options, leaving the game mode alone.
void ReleaseChoice(Engine& e);
// A choice with nothing to pick and no cancel target could never be left: it closes at once and
// the script goes on after the construct. True when it did.
bool LeaveWhenNothingToChoose(Engine& e);

// The screens of game modes 2 (menu) and 3 (click map with its own picture) for the screen table.
ScreenRoutes ChoiceScreen();
ScreenRoutes ClickMapScreen();
// A click map without a picture of its own, drawn over the scene and the message window; false
// when there is none.
bool DrawSceneClickMap(Engine& e);

}  // namespace vesk
