// The settings screen's pictures: the whole screen in its normal look (SYS_CFG1) and with every
// control lit (SYS_CFG2), and the slider knob (SYS_CFG3). The engine cuts each lit control out of
// SYS_CFG2, so both pictures share one layout, which config.ini (the controls' rectangles) and
// scripts/_SYSTEM.S (the five-step speed buttons) repeat.
#include <cmath>

#include "art.h"
#include "art_shapes.h"

namespace demo_art {

namespace {

constexpr int kW = 1280, kH = 720;
constexpr int kLabelX = 300, kFirstX = 400, kStepX = 110, kButtonW = 96;
constexpr int kSliderX = 400, kSliderW = 400, kSliderH = 30;
constexpr int kMuteX = 820;
constexpr uint32_t kIcon = 0xFFE8F0FF, kIconDim = 0xFF8090B0;

struct Look {
  uint32_t fill, rim;
};
constexpr Look kNormal{0xFF22324E, 0xFF5A6E96}, kLit{0xFF3E74C4, 0xFFCFE2FF};

void Button(vesk::Image& img, int x, int y, int w, int h, const Look& look) {
  FillRect(img, x, y, w, h, look.rim);
  FillRect(img, x + 2, y + 2, w - 4, h - 4, look.fill);
}

// n small bars rising left to right: how fast a speed step is.
void Bars(vesk::Image& img, int x, int y, int n) {
  for (int i = 0; i < n; ++i) FillRect(img, x + 30 + 8 * i, y + 26 - 4 * i, 5, 4 + 4 * i, kIcon);
}

void Dots(vesk::Image& img, int x, int y, int n) {
  for (int i = 0; i < n; ++i) FillEllipse(img, x + 48 - 7 * (n - 1) + 14 * i, y + 18, 4, 4, kIcon);
}

void Speaker(vesk::Image& img, int x, int y, uint32_t c) {
  FillRect(img, x, y + 9, 8, 12, c);
  FillTrapezoid(img, y + 2, x + 14, x + 14, y + 28, x + 6, x + 6, c);
  FillTrapezoid(img, y + 2, x + 6, x + 14, y + 28, x + 6, x + 14, c);
}

void Cross(vesk::Image& img, int cx, int cy, uint32_t c) {
  for (int i = -8; i <= 8; ++i) {
    FillRect(img, cx + i, cy + i - 1, 3, 3, c);
    FillRect(img, cx + i, cy - i - 1, 3, 3, c);
  }
}

void Check(vesk::Image& img, int cx, int cy, uint32_t c) {
  for (int i = 0; i <= 6; ++i) FillRect(img, cx - 10 + i, cy + i - 2, 3, 3, c);
  for (int i = 0; i <= 14; ++i) FillRect(img, cx - 4 + i, cy + 4 - i, 3, 3, c);
}

// The label pictograms left of each row.
void Labels(vesk::Image& img) {
  for (int row = 0; row < 2; ++row) {  // text and auto speed: a page with chevrons
    const int y = 90 + 50 * row;
    FillRect(img, kLabelX, y + 4, 22, 28, kIcon);
    for (int i = 0; i < 3; ++i) FillRect(img, kLabelX + 4, y + 10 + 7 * i, 14, 2, 0xFF22324E);
    if (row == 1)
      FillTrapezoid(img, y + 8, kLabelX + 30, kLabelX + 30, y + 28, kLabelX + 30, kLabelX + 46,
                    kIcon);
  }
  for (int row = 0; row < 5; ++row) {  // master, music, voice, effects, ambience
    const int y = 200 + 45 * row;
    Speaker(img, kLabelX, y, kIcon);
    for (int i = 0; i <= row; ++i)
      FillRect(img, kLabelX + 24 + 6 * i, y + 22 - 3 * i, 4, 6 + 3 * i, kIconDim);
  }
  FillRect(img, kLabelX, 428, 40, 24, kIconDim);  // opacity: a half-filled window
  FillRect(img, kLabelX, 428, 20, 24, kIcon);
  for (int i = 0; i < 2; ++i) {  // skip: a double arrow
    FillTrapezoid(img, 482, kLabelX + 14 * i, kLabelX + 14 * i, 510, kLabelX + 14 * i,
                  kLabelX + 14 * i + 14, kIcon);
  }
  FillEllipse(img, kLabelX + 14, 548, 12, 16, kIcon);  // right click: a mouse, right half lit
  FillRect(img, kLabelX + 2, 532, 12, 16, kIconDim);
}

void Controls(vesk::Image& img, const Look& look) {
  for (int i = 0; i < 5; ++i) {
    const int x = kFirstX + kStepX * i;
    Button(img, x, 90, kButtonW, 36, look);  // text speed 90..94
    Bars(img, x, 90, i + 1);
    Button(img, x, 140, kButtonW, 36, look);  // auto speed 95..99
    Bars(img, x, 140, i + 1);
    Button(img, x, 530, kButtonW, 36, look);  // right-click actions 14..18
    Dots(img, x, 530, i + 1);
  }
  for (int i = 0; i < 3; ++i) {  // skip modes 11..13
    Button(img, kFirstX + kStepX * i, 480, kButtonW, 36, look);
    Dots(img, kFirstX + kStepX * i, 480, i + 1);
  }
  for (int row = 0; row < 6; ++row) {  // sliders 23..27 and the opacity 29
    const int y = row < 5 ? 200 + 45 * row : 425;
    FillRect(img, kSliderX, y + 12, kSliderW, 6, look.rim);
    if (row >= 1 && row <= 4) {  // the mutes 19..22 beside music, voice, effects and ambience
      Button(img, kMuteX, y, kButtonW, kSliderH, look);
      Speaker(img, kMuteX + 24, y, kIcon);
      Cross(img, kMuteX + 62, y + 15, kIcon);
    }
  }
  Button(img, 600, 620, 140, 44, look);  // the font chooser 30: a hollow letter A
  FillTrapezoid(img, 628, 670, 670, 656, 654, 686, kIcon);
  FillTrapezoid(img, 638, 670, 670, 656, 662, 678, look.fill);
  FillRect(img, 662, 646, 16, 3, kIcon);
  Button(img, 760, 620, 140, 44, look);  // keep 64
  Check(img, 830, 642, kIcon);
  Button(img, 920, 620, 140, 44, look);  // cancel 65
  Cross(img, 990, 642, kIcon);
  Button(img, 1080, 620, 140, 44, look);  // reset 66
  StrokeArc(img, 1150, 642, 11, 11, 0.6, 5.6, 3, kIcon);
}

vesk::Image Screen(const Look& look) {
  vesk::Image img = Canvas(kW, kH, 0xFF0C1426);
  FillRect(img, 260, 60, 1000, 620, 0xFF142038);
  FillRect(img, 880, 425, 360, 100, 0xFF0A1020);  // behind the text sample (82)
  Labels(img);
  Controls(img, look);
  return img;
}

vesk::Image Knob() {
  vesk::Image img = Canvas(16, kSliderH, 0);
  FillRect(img, 0, 0, 16, kSliderH, 0xFFCFE2FF);
  FillRect(img, 2, 2, 12, kSliderH - 4, 0xFF3E74C4);
  return img;
}

}  // namespace

void DrawSettingsArt(const ArtSink& sink) {
  Save(sink, "SYS_CFG1", Screen(kNormal));
  Save(sink, "SYS_CFG2", Screen(kLit));
  Save(sink, "SYS_CFG3", Knob());
}

}  // namespace demo_art
