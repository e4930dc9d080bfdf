// Pictures of the scene demo (scripts/SCENES.S): a room with its background-set parts, clouds
// for the sky set, objects, a rain overlay, a rule picture for the file-rule wipes, a tall
// picture to scroll, a JPEG sequence, and one background that goes through the packed-image
// container instead of the PNG one.
#include <cmath>
#include <cstdio>

#include "art.h"
#include "art_scenes.h"
#include "art_shapes.h"

namespace demo_art {
namespace {

// Each picture keeps its own fixed starting seed, so the scene comes out the same on every build.
constexpr int kW = 1280, kH = 720;
constexpr double kPi = 3.14159265358979;

// A deterministic scatter for rain, stars and planks.
uint32_t Next(uint32_t& seed) {
  // This is a linear congruential step. Only the top 24 bits are returned, because the low bits of
  // such a generator repeat with short periods.
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

vesk::Image Room() {
  vesk::Image img = Canvas(kW, kH, 0xFFD8C8A8);
  for (int y = 0; y < 540; ++y)
    FillRect(img, 0, y, kW, 1, 0xFFD8C8A8 - uint32_t(y / 24) * 0x020202);
  FillRect(img, 0, 540, kW, kH - 540, 0xFF8A6A4A);
  for (int y = 560; y < kH; y += 36) FillRect(img, 0, y, kW, 2, 0xFF6E5238);  // planks
  FillRect(img, 0, 530, kW, 14, 0xFFF0E8DC);                                  // skirting
  return img;
}

vesk::Image Window() {
  vesk::Image img = Canvas(300, 220, 0xFFF4F0E8);
  for (int y = 12; y < 208; ++y)
    FillRect(img, 12, y, 276, 1, 0xFF6090D0 + uint32_t(y / 4) * 0x010101);
  FillEllipse(img, 90, 80, 40, 16, 0xF0FFFFFF);
  FillRect(img, 146, 12, 8, 196, 0xFFF4F0E8);
  FillRect(img, 12, 106, 276, 8, 0xFFF4F0E8);
  return img;
}

vesk::Image Lamp() {
  vesk::Image img = Canvas(120, 300, 0);
  // The glow is drawn first at low alpha, so the shade, pole and foot composite over it.
  FillEllipse(img, 60, 60, 70, 60, 0x50FFE8A0);             // glow
  FillTrapezoid(img, 10, 34, 86, 80, 14, 106, 0xFFF0D890);  // shade
  FillRect(img, 57, 80, 6, 200, 0xFF403830);                // pole
  FillEllipse(img, 60, 286, 36, 10, 0xFF403830);            // foot
  return img;
}

vesk::Image Clouds() {
  vesk::Image img = Canvas(kW, 200, 0);
  for (int k = 0; k < 5; ++k) {
    // There are five clouds 260 pixels apart starting at x = 140, with every other one 40 pixels
    // lower. Each cloud is three overlapping ellipses.
    const double x = 140 + k * 260, y = 80 + (k % 2) * 40;
    FillEllipse(img, x, y, 90, 34, 0xE0FFFFFF);
    FillEllipse(img, x + 50, y - 18, 60, 30, 0xE0FFFFFF);
    FillEllipse(img, x - 50, y + 6, 50, 24, 0xE0F4F4FF);
  }
  return img;
}

vesk::Image Star() {
  vesk::Image img = Canvas(64, 64, 0);
  FillInside(img, 0, 0, 64, 64, 0xFFFFD040, [](double x, double y) {
    // Adding π/2 puts t = 0 straight up in y-down pixel space, so one point aims upward. The 4π
    // shift keeps fmod's argument positive.
    const double a = std::atan2(y - 33, x - 32) + kPi / 2, r = std::hypot(x - 32, y - 33);
    const double t = std::fmod(a + 4 * kPi, 2 * kPi / 5) / (2 * kPi / 5);  // 0..1 per point
    // The radius is 30 at each point (t = 0 or 1) and 14 halfway between points (t = 0.5).
    return r < 14 + 16 * std::abs(1 - 2 * t);
  });
  return img;
}

vesk::Image Moon() {
  vesk::Image img = Canvas(96, 96, 0);
  FillEllipse(img, 48, 48, 46, 46, 0x40FFF8D0);
  FillInside(img, 0, 0, 96, 96, 0xFFFFF4C0, [](double x, double y) {
    // The crescent is the part of a radius-36 disc that lies outside a radius-30 disc moved up and
    // right. It sits over the faint halo drawn just before.
    return std::hypot(x - 48, y - 48) < 36 && std::hypot(x - 64, y - 38) > 30;
  });
  return img;
}

vesk::Image Balloon() {
  vesk::Image img = Canvas(80, 160, 0);
  FillRect(img, 39, 96, 2, 64, 0xFF606060);
  FillEllipse(img, 40, 50, 36, 46, 0xFFE04858);
  FillEllipse(img, 28, 32, 8, 12, 0x90FFFFFF);
  return img;
}

vesk::Image Rain() {
  vesk::Image img = Canvas(kW, kH, 0);
  uint32_t seed = 7;
  for (int k = 0; k < 500; ++k) {
    // A streak may start up to 200 pixels past the right edge, because it slants one pixel left
    // every three rows. Blend drops any pixel outside the picture. Lengths run from 20 to 49 rows.
    const int x = int(Next(seed) % (kW + 200)), y = int(Next(seed) % kH),
              len = 20 + int(Next(seed) % 30);
    for (int i = 0; i < len; ++i) Blend(img, x - i / 3, y + i, 0x90C8DCFF, 1);
  }
  return img;
}

// Grey spiral: the wipe opens from the centre along a turning edge.
vesk::Image SwirlRule() {
  vesk::Image img = Canvas(kW, kH, 0xFF000000);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // a is the angle around the centre mapped to 0..1, and r is the distance over 740, which is
      // just above the half-diagonal of about 734. The grey is the fractional part of 0.25a +
      // 0.75r. At the centre atan2 gives 0, so a = 0.5 and v = int(0.125 * 255) = 31. Values rise
      // outward and drop back to dark wherever the sum crosses 1.
      const double a = (std::atan2(y - kH / 2.0, x - kW / 2.0) + kPi) / (2 * kPi);
      const double r = std::hypot(x - kW / 2.0, y - kH / 2.0) / 740;
      const int v = int(std::fmod(a * 0.25 + r * 0.75, 1.0) * 255);
      Put(img, x, y, 0xFF000000u | uint32_t(v) * 0x010101u);
    }
  }
  return img;
}

vesk::Image Tower() {
  vesk::Image img = Canvas(kW, kH * 2, 0);
  for (int y = 0; y < kH * 2; ++y) {
    // t runs from 0 to 159 down the 1440 rows and is added to green and blue. That lightens the
    // sky downward, up to 0xCF in blue without overflow.
    const uint32_t t = uint32_t(y * 160 / (kH * 2));
    FillRect(img, 0, y, kW, 1, 0xFF101830 + t * 0x000101);
  }
  FillRect(img, 520, 120, 240, kH * 2 - 120, 0xFF50485A);
  FillTrapezoid(img, 20, 640, 640, 120, 500, 780, 0xFF70485A);
  // Lit windows sit in two columns, the right one 30 rows lower, repeating every 90 rows.
  for (int y = 200; y < kH * 2 - 60; y += 90) {
    FillRect(img, 570, y, 40, 50, 0xFFFFE08A);
    FillRect(img, 670, y + 30, 40, 50, 0xFFFFE08A);
  }
  return img;
}

vesk::Image Night() {
  vesk::Image img = Canvas(kW, kH, 0xFF0A0E24);
  for (int y = 0; y < kH; ++y) FillRect(img, 0, y, kW, 1, 0xFF0A0E24 + uint32_t(y / 12) * 0x010102);
  uint32_t seed = 3;
  for (int k = 0; k < 220; ++k) {
    // Stars stay above y = 540 with radii from 0.8 to 2.3. The band drawn after them from y = 576
    // then covers the bottom fifth.
    const double x = Next(seed) % kW, y = Next(seed) % (kH * 3 / 4),
                 r = 0.8 + (Next(seed) % 10) / 6.0;
    FillEllipse(img, x, y, r, r, 0xFFFFFFF0);
  }
  FillRect(img, 0, kH * 4 / 5, kW, kH / 5, 0xFF141A1E);
  return img;
}

// Frame f of a pinwheel turning by 15 degrees a frame.
vesk::Image Pinwheel(int f) {
  vesk::Image img = Canvas(320, 180, 0xFF203040);
  // A frame turns by π/12, so 24 frames make one full turn and the sequence repeats without a
  // jump.
  const double turn = f * kPi / 12;
  const uint32_t colours[4] = {0xFFE05050, 0xFFF0C040, 0xFF50A0E0, 0xFF60C070};
  for (int blade = 0; blade < 4; ++blade) {
    FillInside(img, 70, 0, 250, 180, colours[blade], [=](double x, double y) {
      const double a = std::atan2(y - 90, x - 160) - turn - blade * kPi / 2;
      // remainder maps the angle into -π..π. A blade is the 60-degree wedge after its start angle,
      // out to radius 80, and each blade starts 90 degrees after the one before.
      const double w = std::remainder(a, 2 * kPi);
      return w > 0 && w < kPi / 3 && std::hypot(x - 160, y - 90) < 80;
    });
  }
  FillEllipse(img, 160, 90, 8, 8, 0xFFFFFFFF);
  return img;
}

}  // namespace

void DrawSceneArt(const ArtSink& sink) {
  // The figure pictures are written into the same sink first.
  DrawFigureArt(sink);
  Save(sink, "BG_ROOM", Room());
  Save(sink, "BGP_WINDOW", Window());
  Save(sink, "BGP_LAMP", Lamp());
  Save(sink, "BG_CLOUD", Clouds());
  Save(sink, "OBJ_STAR", Star());
  Save(sink, "OBJ_MOON", Moon());
  Save(sink, "OBJ_BALLOON", Balloon());
  Save(sink, "OVR_RAIN", Rain());
  Save(sink, "RULE_SWIRL", SwirlRule());
  Save(sink, "SCROLL_TOWER", Tower());
  // Pictures for the packed-image container, and the sequence folder, beside the PNG pictures.
  const ArtSink packed{sink.dir / "gra"};
  // These folders are created before anything is written into them.
  std::filesystem::create_directories(packed.dir);
  Save(packed, "BG_NIGHT", Night());
  const auto sequence = sink.dir / "vq_jpg";
  std::filesystem::create_directories(sequence);
  for (int f = 1; f <= 24; ++f) {
    char name[16];
    // The 16-byte buffer holds the longest name, SPIN24.JPG, with its terminator. File n holds
    // frame n - 1, so SPIN01.JPG is the unturned pinwheel.
    std::snprintf(name, sizeof name, "SPIN%02d.JPG", f);
    SaveJpeg(sequence / name, Pinwheel(f - 1), 85);
  }
}

}  // namespace demo_art
