// The message window's runtime state: its pictures, the open/close fade, the face picture, the
// name plate, the click-wait icon and the sixteen quick buttons. Positions and sizes the scripts
// see live in the scene cells (window/window_cells.h); this record holds what is rebuilt from
// pictures.
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

namespace vesk {

// One loaded picture: the pixel buffer it came from and the drawable image made from it.
struct WindowPicture {
  PixelsHandle pixels = kNoHandle;
  ImageHandle image = kNoHandle;
  int width = 0;
  int height = 0;

  bool loaded() const { return image != kNoHandle; }
};

inline constexpr int kFadeFull = 0xFFFF;

// The window fade: the level runs 0..0xFFFF by `step` a frame for `framesLeft` frames and is set
// to `finalLevel` on the last one.
struct WindowFade {
  int level = 0;
  int step = 0;
  int framesLeft = 0;
  int finalLevel = 0;
};

struct FaceState {
  bool shown = false;
  std::string name;  // as SetFace was given it; a save stores it
  WindowPicture main;
  WindowPicture second;  // the second line of a face set
  int x = 0;
  int y = 0;
  int secondDx = 0;
  int secondDy = 0;
  int width = 0;  // how far the face indents the text; 0 unless the settings ask for it
  int alpha = 255;
};

enum NamePlateState : int { kPlateHidden = 0, kPlateShown = 1, kPlateKept = 2 };

struct NamePlate {
  int state = kPlateHidden;
  std::string name;                 // Shift-JIS
  PixelsHandle buffer = kNoHandle;  // the name drawn in glyphs, nameBufferWidth x nameBufferHeight
  ImageHandle image = kNoHandle;
};

inline constexpr int kQuickButtonCount = 16;

enum QuickButtonState : int {
  kButtonAbsent = -1,
  kButtonNormal = 0,
  kButtonHover = 1,
  kButtonOn = 2
};

struct QuickButton {
  int state = kButtonAbsent;
  std::array<WindowPicture, 3> pictures;  // "SYS_QBnnA", "...B", "...C" by state
  int growth = 0;                         // hover growth counter, 0..the settings' maximum
};

// Backlog scroll-bar parts and side-menu pictures are loaded with the window for their screens.
inline constexpr int kBacklogPartCount = 11;
// Their order in WindowState::backlogParts: "sys_bl_bar", "sys_bl_cur", "sys_bl_up1", ...
enum BacklogPart : int {
  kBacklogBar = 0,
  kBacklogKnob = 1,
  kBacklogUp = 2,  // + 1: hovered
  kBacklogDown = 4,
  kBacklogVoice = 6,
  kBacklogExit = 8,
  kBacklogLine = 10,
};
inline constexpr int kSideMenuPictureCount = 5;

struct WindowState {
  int style = 0;               // 0 framed, 1 full screen, 2 the CHG_TW picture
  std::string changedPicture;  // the picture CHG_TW gave for style 2
  WindowPicture frameSource;   // "sys_tw" as loaded, before the plain colour
  WindowPicture frame;         // the window image of the current style
  int width = 0;               // window size: the frame picture's, or the settings'
  int height = 0;
  WindowPicture frame2;           // "sys_tw2"
  WindowPicture overFace;         // "sys_tw_face"
  WindowPicture parts;            // "win_parts" or its grey stand-in
  WindowPicture clickIcon;        // "sys_clickw"
  WindowPicture plate;            // "sys_np"
  WindowPicture choice;           // "sys_sel" or a box made from the parts
  WindowPicture choiceHighlight;  // "sys_sel2"
  WindowPicture sharedHover;      // "SYS_QB_ON"
  WindowPicture sharedHover2;     // "SYS_QB_ON2"
  std::array<WindowPicture, kBacklogPartCount> backlogParts;
  std::array<WindowPicture, kSideMenuPictureCount> sideMenu;
  WindowPicture panic;  // "PANIC.BMP" while the panic screen is shown

  WindowFade fade;
  FaceState face;
  NamePlate namePlate;
  std::array<QuickButton, kQuickButtonCount> buttons;
  int clickIconCounter = 0;  // frames shown in the current cell
  int clickIconPhase = 0;    // position in the cell sequence
};

}  // namespace vesk
