// The three screen modes (0 window, 1 full screen, 2 maximised: a borderless desktop-sized
// window) and the switches between them, remembered as "CFG_SCR"; the window's fit to the
// desktop's work area; the blocking message box.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

inline constexpr int kScreenWindow = 0;
inline constexpr int kScreenFullScreen = 1;
inline constexpr int kScreenMaximised = 2;

// 0 done (or already in that mode), 1 failed. A failed full-screen switch ends in the window
// (mode 0, remembered); a failed maximised switch leaves the mode as it was.
int SetScreenMode(Engine& e, int mode);

// The halves of leaving a mode, for the switches and for quitting.
void LeaveFullScreen(Engine& e);
void LeaveMaximised(Engine& e);

// The window's magnification at start and after the maximised mode: 1, or smaller where the
// resize policy allows it and the game with frame and menu would not fit the work area.
void FitWindowToWorkArea(Engine& e);

// A message over a cleared screen that waits for a key (headless: printed to stderr).
void ShowBlockingMessage(Engine& e, std::string_view sjisText);

}  // namespace vesk
