// The flow chart's and the staff roll's pictures. The chart: the chapter page "CP01", the
// chapters' scene page and the scenes' point page, each with its node-sized "_ONM" (pointer
// over an opened node), "_CLICK" and "_MASK" (a closed node) pictures; the exit and page
// buttons; a thumbnail for each point. The roll: two backgrounds it cross-fades between.
// Node places match games/demo/scripts/SELTREE.S.
#include <string>

#include "art.h"
#include "art_shapes.h"

namespace demo_art {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kNodeW = 420, kNodeH = 90;
constexpr int kButton = 48;
constexpr int kThumbW = 192, kThumbH = 108;

// A page of the chart: a vertical gradient with faint guide lines every 60 pixels.
vesk::Image ChartPage(uint32_t top, uint32_t bottom) {
  vesk::Image img = Canvas(kWidth, kHeight, 0xFF000000);
  for (int y = 0; y < kHeight; ++y) {
    uint32_t colour = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = int((top >> shift) & 0xFF), b = int((bottom >> shift) & 0xFF);
      colour |= uint32_t(a + (b - a) * y / (kHeight - 1)) << shift;
    }
    FillRect(img, 0, y, kWidth, 1, colour);
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x % 60 == 0 || y % 60 == 0) Blend(img, x, y, 0x18FFFFFF, 1.0);
    }
  }
  return img;
}

// The node frames the engine draws over a page: a lit border, a pressed look, a closed cover.
void NodeLooks(const ArtSink& sink, const std::string& page) {
  vesk::Image lit = Canvas(kNodeW, kNodeH, 0x30FFE080);
  for (int i = 0; i < 3; ++i) {
    FillRect(lit, i, i, kNodeW - 2 * i, 1, 0xFFFFD040);
    FillRect(lit, i, kNodeH - 1 - i, kNodeW - 2 * i, 1, 0xFFFFD040);
    FillRect(lit, i, i, 1, kNodeH - 2 * i, 0xFFFFD040);
    FillRect(lit, kNodeW - 1 - i, i, 1, kNodeH - 2 * i, 0xFFFFD040);
  }
  Save(sink, page + "_ONM", lit);
  Save(sink, page + "_CLICK", Canvas(kNodeW, kNodeH, 0x60FFFFFF));
  vesk::Image closed = Canvas(kNodeW, kNodeH, 0xE0303038);
  for (int x = -kNodeH; x < kNodeW; x += 24) {
    for (int y = 0; y < kNodeH; ++y) Put(closed, x + y, y, 0xFF484858);
  }
  FillEllipse(closed, kNodeW / 2.0, kNodeH / 2.0 - 6, 12, 12, 0xFF9090A0);
  FillRect(closed, kNodeW / 2 - 14, kNodeH / 2 - 4, 28, 22, 0xFF9090A0);
  Save(sink, page + "_MASK", closed);
}

// A round button with an arrow (dir -1 left, 1 right) or a dot (dir 0).
vesk::Image Button(uint32_t plate, int dir) {
  vesk::Image img = Canvas(kButton, kButton, 0);
  FillEllipse(img, kButton / 2.0, kButton / 2.0, kButton / 2.0 - 1, kButton / 2.0 - 1, plate);
  const int c = kButton / 2;
  if (dir == 0) {
    FillEllipse(img, c, c, 6, 6, 0xFFFFFFFF);
  } else {
    for (int i = 0; i < 14; ++i)
      FillRect(img, c + 7 * dir - i * dir, c - i / 2, 1, 1 + i, 0xFFFFFFFF);
  }
  return img;
}

vesk::Image ExitButton(uint32_t plate) {
  vesk::Image img = Canvas(120, kButton, 0);
  FillRect(img, 0, 0, 120, kButton, plate);
  for (int i = 0; i < 20; ++i) {
    Put(img, 50 + i, 14 + i, 0xFFFFFFFF);
    Put(img, 51 + i, 14 + i, 0xFFFFFFFF);
    Put(img, 69 - i, 14 + i, 0xFFFFFFFF);
    Put(img, 70 - i, 14 + i, 0xFFFFFFFF);
  }
  return img;
}

vesk::Image Thumbnail(int n) {
  const uint32_t hue = 0xFF000000u | uint32_t(40 + 25 * n) << 16 | uint32_t(160 - 12 * n) << 8 |
                       uint32_t(90 + 18 * n);
  vesk::Image img = Canvas(kThumbW, kThumbH, hue);
  FillEllipse(img, 40 + 14 * n, 40, 22, 22, 0xC0FFFFFF);
  FillRect(img, 0, kThumbH * 2 / 3, kThumbW, kThumbH / 3, 0x60000000);
  return img;
}

// A roll background: a dark field with a soft light in one corner.
vesk::Image RollBackground(uint32_t field, double cx, double cy, uint32_t light) {
  vesk::Image img = Canvas(kWidth, kHeight, field);
  for (int r = 9; r >= 1; --r) FillEllipse(img, cx, cy, 70.0 * r, 50.0 * r, light);
  return img;
}

}  // namespace

void DrawChartArt(const ArtSink& sink) {
  Save(sink, "CP01", ChartPage(0xFF101830, 0xFF304868));
  Save(sink, "FC_SCENES", ChartPage(0xFF182818, 0xFF406040));
  Save(sink, "FC_POINTS", ChartPage(0xFF281818, 0xFF684040));
  for (const char* page : {"CP01", "FC_SCENES", "FC_POINTS"}) NodeLooks(sink, page);
  Save(sink, "ST_EXIT", ExitButton(0xFF404858));
  Save(sink, "ST_EXIT_ONM", ExitButton(0xFF8090B0));
  Save(sink, "ST_EXIT_CLICK", ExitButton(0xFFB0C0E0));
  Save(sink, "PG_L", Button(0xFF404858, -1));
  Save(sink, "PG_L_ONM", Button(0xFF8090B0, -1));
  Save(sink, "PG_R", Button(0xFF404858, 1));
  Save(sink, "PG_R_ONM", Button(0xFF8090B0, 1));
  for (int p = 1; p <= 10; ++p) {
    Save(sink, "PG_P" + std::to_string(p), Button(0xFF404858, 0));
    Save(sink, "PG_P" + std::to_string(p) + "_ONM", Button(0xFFD0A030, 0));
  }
  for (int n = 1; n <= 8; ++n) Save(sink, "FC_TH" + std::to_string(n), Thumbnail(n));
  Save(sink, "ROLL_BG1", RollBackground(0xFF080810, 1100, 120, 0x101020A0));
  Save(sink, "ROLL_BG2", RollBackground(0xFF100808, 180, 600, 0x10A04020));
}

}  // namespace demo_art
