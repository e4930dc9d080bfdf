// Choices: the menu button and its highlight, and the room of doors shown as a click map.
#include "art.h"

namespace demo_art {

namespace {

constexpr int kButtonWidth = 600;
constexpr int kButtonHeight = 52;

// A translucent panel with a two-pixel rim, cut at the corners so it reads as a button.
vesk::Image Button(uint32_t fill, uint32_t rim) {
  vesk::Image img = Canvas(kButtonWidth, kButtonHeight, fill);
  FillRect(img, 0, 0, kButtonWidth, 2, rim);
  FillRect(img, 0, kButtonHeight - 2, kButtonWidth, 2, rim);
  FillRect(img, 0, 0, 2, kButtonHeight, rim);
  FillRect(img, kButtonWidth - 2, 0, 2, kButtonHeight, rim);
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 4 - i; ++k) {
      Put(img, k, i, 0);
      Put(img, kButtonWidth - 1 - k, i, 0);
      Put(img, k, kButtonHeight - 1 - i, 0);
      Put(img, kButtonWidth - 1 - k, kButtonHeight - 1 - i, 0);
    }
  }
  return img;
}

// The doors' rectangles; the click map in _MAP.S uses the same numbers.
struct Door {
  int x, y, w, h;
};
constexpr Door kDoors[] = {{300, 180, 220, 380}, {760, 180, 220, 380}};

void DrawDoor(vesk::Image& img, const Door& d, uint32_t wood, uint32_t frame, uint32_t knob) {
  FillRect(img, d.x, d.y, d.w, d.h, frame);
  FillRect(img, d.x + 12, d.y + 12, d.w - 24, d.h - 12, wood);
  for (int panel = 0; panel < 2; ++panel) {
    FillRect(img, d.x + 32, d.y + 40 + panel * 170, d.w - 64, 130, frame);
    FillRect(img, d.x + 38, d.y + 46 + panel * 170, d.w - 76, 118, wood);
  }
  FillRect(img, d.x + d.w - 44, d.y + d.h / 2, 14, 14, knob);
}

vesk::Image Room(uint32_t wood, uint32_t frame, uint32_t knob) {
  vesk::Image img = Canvas(1280, 720, 0xFF3C3448);
  FillRect(img, 0, 560, 1280, 160, 0xFF5A4632);
  FillRect(img, 0, 556, 1280, 4, 0xFF2A2030);
  for (const Door& d : kDoors) DrawDoor(img, d, wood, frame, knob);
  return img;
}

}  // namespace

void DrawChoiceArt(const ArtSink& sink) {
  Save(sink, "SYS_SEL", Button(0xC0182848, 0xFFA0B4E0));
  Save(sink, "SYS_SEL2", Button(0xE0305890, 0xFFFFFFFF));
  Save(sink, "MAP_DOORS", Room(0xFF6A4228, 0xFF40281A, 0xFFC8A040));
  Save(sink, "MAP_DOORS_LIT", Room(0xFFB07840, 0xFFF0D890, 0xFFFFF0A0));
}

}  // namespace demo_art
