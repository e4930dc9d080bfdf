// The message window's pictures: the window panel, the name plate, the click-wait icon, the
// frame pieces, the quick buttons and a speaker's face. Sizes follow the demo's config.ini.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace demo_art {

namespace {

constexpr uint32_t kPanel = 0x101C34;   // deep blue
constexpr uint32_t kBorder = 0xB8D0F0;  // pale blue rim
constexpr uint32_t kIcon = 0xF0F4FF;

uint32_t Argb(int alpha, uint32_t rgb) {
  return uint32_t(std::clamp(alpha, 0, 255)) << 24 | (rgb & 0xFFFFFF);
}

// Distance from (x, y) to the inside of a w x h box with corners rounded by r; negative inside.
double RoundedDistance(double x, double y, int w, int h, int r) {
  const double cx = std::clamp(x, double(r), double(w - 1 - r));
  const double cy = std::clamp(y, double(r), double(h - 1 - r));
  return std::hypot(x - cx, y - cy) - r;
}

// A translucent rounded panel with a soft rim that fades out over its last two pixels.
vesk::Image Panel(int w, int h, int r, int fillAlpha, uint32_t fill, uint32_t rim) {
  vesk::Image img = Canvas(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double d = RoundedDistance(x + 0.5, y + 0.5, w, h, r);
      if (d > 0.5) continue;
      const double edge = std::min(1.0, 0.5 - d);  // antialiased outer edge
      // A slight vertical gradient makes the panel read as glass.
      const int alpha = fillAlpha + (h - y) * 24 / h;
      uint32_t argb = Argb(int(alpha * edge), fill);
      if (d > -2.5) argb = Argb(int(220 * edge), rim);
      Put(img, x, y, argb);
    }
  }
  return img;
}

void Disc(vesk::Image& img, double cx, double cy, double r, uint32_t argb) {
  for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y) {
    for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= r) Put(img, x, y, argb);
    }
  }
}

// Eight cells of a small chevron that bobs down and back.
vesk::Image ClickIcon() {
  constexpr int kCell = 24, kCells = 8;
  vesk::Image img = Canvas(kCell * kCells, kCell, 0);
  for (int c = 0; c < kCells; ++c) {
    const int bob = c < kCells / 2 ? c : kCells - c;
    const int top = 6 + bob;
    for (int row = 0; row < 8; ++row) {
      FillRect(img, c * kCell + 4 + row, top + row, 16 - 2 * row, 2, Argb(255, kIcon));
    }
  }
  return img;
}

// One quick-button face: a rounded pill with an icon drawn by `icon` in the given colour.
template <typename IconFn>
vesk::Image Button(int state, IconFn icon) {
  const uint32_t fills[] = {0x28385C, 0x4070B0, 0x80A8E0};
  vesk::Image img = Panel(40, 22, 10, state == 0 ? 150 : 210, fills[state], kBorder);
  icon(img, state == 2 ? 0xFF102040u : 0xFFF0F4FFu);
  return img;
}

void SkipIcon(vesk::Image& img, uint32_t c) {
  for (int i = 0; i < 6; ++i) {
    FillRect(img, 12 + i, 5 + i, 1, 12 - 2 * i, c);
    FillRect(img, 20 + i, 5 + i, 1, 12 - 2 * i, c);
  }
}
void HideIcon(vesk::Image& img, uint32_t c) {
  FillRect(img, 12, 10, 16, 3, c);
}
void BacklogIcon(vesk::Image& img, uint32_t c) {
  for (int i = 0; i < 3; ++i) FillRect(img, 12, 6 + 4 * i, 16, 2, c);
}
void AutoIcon(vesk::Image& img, uint32_t c) {
  for (int i = 0; i < 7; ++i) FillRect(img, 16 + i, 4 + i, 1, 14 - 2 * i, c);
}
void SaveIcon(vesk::Image& img, uint32_t c) {
  FillRect(img, 13, 5, 14, 12, c);
  FillRect(img, 16, 5, 8, 4, 0x00000000);
}
void LoadIcon(vesk::Image& img, uint32_t c) {
  FillRect(img, 19, 8, 3, 10, c);
  for (int i = 0; i < 5; ++i) FillRect(img, 16 + i, 8 - i, 9 - 2 * i, 1, c);
}
void SettingsIcon(vesk::Image& img, uint32_t c) {
  Disc(img, 20, 11, 6, c);
  Disc(img, 20, 11, 2.5, 0x00000000);
}

// A speaker: a round face under dark hair with a wavy fringe, eyes, cheeks and a small smile,
// on a transparent ground.
vesk::Image Face() {
  constexpr uint32_t kHair = 0xFF2A2440, kSkin = 0xFFF6D8C4;
  vesk::Image img = Canvas(200, 240, 0);
  Disc(img, 100, 112, 88, kHair);
  FillRect(img, 12, 112, 176, 128, kHair);  // hair falling to the shoulders
  FillRect(img, 84, 190, 32, 50, kSkin);    // neck
  Disc(img, 100, 140, 64, kSkin);
  for (int x = 36; x < 164; ++x) {
    const int fringe = 104 + int(6 * std::sin(x / 7.0));
    for (int y = 60; y < fringe; ++y) Put(img, x, y, kHair);
  }
  for (int side : {-1, 1}) {
    Disc(img, 100 + 26 * side, 142, 9, 0xFF3050A0);  // eyes with a highlight
    Disc(img, 103 + 26 * side, 139, 3, 0xFFFFFFFF);
    Disc(img, 100 + 40 * side, 166, 8, 0xFFF8C0B8);  // cheeks
  }
  for (int x = -10; x <= 10; ++x) Put(img, 100 + x, 182 - x * x / 20, 0xFFB05050);  // smile
  return img;
}

}  // namespace

void DrawWindowArt(const ArtSink& sink) {
  Save(sink, "SYS_TW", Panel(1180, 200, 18, 150, kPanel, kBorder));
  Save(sink, "SYS_NP", Panel(272, 44, 14, 200, 0x30487C, kBorder));
  Save(sink, "SYS_CLICKW", ClickIcon());
  Save(sink, "WIN_PARTS", Panel(48, 48, 12, 190, kPanel, kBorder));
  Save(sink, "FACE_AOI", Face());
  struct QuickButtonArt {
    int number;
    void (*icon)(vesk::Image&, uint32_t);
  };
  const QuickButtonArt buttons[] = {{1, SkipIcon}, {2, HideIcon}, {3, BacklogIcon}, {4, AutoIcon},
                                    {7, SaveIcon}, {8, LoadIcon}, {9, SettingsIcon}};
  for (const QuickButtonArt& b : buttons) {
    for (int state = 0; state < 3; ++state) {
      const std::string name = "SYS_QB0" + std::to_string(b.number) + "ABC"[state];
      Save(sink, name, Button(state, b.icon));
    }
  }
}

}  // namespace demo_art
