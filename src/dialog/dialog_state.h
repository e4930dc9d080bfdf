// The state of the one modal dialog: its kind, the pictures it shows, where its buttons stand,
// its animation counters and, for the name entry, the text input it owns.
#pragma once

#include <string>

#include "platform/platform.h"
#include "window/window_state.h"

namespace vesk {

struct Engine;

// The dialog's buttons, by where they stand: 0 none, the yes place, the no place.
enum DialogButton : int { kNoButton = 0, kYesButton = 1, kNoAnswerButton = 2 };

struct DialogPictures {
  WindowPicture panel;     // "sys_panel"
  WindowPicture backdrop;  // "sys_panel_back", drawn at the screen origin
  WindowPicture yes[2];    // "sys_panel_y1", "sys_panel_y2": normal, hovered
  WindowPicture no[2];     // "sys_panel_n1", "sys_panel_n2"
  WindowPicture ok[2];     // "sys_panel_o1", "sys_panel_o2"
  WindowPicture text;      // the rendered lines, or the picture a ">" text names
};

struct DialogState {
  int kind = 0;  // 0 closed, else the DialogKind shown
  void (*onYes)(Engine&) = nullptr;
  DialogPictures pictures;
  int panelX = 0, panelY = 0, panelW = 0, panelH = 0;
  int buttonW = 0, buttonH = 0;
  int yesX = 0, yesY = 0, noX = 0, noY = 0;
  bool pictureText = false;  // the text named a picture (">NAME")
  int openingFrame = 0;      // 0..7; the panel grows while below 7
  int fadeFrame = 0;         // kind 6: frames since it opened
  int blinkFrames = 0;       // frames left of the yes blink; 0 = not blinking
  int hovered = kNoButton;

  // Name entry (kind 1).
  TextInputHandle input = kNoHandle;
  int editedName = 0;         // 0..3
  WindowPicture typed;        // the input's text, remade when it changes
  std::string typedShown;     // the text `typed` shows
  WindowPicture composition;  // the input method's conversion text
  std::string compositionShown;
};

}  // namespace vesk
