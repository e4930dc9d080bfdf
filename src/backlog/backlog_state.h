// The state of the two backlog screens: the in-window backlog's snapshot of the live scene it
// puts back on closing, and the full-screen backlog's line list, hover, drag and pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backlog/backlog_lines.h"
#include "window/window_state.h"

namespace vesk {

inline constexpr int kBacklogLayoutSlots = 5;

// What the in-window backlog changes and restores.
struct PageBacklogSnapshot {
  uint32_t colour = 0xFFFFFF;  // the live page's text colour
  std::vector<std::string> pageLines;
  std::string background;
  int zoomMode = 0, zoom = 0, zoomCentreX = 0, zoomCentreY = 0;  // S150, S151, S153, S154
  std::string overlay;
  bool faceShown = false;
  std::string face;
  std::string speaker;
  uint32_t speakerColour = 0xFFFFFF;
  int plateState = 0;
  int characterCount = 0;
  std::array<std::string, kBacklogLayoutSlots> characters;
  int characterLine = 0;  // script line of the SPR that showed them
  int windowShown = 0;    // S14
};

// Items the pointer can be over in the full-screen backlog.
enum BacklogHover : int {
  kHoverNone = 0,
  kHoverUp = 1,
  kHoverDown = 2,
  kHoverBar = 3,
  kHoverExit = 4,
  kHoverVoice = 10,  // + the row
};

struct ListBacklogState {
  std::vector<BacklogLine> lines;
  std::vector<std::string> rowVoices;  // the voice a row's icon replays, one per visible row
  int rows = 0;                        // rows on screen
  int lineHeight = 40;
  int hovered = kHoverNone;
  bool dragging = false;
  int knobOffset = 0;  // pixels from the top of the knob's travel
  WindowPicture base;  // "sys_bl_base", or a plain picture of the darkening colour
  WindowPicture canvas;
  WindowPicture hoverButton;  // "sys_bl_om" with the single-picture button style
  int buttonWidth = 0, buttonHeight = 0;
  int knobHeight = 0;  // the knob is hit and dragged by its height alone
  int iconWidth = 0, iconHeight = 0;
};

// Both screens count `offset` from the newest page (in-window) or the newest line (full-screen),
// 1 being the newest.
struct BacklogView {
  int offset = 1;
  PageBacklogSnapshot page;
  ListBacklogState list;
};

}  // namespace vesk
