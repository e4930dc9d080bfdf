// The system screens' pictures: the title screen, the dialog panel and the side menu in its five
// looks (base, items enabled, disabled, hovered and pressed). The dialog's buttons are left to the
// engine, which labels its own when a game has none. Item places follow scripts/_SYSTEM.S.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "art_shapes.h"

namespace demo_art {

namespace {

constexpr int kSideWidth = 160, kSideHeight = 400;
constexpr int kItemTop = 20, kItemHeight = 40, kItemCount = 9;

// A dark translucent rounded plate with a pale rim.
vesk::Image Plate(int w, int h, uint32_t fill, uint32_t rim) {
  vesk::Image img = Canvas(w, h, 0);
  FillInside(img, 0, 0, w, h, rim, [w, h](double x, double y) {
    const double dx = std::max({8.0 - x, x - (w - 8.0), 0.0});
    const double dy = std::max({8.0 - y, y - (h - 8.0), 0.0});
    return std::hypot(dx, dy) <= 8.0;
  });
  FillInside(img, 2, 2, w - 2, h - 2, fill, [w, h](double x, double y) {
    const double dx = std::max({10.0 - x, x - (w - 10.0), 0.0});
    const double dy = std::max({10.0 - y, y - (h - 10.0), 0.0});
    return std::hypot(dx, dy) <= 8.0;
  });
  return img;
}

// Item k's icon (in the order of _SYSTEM.S: close, end, title, save, load, backlog, auto, skip,
// settings), centred on (cx, cy).
void Icon(vesk::Image& img, int k, int cx, int cy, uint32_t c) {
  switch (k) {
    case 0:  // close: a cross
      for (int i = -7; i <= 7; ++i) {
        FillRect(img, cx + i, cy + i - 1, 2, 2, c);
        FillRect(img, cx + i, cy - i - 1, 2, 2, c);
      }
      break;
    case 1:  // end: a ring broken at the top and a bar
      StrokeArc(img, cx, cy + 1, 8, 8, -1.1, 4.2, 2.5, c);
      FillRect(img, cx - 1, cy - 10, 3, 10, c);
      break;
    case 2:  // title: a house
      FillTrapezoid(img, cy - 9, cx, cx, cy - 1, cx - 10, cx + 10, c);
      FillRect(img, cx - 7, cy - 1, 14, 10, c);
      break;
    case 3:  // save: a box with a slot
      FillRect(img, cx - 8, cy - 8, 16, 16, c);
      FillRect(img, cx - 4, cy - 8, 8, 5, 0);
      break;
    case 4:  // load: an arrow up
      FillTrapezoid(img, cy - 9, cx, cx, cy - 1, cx - 8, cx + 8, c);
      FillRect(img, cx - 2, cy - 1, 5, 10, c);
      break;
    case 5:  // backlog: lines
      for (int i = 0; i < 3; ++i) FillRect(img, cx - 9, cy - 7 + 6 * i, 18, 2, c);
      break;
    case 6:  // auto: a triangle
      for (int i = 0; i < 14; ++i) FillRect(img, cx - 6 + i, cy - 8 + i / 2, 1, 16 - i, c);
      break;
    case 7:  // skip: two triangles
      for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < 8; ++i) FillRect(img, cx - 9 + 9 * t + i, cy - 7 + i, 1, 14 - 2 * i, c);
      }
      break;
    default:  // settings: a ring
      StrokeArc(img, cx, cy, 7, 7, 0, 6.3, 3, c);
      break;
  }
}

// The side menu with every item drawn in one look.
vesk::Image SideMenu(uint32_t itemFill, uint32_t iconColour) {
  vesk::Image img = Plate(kSideWidth, kSideHeight, 0xC0142038, 0xE0B8D0F0);
  for (int k = 0; k < kItemCount; ++k) {
    const int top = kItemTop + k * kItemHeight;
    if (itemFill != 0) {
      vesk::Image pill = Plate(kSideWidth - 20, kItemHeight - 6, itemFill, 0xFFB8D0F0);
      for (int y = 0; y < pill.height; ++y) {
        for (int x = 0; x < pill.width; ++x) {
          const uint8_t* p = &pill.bgra[(size_t(y) * size_t(pill.width) + size_t(x)) * 4];
          const uint32_t argb =
              uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
          if (p[3] != 0) Put(img, 10 + x, top + 3 + y, argb);
        }
      }
    }
    if (iconColour != 0) Icon(img, k, kSideWidth / 2, top + kItemHeight / 2, iconColour);
  }
  return img;
}

// The title: a night sky over hills with a rising moon.
vesk::Image Title() {
  vesk::Image img = Canvas(1280, 720, 0xFF000000);
  for (int y = 0; y < 720; ++y) {
    const int t = y * 255 / 719;
    FillRect(img, 0, y, 1280, 1,
             0xFF000000u | uint32_t(10 + t / 8) << 16 | uint32_t(16 + t / 5) << 8 |
                 uint32_t(48 + t / 3));
  }
  FillEllipse(img, 900, 260, 90, 90, 0xFFF4ECC8);
  FillEllipse(img, 930, 240, 80, 80, 0xFF18305A);
  FillEllipse(img, 300, 820, 700, 260, 0xFF1C3A2C);
  FillEllipse(img, 1050, 860, 620, 260, 0xFF244832);
  return img;
}

}  // namespace

void DrawMenuArt(const ArtSink& sink) {
  Save(sink, "TITLE", Title());
  Save(sink, "SYS_PANEL", Plate(480, 200, 0xE0101C34, 0xFFB8D0F0));
  Save(sink, "SIDEM_BASE", SideMenu(0, 0));
  Save(sink, "SIDEM_OFF", SideMenu(0xC028385C, 0xFFF0F4FF));
  Save(sink, "SIDEM_NONE", SideMenu(0x80202838, 0xFF606878));
  Save(sink, "SIDEM_ON", SideMenu(0xE04070B0, 0xFFFFFFFF));
  Save(sink, "SIDEM_CLICK", SideMenu(0xFF80A8E0, 0xFF102040));
}

}  // namespace demo_art
