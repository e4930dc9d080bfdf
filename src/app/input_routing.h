// Input routing: each frame the first changed input event goes to the screen that owns it
// (confirmation box and side menu, then the overlay screen, then the game mode).
#pragma once

namespace vesk {

struct Engine;

// DirectInput key codes the shortcuts use.
enum KeyCode : int {
  kKeyEscape = 1,
  kKeyBackspace = 14,
  kKeyW = 17,
  kKeyR = 19,
  kKeyEnter = 28,
  kKeyLeftCtrl = 29,
  kKeyA = 30,
  kKeyS = 31,
  kKeyL = 38,
  kKeyLeftShift = 42,
  kKeyRightShift = 54,
  kKeySpace = 57,
  kKeyF5 = 63,
  kKeyF9 = 67,
  kKeyF10 = 68,
  kKeyF11 = 87,
  kKeyF12 = 88,
  kKeyPadEnter = 156,
  kKeyRightCtrl = 157,
  kKeyUp = 200,
  kKeyPageUp = 201,
  kKeyDown = 208,
  kKeyPageDown = 209,
};

// True when one stage consumed an event this frame.
bool PollInput(Engine& e);

bool OnKeyPress(Engine& e, int key);
bool OnKeyRelease(Engine& e, int key);
bool OnButtonPress(Engine& e, int buttons);
bool OnButtonRelease(Engine& e, int buttons);
void OnPointerMove(Engine& e);
bool OnWheel(Engine& e);

}  // namespace vesk
