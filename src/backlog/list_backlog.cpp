// The full-screen backlog: opening and closing, the pointer over its parts, knob dragging, the
// held up and down buttons, the wheel and the voice icons.
#include <algorithm>

#include "backlog/backlog.h"
#include "backlog/list_backlog_internal.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "sound/sound.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr int kOpenSound = 5;
constexpr int kCloseSound = 6;

const WindowPicture& Part(const Engine& e, int part) {
  return e.window.backlogParts[static_cast<size_t>(part)];
}

void TakePictureSizes(Engine& e) {
  ListBacklogState& l = e.backlogView.list;
  // With backlog type 1 the up and down buttons are hit by the hover picture's size, so
  // hoverButton must already be loaded; OpenListBacklog loads it just before this call.
  const WindowPicture& button =
      e.systemDefinition.backlogType == 1 ? l.hoverButton : Part(e, kBacklogUp);
  l.buttonWidth = button.width;
  l.buttonHeight = button.height;
  l.knobHeight = Part(e, kBacklogExit).height;
  l.iconWidth = Part(e, kBacklogVoice).width;
  l.iconHeight = Part(e, kBacklogVoice).height;
}

// Half-open: from is inside, from + length is not.
bool Within(int v, int from, int length) {
  return v >= from && v < from + length;
}

int HoveredItem(const Engine& e) {
  const ListBacklogState& l = e.backlogView.list;
  const BacklogLayout& g = e.settings.backlog;
  const int x = e.sys.pointerX, y = e.sys.pointerY;
  // Tests run in order and the first match wins: the bar column, then the exit rectangle, then the
  // voice icons; within the column the bar span is tried before the up and down buttons.
  if (Within(x, g.barX + g.buttonX, l.buttonWidth)) {
    const int barTop = g.barY + g.knobTop;
    if (y >= barTop && y < g.barY + g.knobTravel + l.knobHeight) return kHoverBar;
    if (Within(y, g.barY + g.upY, l.buttonHeight)) return kHoverUp;
    if (Within(y, g.barY + g.downY, l.buttonHeight)) return kHoverDown;
  }
  const DefRect& exit = e.systemDefinition.backlogExit;
  if (x >= exit.x1 && x < exit.x2 && y >= exit.y1 && y < exit.y2) return kHoverExit;
  // Only rows carrying a voice have an icon to hit; the icon of row n sits n line heights below
  // the top of the text.
  for (size_t n = 0; n < l.rowVoices.size(); ++n) {
    if (l.rowVoices[n].empty()) continue;
    if (Within(x, g.voiceIconX, l.iconWidth) &&
        Within(y, g.textY + l.lineHeight * static_cast<int>(n), l.iconHeight)) {
      return kHoverVoice + static_cast<int>(n);
    }
  }
  return kHoverNone;
}

// The view follows the knob held at the pointer; a pointer above the travel counts as its top.
void DragKnob(Engine& e) {
  BacklogView& v = e.backlogView;
  const BacklogLayout& g = e.settings.backlog;
  // A travel of zero or less has no positions and would divide by zero below.
  if (g.knobTravel <= 0) return;
  const int p =
      std::clamp(e.sys.pointerY - g.barY - g.knobTop - v.list.knobHeight / 2, 0, g.knobTravel);
  // The bottom of the travel is the newest line: with travel 200 and an older limit of 50, p = 200
  // gives offset 1, p = 100 gives 26, and p = 0 gives 51, clamped to 50.
  v.offset = std::clamp((OlderLimit(e) * (g.knobTravel - p)) / g.knobTravel + 1, 1, OlderLimit(e));
  RenderListBacklog(e);
}

void Scroll(Engine& e, int step) {
  int& offset = e.backlogView.offset;
  // Only the sign of step counts: each call moves one line, and nothing is redrawn when already at
  // either end.
  if (step > 0 && offset < OlderLimit(e)) {
    ++offset;
  } else if (step < 0 && offset > 1) {
    --offset;
  } else {
    return;
  }
  RenderListBacklog(e);
}

void MakeBase(Engine& e) {
  ListBacklogState& l = e.backlogView.list;
  const auto& dark = e.systemDefinition.backlogDark;
  // A zero fourth component of the darkening colour means the "sys_bl_base" picture is used;
  // otherwise a screen-sized buffer is filled with all four components.
  if (dark[3] == 0) {
    LoadWindowPicture(e, l.base, "sys_bl_base");
    return;
  }
  const PixelsHandle plain = CreatePixels(e.platform, e.sys.screenWidth, e.sys.screenHeight);
  FillPixels(e.platform, plain, dark[0], dark[1], dark[2], dark[3]);
  AdoptWindowPixels(e, l.base, plain);
}

void MakeCanvas(Engine& e) {
  const BacklogLayout& g = e.settings.backlog;
  if (g.textWidth <= 0 || g.textHeight <= 0) return;
  AdoptWindowPixels(e, e.backlogView.list.canvas,
                    CreatePixels(e.platform, g.textWidth, g.textHeight));
}

void FreeListBacklog(Engine& e) {
  ListBacklogState& l = e.backlogView.list;
  ReleaseWindowPicture(e, l.base);
  ReleaseWindowPicture(e, l.canvas);
  ReleaseWindowPicture(e, l.hoverButton);
  // Releasing first and then resetting also clears the lines, hover and drag, so each opening
  // starts from empty state.
  l = ListBacklogState{};
}

}  // namespace

int OlderLimit(const Engine& e) {
  const ListBacklogState& l = e.backlogView.list;
  return std::max(1, static_cast<int>(l.lines.size()) - l.rows + 1);
}

void OpenListBacklog(Engine& e) {
  GameState& g = e.game;
  // Refused while the menu permission is 3 or any overlay above the hidden-window state is open.
  if (e.vars.scene[kCellMenuPermission] == 3 || g.overlayScreen > kOverlayWindowHidden) return;
  UpdateMenuEnabling(e, 3);
  PlaySystemEffect(e, kOpenSound);
  g.overlayScreen = kOverlayBacklogFull;
  BacklogView& v = e.backlogView;
  v.offset = 1;
  // Order matters below: the hover picture is loaded before its size is taken, and the line list
  // with its rows and line height exists before rendering.
  FreeListBacklog(e);
  MakeBase(e);
  MakeCanvas(e);
  if (e.systemDefinition.backlogType == 1) LoadWindowPicture(e, v.list.hoverButton, "sys_bl_om");
  TakePictureSizes(e);
  BuildLineList(e);
  RenderListBacklog(e);
}

void CloseListBacklog(Engine& e) {
  if (e.game.overlayScreen != kOverlayBacklogFull) return;
  PlaySystemEffect(e, kCloseSound);
  FreeListBacklog(e);
  SetSkipping(e, false, false);
  e.game.overlayScreen = kOverlayNone;
  UpdateMenuEnabling(e, 0);
}

void ListBacklogWheel(Engine& e, int notches) {
  if (notches != 0) Scroll(e, notches);
}

void ListBacklogHover(Engine& e) {
  ListBacklogState& l = e.backlogView.list;
  // While dragging, pointer movement drives the knob and the hovered item is left as it was.
  if (l.dragging) return DragKnob(e);
  l.hovered = HoveredItem(e);
}

void ListBacklogPress(Engine& e, bool left, bool right) {
  ListBacklogState& l = e.backlogView.list;
  // A right press closes whatever is hovered.
  if (right) return CloseListBacklog(e);
  if (!left) return;
  if (l.hovered >= kHoverVoice) {
    // The row is checked again because rowVoices is rebuilt on every render, which may come after
    // the hover was taken.
    const size_t row = static_cast<size_t>(l.hovered - kHoverVoice);
    if (row < l.rowVoices.size() && !l.rowVoices[row].empty()) PlayVoice(e, l.rowVoices[row]);
  } else if (l.hovered == kHoverExit) {
    CloseListBacklog(e);
  } else if (l.hovered == kHoverBar) {
    l.dragging = true;
    // Pressing the bar starts a drag and moves the view to the pointer at once.
    DragKnob(e);
  }
}

void ListBacklogRelease(Engine& e) {
  e.backlogView.list.dragging = false;
}

void ListBacklogHold(Engine& e) {
  const int hovered = e.backlogView.list.hovered;
  // Called each frame while the left button is held, so the view moves one line per frame: up goes
  // older, down newer.
  if (hovered == kHoverUp) Scroll(e, 1);
  if (hovered == kHoverDown) Scroll(e, -1);
}

ScreenRoutes ListBacklogScreen() {
  ScreenRoutes r;
  r.press = [](Engine& e, int buttons) {
    // Bit 1 is the left button, bit 2 the right.
    ListBacklogPress(e, (buttons & 1) != 0, (buttons & 2) != 0);
    return true;
  };
  r.release = [](Engine& e, int) {
    ListBacklogRelease(e);
    return true;
  };
  r.move = ListBacklogHover;
  r.wheel = [](Engine& e) {
    ListBacklogWheel(e, e.sys.wheelNotches);
    return true;
  };
  r.update = [](Engine& e) {
    if ((e.sys.mouseButtons & 1) != 0) ListBacklogHold(e);
  };
  r.close = CloseListBacklog;
  r.draw = DrawListBacklog;
  return r;
}

}  // namespace vesk
