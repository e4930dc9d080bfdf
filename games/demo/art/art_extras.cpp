// The extras pages: the gallery, the recollection list and the music room, each in its normal,
// selected and hovered look (full-screen pictures from which the engine copies a slot or button
// rectangle), the thumbnails, the plates of locked and partly seen slots, the completion digits
// and the music room's track pictures. Every place here matches scripts/_VIEW.S.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "art_shapes.h"

namespace demo_art {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kThumbW = 240, kThumbH = 135;
// The gallery's and the recollection list's slots.
constexpr int kSlotX[] = {100, 520, 940}, kSlotY = 160;
// The music room's track rows.
constexpr int kRowX = 100, kRowY[] = {160, 260}, kRowW = 600, kRowH = 80;

struct Box {
  int x1, y1, x2, y2;
};
// Menu buttons to the pages 1 ... 4 along the top.
constexpr Box kMenu[] = {
    {40, 20, 240, 70}, {260, 20, 460, 70}, {480, 20, 680, 70}, {700, 20, 900, 70}};
constexpr Box kExit = {40, 640, 200, 690};
constexpr Box kPrev = {1000, 640, 1080, 690}, kNext = {1100, 640, 1180, 690};
constexpr Box kSetButtons[] = {{560, 640, 610, 690}, {620, 640, 670, 690}};
constexpr Box kPlay = {400, 640, 480, 690}, kPause = {500, 640, 580, 690},
              kStop = {600, 640, 680, 690};

struct Look {
  uint32_t back;
  uint32_t plate;
  uint32_t mark;
};

void Plate(vesk::Image& img, const Box& b, uint32_t colour) {
  FillInside(img, b.x1, b.y1, b.x2, b.y2, colour, [b](double x, double y) {
    const double dx = std::max({b.x1 + 6.0 - x, x - (b.x2 - 6.0), 0.0});
    const double dy = std::max({b.y1 + 6.0 - y, y - (b.y2 - 6.0), 0.0});
    return std::hypot(dx, dy) <= 6.0;
  });
}

// Page d's symbol on its menu button: one to four dots.
void MenuButtons(vesk::Image& img, const Look& look) {
  for (int d = 0; d < 4; ++d) {
    Plate(img, kMenu[d], look.plate);
    const int cx = (kMenu[d].x1 + kMenu[d].x2) / 2;
    for (int i = 0; i <= d; ++i) FillEllipse(img, cx - 14 * d + 28 * i, 45, 6, 6, look.mark);
  }
}

void Arrow(vesk::Image& img, const Box& b, int direction, uint32_t c) {
  const int cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  for (int i = 0; i < 14; ++i) {
    FillRect(img, cx + direction * (7 - i), cy - i * 3 / 4, 1, 1 + i * 3 / 2, c);
  }
}

void ExitButton(vesk::Image& img, const Look& look) {
  Plate(img, kExit, look.plate);
  const int cx = (kExit.x1 + kExit.x2) / 2, cy = (kExit.y1 + kExit.y2) / 2;
  for (int i = -9; i <= 9; ++i) {
    FillRect(img, cx + i, cy + i - 1, 2, 3, look.mark);
    FillRect(img, cx + i, cy - i - 1, 2, 3, look.mark);
  }
}

vesk::Image PageBase(const Look& look) {
  vesk::Image img = Canvas(kWidth, kHeight, look.back);
  FillRect(img, 0, 90, kWidth, 2, look.mark);
  MenuButtons(img, look);
  ExitButton(img, look);
  return img;
}

vesk::Image GalleryPage(const Look& look, uint32_t frame) {
  vesk::Image img = PageBase(look);
  for (int x : kSlotX) FillRect(img, x - 4, kSlotY - 4, kThumbW + 8, kThumbH + 8, frame);
  for (int x : kSlotX) FillRect(img, x, kSlotY, kThumbW, kThumbH, look.back);
  Plate(img, kPrev, look.plate);
  Arrow(img, kPrev, -1, look.mark);
  Plate(img, kNext, look.plate);
  Arrow(img, kNext, 1, look.mark);
  for (int s = 0; s < 2; ++s) {
    Plate(img, kSetButtons[s], look.plate);
    const int cx = (kSetButtons[s].x1 + kSetButtons[s].x2) / 2;
    for (int i = 0; i <= s; ++i) FillRect(img, cx - 6 * s + 12 * i - 3, 660, 6, 10, look.mark);
  }
  return img;
}

vesk::Image MusicPage(const Look& look) {
  vesk::Image img = PageBase(look);
  for (int y : kRowY) Plate(img, {kRowX, y, kRowX + kRowW, y + kRowH}, look.plate);
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i <= t; ++i)
      FillEllipse(img, kRowX + 40 + 30 * i, kRowY[t] + 40, 9, 9, look.mark);
  }
  for (const Box* b : {&kPrev, &kNext, &kPlay, &kPause, &kStop}) Plate(img, *b, look.plate);
  Arrow(img, kPrev, -1, look.mark);
  Arrow(img, kNext, 1, look.mark);
  Arrow(img, kPlay, 1, look.mark);
  FillRect(img, 530, 652, 8, 26, look.mark);
  FillRect(img, 544, 652, 8, 26, look.mark);
  FillRect(img, 628, 652, 24, 26, look.mark);
  return img;
}

// A gradient from `top` to `bottom` with a band of ground, as the story's skies are drawn.
vesk::Image SkyThumb(uint32_t top, uint32_t bottom) {
  vesk::Image img = Canvas(kThumbW, kThumbH, 0xFF000000);
  for (int y = 0; y < kThumbH; ++y) {
    uint32_t colour = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = int((top >> shift) & 0xFF), b = int((bottom >> shift) & 0xFF);
      colour |= uint32_t(a + (b - a) * y / (kThumbH - 1)) << shift;
    }
    FillRect(img, 0, y, kThumbW, 1, colour);
  }
  FillRect(img, 0, kThumbH * 3 / 4, kThumbW, kThumbH / 4, 0xFF3A5A2A);
  return img;
}

vesk::Image RoomThumb() {
  vesk::Image img = Canvas(kThumbW, kThumbH, 0xFF6A4A32);
  FillRect(img, 0, 95, kThumbW, 40, 0xFF4A3020);
  FillRect(img, 150, 20, 60, 50, 0xFF9CC8F0);
  FillEllipse(img, 40, 50, 12, 12, 0xFFF8E0A0);
  return img;
}

vesk::Image NightThumb() {
  vesk::Image img = Canvas(kThumbW, kThumbH, 0xFF0A0E24);
  for (int k = 0; k < 30; ++k)
    FillEllipse(img, (k * 53) % kThumbW, (k * 37) % 100, 1, 1, 0xFFFFFFF0);
  FillRect(img, 0, 108, kThumbW, 27, 0xFF141A1E);
  return img;
}

vesk::Image TowerThumb() {
  vesk::Image img = SkyThumb(0xFF1E3C78, 0xFF9CC8F0);
  FillRect(img, 100, 10, 40, 110, 0xFF8A8070);
  return img;
}

// The flow chart's slot: chapter boxes joined by lines.
vesk::Image ChartThumb() {
  vesk::Image img = Canvas(kThumbW, kThumbH, 0xFF182838);
  FillRect(img, 60, 30, 120, 2, 0xFFB8C8E0);
  FillRect(img, 118, 30, 2, 70, 0xFFB8C8E0);
  for (int x : {30, 150}) FillRect(img, x, 18, 60, 26, 0xFF5A6A8A);
  for (int x : {60, 120}) FillRect(img, x, 90, 60, 26, 0xFFE0B040);
  return img;
}

// A picture the story never shows: its slot stays locked until FULLOPEN.
vesk::Image Secret(int w, int h) {
  vesk::Image img = Canvas(w, h, 0xFF301030);
  FillEllipse(img, w / 2.0, h / 2.0, w / 4.0, h / 3.0, 0xFFE0A0E0);
  return img;
}

vesk::Image Lock() {
  vesk::Image img = Canvas(kThumbW, kThumbH, 0xF0202028);
  FillRect(img, 100, 62, 40, 34, 0xFFA0A0B0);
  StrokeArc(img, 120, 62, 13, 16, 3.1416, 6.2832, 5, 0xFFA0A0B0);
  return img;
}

// A band across the bottom of a partly seen slot.
vesk::Image Partly() {
  vesk::Image img = Canvas(kThumbW, kThumbH, 0);
  FillRect(img, 0, kThumbH - 10, kThumbW, 10, 0xC0E0B040);
  return img;
}

// Ten glyphs 0-9 of 24 x 32 side by side, drawn as seven-segment digits.
vesk::Image Digits() {
  static constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                            0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  vesk::Image img = Canvas(240, 32, 0);
  for (int d = 0; d < 10; ++d) {
    const int x = d * 24 + 4;
    const uint8_t s = kSegments[d];
    const uint32_t c = 0xFFF0E0B0;
    if (s & 0x01) FillRect(img, x + 2, 2, 12, 3, c);
    if (s & 0x02) FillRect(img, x + 14, 4, 3, 11, c);
    if (s & 0x04) FillRect(img, x + 14, 17, 3, 11, c);
    if (s & 0x08) FillRect(img, x + 2, 27, 12, 3, c);
    if (s & 0x10) FillRect(img, x, 17, 3, 11, c);
    if (s & 0x20) FillRect(img, x, 4, 3, 11, c);
    if (s & 0x40) FillRect(img, x + 2, 14, 12, 3, c);
  }
  return img;
}

// The music room's picture for track t: t + 1 notes.
vesk::Image TrackPicture(int t) {
  vesk::Image img = Canvas(400, 300, 0xFF182838);
  for (int i = 0; i <= t; ++i) {
    const int x = 120 + 120 * i;
    FillEllipse(img, x, 200, 22, 16, 0xFFF0E0B0);
    FillRect(img, x + 18, 90, 5, 110, 0xFFF0E0B0);
  }
  return img;
}

void DrawLooks(const ArtSink& sink, const std::string& name, vesk::Image (*page)(const Look&)) {
  Save(sink, name, page({0xFF1A2030, 0xFF34405A, 0xFFB8C8E0}));
  Save(sink, name + "_SEL", page({0xFF1A2030, 0xFFE0B040, 0xFF302008}));
  Save(sink, name + "_ON", page({0xFF1A2030, 0xFF5A6A8A, 0xFFFFFFFF}));
}

}  // namespace

void DrawExtrasArt(const ArtSink& sink) {
  DrawLooks(sink, "EX_GALLERY", [](const Look& l) { return GalleryPage(l, 0xFF404A60); });
  DrawLooks(sink, "EX_SCENES", [](const Look& l) { return GalleryPage(l, 0xFF605040); });
  DrawLooks(sink, "EX_MUSIC", MusicPage);
  Save(sink, "EX_TH_SKY", SkyThumb(0xFF1E3C78, 0xFF9CC8F0));
  Save(sink, "EX_TH_DUSK", SkyThumb(0xFF2A1840, 0xFFF0A060));
  Save(sink, "EX_TH_ROOM", RoomThumb());
  Save(sink, "EX_TH_NIGHT", NightThumb());
  Save(sink, "EX_TH_TOWER", TowerThumb());
  Save(sink, "EX_TH_SECRET", Secret(kThumbW, kThumbH));
  Save(sink, "EX_TH_CHART", ChartThumb());
  Save(sink, "EX_SECRET", Secret(kWidth, kHeight));
  Save(sink, "EX_LOCK", Lock());
  Save(sink, "EX_PART", Partly());
  Save(sink, "EX_DIGITS", Digits());
  Save(sink, "EX_TRACK1", TrackPicture(0));
  Save(sink, "EX_TRACK2", TrackPicture(1));
}

}  // namespace demo_art
