#include "screenmode/screen_mode.h"

#include "core/engine.h"
#include "core/frame_pacing.h"
#include "core/menu_enabling.h"
#include "platform/registry.h"
#include "screenmode/display_mode_choice.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

constexpr int kFrameNormal = 0;
constexpr int kFrameNone = 2;
constexpr int kRefreshHz = 60;
// Room the window frame and menu bar take beside the game picture.
constexpr int kFrameAllowance = 64;

// Every display mode is asked for in 32 bits first, then in 16.
bool SetDisplayMode(Engine& e, int width, int height) {
  for (int bits : {32, 16}) {
    if (SetVideoMode(e.platform, width, height, bits, kRefreshHz) == 0) {
      e.sys.modeWidth = width;
      e.sys.modeHeight = height;
      e.sys.modeBits = bits;
      return true;
    }
  }
  return false;
}

void SetPictureOffsets(Engine& e, int x, int y) {
  e.sys.pictureOffsetX = x;
  e.sys.pictureOffsetY = y;
  e.sys.offsetFlags = (x != 0 ? 1 : 0) | (y != 0 ? 2 : 0);
}

void RememberScreenMode(Engine& e) {
  e.settings.screenMode = e.game.screenMode;
  WriteRegistryInt(e.registry, GameRegistryKey(e.settings), "CFG_SCR", e.game.screenMode);
}

void ReadDesktop(Engine& e) {
  int workArea = 0;
  GetDesktopSize(e.platform, e.sys.desktopWidth, e.sys.desktopHeight, workArea);
}

// What every arrival in the window does, whether asked for or fallen back to.
void FinishWindowMode(Engine& e) {
  SetPictureOffsets(e, 0, 0);
  e.game.screenMode = kScreenWindow;
  BuildWindowMenu(e, true);
  ChoosePacingMode(e);
  RememberScreenMode(e);
}

int EnterWindow(Engine& e) {
  SetWindowFrameStyle(e.platform, kFrameNormal);
  if (e.game.screenMode == kScreenFullScreen) LeaveFullScreen(e);
  if (e.game.screenMode == kScreenMaximised) LeaveMaximised(e);
  FinishWindowMode(e);
  return 0;
}

int EnterMaximised(Engine& e) {
  ReadDesktop(e);
  if (e.sys.desktopWidth <= 0 || e.sys.desktopHeight <= 0) return 1;
  if (e.game.screenMode == kScreenFullScreen) {
    LeaveFullScreen(e);
    FinishWindowMode(e);
  }
  const MaximisedLayout m = WidenForDesktop(e.sys.screenWidth, e.sys.screenHeight,
                                            e.sys.desktopWidth, e.sys.desktopHeight);
  if (!SetDisplayMode(e, m.width, m.height)) return 1;
  Platform& p = e.platform;
  SetWindowFrameStyle(p, kFrameNone);
  SetWindowPosition(p, 0, 0);
  e.game.screenMode = kScreenMaximised;
  BuildWindowMenu(e, false);
  ShowMouseCursor(p, true);
  e.sys.windowScale = m.scale;
  SetWindowScale(p, m.scale, -1.0);
  SetPictureOffsets(e, m.offsetX, m.offsetY);
  ChoosePacingMode(e);
  RememberScreenMode(e);
  return 0;
}

// Full screen refused: back to the window at the game size, and remembered so.
int FallBackToWindow(Engine& e) {
  SetWindowedMode(e.platform, true);
  SetWindowFrameStyle(e.platform, kFrameNormal);
  SetDisplayMode(e, e.sys.screenWidth, e.sys.screenHeight);
  FinishWindowMode(e);
  return 1;
}

// The picture is sized for the chosen mode while still windowed (the window never refuses a
// size), then full screen is asked for at that size, in 32 bits and then in 16.
bool SwitchToFullScreen(Engine& e, int width, int height) {
  Platform& p = e.platform;
  for (int bits : {32, 16}) {
    SetVideoMode(p, width, height, bits, kRefreshHz);
    if (SetWindowedMode(p, false) == 0) {
      e.sys.modeWidth = width;
      e.sys.modeHeight = height;
      e.sys.modeBits = bits;
      return true;
    }
  }
  return false;
}

int EnterFullScreen(Engine& e) {
  ReadDesktop(e);
  if (e.game.screenMode == kScreenMaximised) {
    SetDisplayMode(e, e.sys.screenWidth, e.sys.screenHeight);
    SetPictureOffsets(e, 0, 0);
    e.sys.windowScale = 1.0;
    SetWindowScale(e.platform, 1.0, -1.0);
  }
  const FullScreenRequest request{e.sys.screenWidth,
                                  e.sys.screenHeight,
                                  e.sys.desktopWidth,
                                  e.sys.desktopHeight,
                                  e.settings.forcedFullScreenWidth,
                                  e.settings.forcedFullScreenHeight};
  int width = 0;
  int height = 0;
  if (!ChooseFullScreenMode(request, ListDisplayModes(e.platform), width, height)) return 1;
  if (!SwitchToFullScreen(e, width, height)) return FallBackToWindow(e);
  e.game.screenMode = kScreenFullScreen;
  BuildWindowMenu(e, false);
  ShowMouseCursor(e.platform, true);
  SetPictureOffsets(e, width > e.sys.screenWidth ? (width - e.sys.screenWidth) / 2 : 0,
                    height > e.sys.screenHeight ? (height - e.sys.screenHeight) / 2 : 0);
  ChoosePacingMode(e);
  RememberScreenMode(e);
  return 0;
}

}  // namespace

int SetScreenMode(Engine& e, int mode) {
  if (mode == e.game.screenMode) return 0;
  switch (mode) {
    case kScreenWindow:
      return EnterWindow(e);
    case kScreenFullScreen:
      return EnterFullScreen(e);
    case kScreenMaximised:
      return EnterMaximised(e);
    default:
      return 1;
  }
}

// The window never refuses, so leaving full screen is windowed mode at the game size.
void LeaveFullScreen(Engine& e) {
  SetWindowFrameStyle(e.platform, kFrameNormal);
  SetWindowedMode(e.platform, true);
  SetDisplayMode(e, e.sys.screenWidth, e.sys.screenHeight);
}

// A desktop-sized window covers the desktop's panels without hiding them, so there is no
// taskbar to show again; the window returns to the game size, centred.
void LeaveMaximised(Engine& e) {
  if (e.game.screenMode != kScreenMaximised) return;
  if (e.sys.modeWidth != e.sys.screenWidth || e.sys.modeHeight != e.sys.screenHeight) {
    SetDisplayMode(e, e.sys.screenWidth, e.sys.screenHeight);
  }
  SetPictureOffsets(e, 0, 0);
  FitWindowToWorkArea(e);
  SetWindowScale(e.platform, e.sys.windowScale, -1.0);
  SetWindowPosition(e.platform, -1, -1);
}

void FitWindowToWorkArea(Engine& e) {
  e.sys.windowScale = 1.0;
  int width = 0, height = 0, workArea = 0;
  GetDesktopSize(e.platform, width, height, workArea);
  const int needed = e.sys.screenHeight + kFrameAllowance;
  // A desktop that reports no work area (no display yet) gives no reason to shrink.
  if (e.settings.windowResizePolicy == 0 && workArea > 0 && workArea < needed) {
    e.sys.windowScale = static_cast<double>(workArea) / needed;
  }
}

void ShowBlockingMessage(Engine& e, std::string_view sjisText) {
  Platform& p = e.platform;
  const ImageHandle target = p.drawTarget;
  SetDrawTarget(p, kBackBuffer);
  ClearScreen(p);
  SetDrawTarget(p, target);
  ShowPlatformMessage(p, sjisText);
}

}  // namespace vesk
