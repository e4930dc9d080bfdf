// Loading the message window's pictures at start-up and after a game is loaded, with the
// stand-ins the rest of the engine relies on: a grey "win_parts" and a choice button box.
#include <cstdio>

#include "core/engine.h"
#include "graphics/pixel_buffers.h"
#include "window/message_window.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr int kStandInPartsSize = 48;
// The size of the choice button box cut from the parts when "sys_sel" is missing.
constexpr int kChoiceBoxWidth = 500;
constexpr int kChoiceBoxHeight = 40;

// The order here is the index into backlogParts and sideMenu.
constexpr const char* kBacklogPartNames[kBacklogPartCount] = {
    "sys_bl_bar", "sys_bl_cur", "sys_bl_up1",  "sys_bl_up2",  "sys_bl_down1", "sys_bl_down2",
    "sys_bl_vr1", "sys_bl_vr2", "sys_bl_end1", "sys_bl_end2", "sys_bl_line"};
constexpr const char* kSideMenuNames[kSideMenuPictureCount] = {
    "SIDEM_BASE", "SIDEM_CLICK", "SIDEM_NONE", "SIDEM_ON", "SIDEM_OFF"};

// "win_parts", or a 48 x 48 grey of (64, 64, 64) at alpha 128 when the game has none.
void LoadParts(Engine& e) {
  WindowState& w = e.window;
  if (LoadWindowPicture(e, w.parts, "win_parts")) return;
  PixelsHandle grey = CreatePixels(e.platform, kStandInPartsSize, kStandInPartsSize);
  FillPixels(e.platform, grey, 64, 64, 64, 128);
  AdoptWindowPixels(e, w.parts, grey);
}

void LoadQuickButtons(Engine& e) {
  for (int k = 1; k <= kQuickButtonCount; ++k) {
    QuickButton& b = e.window.buttons[size_t(k - 1)];
    for (int s = 0; s < 3; ++s) {
      char name[16];
      // Gives names such as "SYS_QB01A" up to "SYS_QB16C", which fit the 16-byte buffer.
      std::snprintf(name, sizeof name, "SYS_QB%02d%c", k, "ABC"[s]);
      LoadWindowPicture(e, b.pictures[size_t(s)], name);
    }
    // A button exists only when its A picture loads; B and C may be missing, as StatePicture falls
    // back to A.
    b.state = b.pictures[0].loaded() ? kButtonNormal : kButtonAbsent;
    b.growth = 0;
  }
}

// The name plate's glyph buffer, sized by the settings; none when they give no size.
void MakeNameBuffer(Engine& e) {
  NamePlate& n = e.window.namePlate;
  const int w = e.settings.nameBufferWidth, h = e.settings.nameBufferHeight;
  // With no size, no buffer is made, and RenderName then leaves the plate without an image.
  if (w > 0 && h > 0) {
    n.buffer = CreatePixels(e.platform, w, h);
    FillPixels(e.platform, n.buffer, 0, 0, 0, 0);
  }
  n.state = kPlateHidden;
  n.name.clear();
}

void LoadScreenPictures(Engine& e) {
  WindowState& w = e.window;
  for (int k = 0; k < kBacklogPartCount; ++k) {
    LoadWindowPicture(e, w.backlogParts[size_t(k)], kBacklogPartNames[k]);
  }
  // The side menu pictures load only when the system definition gives the side menu a nonzero x1.
  if (e.systemDefinition.sideMenu.x1 == 0) return;
  for (int k = 0; k < kSideMenuPictureCount; ++k) {
    LoadWindowPicture(e, w.sideMenu[size_t(k)], kSideMenuNames[k]);
  }
}

}  // namespace

// Button states become absent and the face is marked not shown. The name plate's state and name
// are left for MakeNameBuffer to reset.
void ReleaseWindowParts(Engine& e) {
  WindowState& w = e.window;
  for (WindowPicture* p : {&w.frameSource, &w.frame, &w.frame2, &w.overFace, &w.parts, &w.clickIcon,
                           &w.plate, &w.choice, &w.choiceHighlight, &w.sharedHover, &w.sharedHover2,
                           &w.panic, &w.face.main, &w.face.second}) {
    ReleaseWindowPicture(e, *p);
  }
  for (WindowPicture& p : w.backlogParts) ReleaseWindowPicture(e, p);
  for (WindowPicture& p : w.sideMenu) ReleaseWindowPicture(e, p);
  for (QuickButton& b : w.buttons) {
    for (WindowPicture& p : b.pictures) ReleaseWindowPicture(e, p);
    b.state = kButtonAbsent;
  }
  NamePlate& n = w.namePlate;
  if (n.image != kNoHandle) ReleaseImage(e.platform, n.image);
  if (n.buffer != kNoHandle) ReleasePixels(e.platform, n.buffer);
  n.image = kNoHandle;
  n.buffer = kNoHandle;
  w.face.shown = false;
}

void LoadWindowParts(Engine& e) {
  // Releasing first lets a reload after a game is loaded replace every picture instead of keeping
  // old handles.
  ReleaseWindowParts(e);
  WindowState& w = e.window;
  LoadWindowPicture(e, w.frameSource, "sys_tw");
  LoadWindowPicture(e, w.frame2, "sys_tw2");
  LoadWindowPicture(e, w.overFace, "sys_tw_face");
  LoadParts(e);
  LoadWindowPicture(e, w.clickIcon, "sys_clickw");
  LoadWindowPicture(e, w.plate, "sys_np");
  if (!LoadWindowPicture(e, w.choice, "sys_sel")) {
    AdoptWindowPixels(e, w.choice, MakePartsBox(e, kChoiceBoxWidth, kChoiceBoxHeight));
  }
  LoadWindowPicture(e, w.choiceHighlight, "sys_sel2");
  LoadQuickButtons(e);
  LoadWindowPicture(e, w.sharedHover, "SYS_QB_ON");
  LoadWindowPicture(e, w.sharedHover2, "SYS_QB_ON2");
  LoadScreenPictures(e);
  MakeNameBuffer(e);
  // The window image is made last, after every picture has been loaded.
  RemakeWindowImage(e);
}

int MakePartsBox(Engine& e, int width, int height) {
  const WindowPicture& parts = e.window.parts;
  // Example: 48 x 48 parts give 16 x 16 pieces. For a 500 x 40 box, one centre row at y 16 covers
  // x 16 to 496, and the corners at x 484 and y 24 cover the overhang.
  const int tw = parts.width / 3, th = parts.height / 3;
  if (width <= 0 || height <= 0) return kNoHandle;
  PixelsHandle box = CreatePixels(e.platform, width, height);
  FillPixels(e.platform, box, 0, 0, 0, 0);
  // Parts smaller than 3 pixels on a side leave the box fully transparent.
  if (tw <= 0 || th <= 0) return box;
  // Tiles of the centre third first, then the edges along the borders, then the corners, so
  // each later piece covers the cut ends of the earlier ones.
  auto piece = [&](int x, int y, int col, int row) {
    CopyPixelRect(e, box, x, y, parts.pixels, col * tw, row * th, col * tw + tw, row * th + th);
  };
  for (int y = th; y < height - th; y += th) {
    for (int x = tw; x < width - tw; x += tw) piece(x, y, 1, 1);
  }
  for (int x = tw; x < width - tw; x += tw) {
    piece(x, 0, 1, 0);
    piece(x, height - th, 1, 2);
  }
  for (int y = th; y < height - th; y += th) {
    piece(0, y, 0, 1);
    piece(width - tw, y, 2, 1);
  }
  piece(0, 0, 0, 0);
  piece(width - tw, 0, 2, 0);
  piece(0, height - th, 0, 2);
  piece(width - tw, height - th, 2, 2);
  return box;
}

}  // namespace vesk
