// Backgrounds: full-screen pictures for the demo's scenes.
#include "art.h"

namespace demo_art {

namespace {

// A sky that darkens towards the top, with a band of ground, so fades and wipes show movement.
vesk::Image Sky(int w, int h, uint32_t top, uint32_t bottom) {
  vesk::Image img = Canvas(w, h, 0xFF000000);
  for (int y = 0; y < h; ++y) {
    uint32_t colour = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = int((top >> shift) & 0xFF), b = int((bottom >> shift) & 0xFF);
      colour |= uint32_t(a + (b - a) * y / (h - 1)) << shift;
    }
    FillRect(img, 0, y, w, 1, colour);
  }
  FillRect(img, 0, h * 3 / 4, w, h / 4, 0xFF3A5A2A);
  return img;
}

}  // namespace

void DrawBackgroundArt(const ArtSink& sink) {
  Save(sink, "BG_SKY", Sky(1280, 720, 0xFF1E3C78, 0xFF9CC8F0));
  Save(sink, "BG_DUSK", Sky(1280, 720, 0xFF2A1840, 0xFFF0A060));
}

}  // namespace demo_art
