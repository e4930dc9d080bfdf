// The save and load screen's pictures: the screen in its normal, highlighted and hovered looks
// (full-screen pictures from which the engine copies a button or tab rectangle), the slot frame
// plain and hovered, and the star that marks the latest save. Saving is drawn in blue, loading
// in green. Every place here matches the save-screen lines of config.ini.
#include <cmath>

#include "art.h"
#include "art_shapes.h"

namespace demo_art {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kTabs = 10, kTabX = 80, kTabY = 62, kTabW = 48, kTabH = 36, kTabStep = 56;
constexpr int kButtonY = 662, kButtonH = 40;
constexpr int kSlotW = 520, kSlotH = 100;

// The eight buttons from left to right: previous, next, save, load, copy, move, delete, close.
struct ButtonPlace {
  int left, right;
};
constexpr ButtonPlace kButtons[] = {{80, 140},  {150, 210}, {400, 500},  {510, 610},
                                    {760, 860}, {870, 970}, {980, 1080}, {1120, 1200}};

struct Look {
  uint32_t back;   // the screen's colour
  uint32_t plate;  // buttons and tabs
  uint32_t mark;   // their symbols
};

void RoundPlate(vesk::Image& img, int x, int y, int w, int h, uint32_t argb) {
  FillInside(img, x, y, x + w, y + h, argb, [x, y, w, h](double px, double py) {
    const double dx = std::fmax(std::fmax(x + 6.0 - px, px - (x + w - 6.0)), 0.0);
    const double dy = std::fmax(std::fmax(y + 6.0 - py, py - (y + h - 6.0)), 0.0);
    return std::hypot(dx, dy) <= 6.0;
  });
}

// A symbol for button b centred on (cx, cy).
void Symbol(vesk::Image& img, int b, int cx, int cy, uint32_t c) {
  switch (b) {
    case 0:  // previous page: a triangle pointing left
      for (int i = 0; i < 12; ++i) FillRect(img, cx - 6 + i, cy - i * 3 / 4, 1, 1 + i * 3 / 2, c);
      break;
    case 1:  // next page: pointing right
      for (int i = 0; i < 12; ++i) FillRect(img, cx + 6 - i, cy - i * 3 / 4, 1, 1 + i * 3 / 2, c);
      break;
    case 2:  // save: a box with a slot
      FillRect(img, cx - 9, cy - 9, 18, 18, c);
      FillRect(img, cx - 4, cy - 9, 8, 6, 0);
      break;
    case 3:  // load: an arrow up
      FillTrapezoid(img, cy - 10, cx, cx, cy - 1, cx - 9, cx + 9, c);
      FillRect(img, cx - 2, cy - 1, 5, 10, c);
      break;
    case 4:  // copy: two overlapping sheets
      FillRect(img, cx - 10, cy - 9, 13, 15, c);
      FillRect(img, cx - 3, cy - 4, 13, 15, c);
      FillRect(img, cx - 1, cy - 2, 9, 11, 0);
      break;
    case 5:  // move: an arrow right
      FillRect(img, cx - 10, cy - 2, 12, 5, c);
      for (int i = 0; i < 9; ++i) FillRect(img, cx + 2 + i, cy - 8 + i, 1, 17 - 2 * i, c);
      break;
    case 6:  // delete: a cross
      for (int i = -8; i <= 8; ++i) {
        FillRect(img, cx + i, cy + i - 1, 2, 2, c);
        FillRect(img, cx + i, cy - i - 1, 2, 2, c);
      }
      break;
    default:  // close: a frame
      FillRect(img, cx - 9, cy - 9, 18, 3, c);
      FillRect(img, cx - 9, cy + 6, 18, 3, c);
      FillRect(img, cx - 9, cy - 9, 3, 18, c);
      FillRect(img, cx + 6, cy - 9, 3, 18, c);
      break;
  }
}

vesk::Image Screen(const Look& look) {
  vesk::Image img = Canvas(kWidth, kHeight, look.back);
  FillRect(img, 0, 0, kWidth, 48, look.back + 0x00101010);
  FillRect(img, 0, 48, kWidth, 2, look.mark);
  for (int k = 0; k < kTabs; ++k) {
    const int x = kTabX + k * kTabStep;
    RoundPlate(img, x, kTabY, kTabW, kTabH, look.plate);
    for (int d = 0; d <= k; ++d)
      FillRect(img, x + 8 + (d % 5) * 7, kTabY + 10 + d / 5 * 10, 4, 4, look.mark);
  }
  for (int b = 0; b < 8; ++b) {
    const ButtonPlace& p = kButtons[b];
    RoundPlate(img, p.left, kButtonY, p.right - p.left, kButtonH, look.plate);
    Symbol(img, b, (p.left + p.right) / 2, kButtonY + kButtonH / 2, look.mark);
  }
  return img;
}

vesk::Image SlotFrame(uint32_t fill, uint32_t rim) {
  vesk::Image img = Canvas(kSlotW, kSlotH, 0);
  RoundPlate(img, 0, 0, kSlotW, kSlotH, rim);
  RoundPlate(img, 2, 2, kSlotW - 4, kSlotH - 4, fill);
  return img;
}

vesk::Image Star() {
  vesk::Image img = Canvas(24, 24, 0);
  FillInside(img, 0, 0, 24, 24, 0xFFFFD040, [](double x, double y) {
    const double dx = x - 12, dy = y - 12;
    const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    return r <= 6 + 5 * std::pow(std::fabs(std::cos(2.5 * a + 1.5708 * 2.5)), 3.0);
  });
  return img;
}

void DrawMode(const ArtSink& sink, const char* prefix, uint32_t back, uint32_t plate) {
  const std::string p(prefix);
  Save(sink, p + "1", Screen({back, plate, 0xFFB8C8E0}));
  Save(sink, p + "2", Screen({back, 0xFFE0B040, 0xFF302008}));
  Save(sink, p + "_ON", Screen({back, plate | 0x00303030, 0xFFFFFFFF}));
}

}  // namespace

void DrawSaveArt(const ArtSink& sink) {
  DrawMode(sink, "SYS_SV", 0xFF101C38, 0xFF2C4478);
  DrawMode(sink, "SYS_LD", 0xFF0E2A20, 0xFF2A6048);
  Save(sink, "SYS_SV3", SlotFrame(0xA0142038, 0xE08098C0));
  Save(sink, "SYS_SV4", SlotFrame(0xC0284070, 0xFFE0E8FF));
  Save(sink, "SYS_LD3", SlotFrame(0xA0102C20, 0xE080C0A0));
  Save(sink, "SYS_LD4", SlotFrame(0xC0205040, 0xFFE0FFE8));
  Save(sink, "SYS_SV_LATEST", Star());
}

}  // namespace demo_art
