// The scrolling backlog's pictures: the scroll bar with its knob and arrow buttons, the voice
// icon, the exit button and the separator above each speaker. Sizes follow the demo's config.ini
// (bar 40 x 600, buttons 32 x 32, knob 32 x 40, rows 40 high) and BLOG_EXIT in _SYSTEM.
#include <cmath>

#include "art.h"
#include "art_shapes.h"

namespace demo_art {

namespace {

constexpr uint32_t kTrack = 0x90101C34u;  // translucent deep blue
constexpr uint32_t kRim = 0xFFB8D0F0u;    // pale blue, as the window's rim
constexpr uint32_t kFace = 0xFF2C4A80u;
constexpr uint32_t kFaceLit = 0xFF5A88D0u;
constexpr uint32_t kMark = 0xFFF0F4FFu;

// A rounded box: rim colour on its outer two pixels, face colour inside.
vesk::Image Box(int w, int h, double radius, uint32_t face) {
  vesk::Image img = Canvas(w, h, 0);
  auto inside = [=](double inset) {
    return [=](double x, double y) {
      const double cx = std::fmax(radius, std::fmin(x, w - radius));
      const double cy = std::fmax(radius, std::fmin(y, h - radius));
      return std::hypot(x - cx, y - cy) <= radius - inset;
    };
  };
  FillInside(img, 0, 0, w, h, kRim, inside(0));
  FillInside(img, 0, 0, w, h, face, inside(2));
  return img;
}

// An arrow button: a triangle pointing up or down.
vesk::Image Arrow(bool up, bool lit) {
  vesk::Image img = Box(32, 32, 8, lit ? kFaceLit : kFace);
  const double tip = up ? 9 : 23, base = up ? 22 : 10;
  FillTrapezoid(img, std::fmin(tip, base), up ? 16 : 8, up ? 16 : 24, std::fmax(tip, base),
                up ? 8 : 16, up ? 24 : 16, kMark);
  return img;
}

// A speaker with sound waves: the voice-replay icon.
vesk::Image VoiceIcon(bool lit) {
  vesk::Image img = Box(36, 28, 8, lit ? kFaceLit : kFace);
  FillRect(img, 8, 11, 5, 7, kMark);
  FillTrapezoid(img, 7, 13, 13, 21, 13, 18, kMark);
  FillTrapezoid(img, 7, 13, 18, 21, 13, 18, kMark);
  StrokeArc(img, 18, 14, 6, 6, -0.9, 0.9, 1.6, kMark);
  StrokeArc(img, 18, 14, 11, 10, -0.9, 0.9, 1.6, kMark);
  return img;
}

// The exit button: a cross in a pill.
vesk::Image ExitButton(bool lit) {
  vesk::Image img = Box(120, 40, 18, lit ? kFaceLit : kFace);
  for (int i = 0; i < 16; ++i) {
    FillRect(img, 52 + i, 12 + i, 3, 2, kMark);
    FillRect(img, 52 + i, 27 - i, 3, 2, kMark);
  }
  return img;
}

vesk::Image Separator() {
  vesk::Image img = Canvas(960, 2, 0);
  for (int x = 0; x < 960; ++x) {
    const int fade = std::min(x, 959 - x);
    const uint32_t alpha = uint32_t(std::min(160, fade * 2));
    Put(img, x, 0, alpha << 24 | (kRim & 0xFFFFFF));
  }
  return img;
}

}  // namespace

void DrawBacklogArt(const ArtSink& sink) {
  vesk::Image bar = Box(40, 600, 14, kTrack);
  Save(sink, "SYS_BL_BAR", bar);
  Save(sink, "SYS_BL_CUR", Box(32, 40, 10, kFaceLit));
  Save(sink, "SYS_BL_UP1", Arrow(true, false));
  Save(sink, "SYS_BL_UP2", Arrow(true, true));
  Save(sink, "SYS_BL_DOWN1", Arrow(false, false));
  Save(sink, "SYS_BL_DOWN2", Arrow(false, true));
  Save(sink, "SYS_BL_VR1", VoiceIcon(false));
  Save(sink, "SYS_BL_VR2", VoiceIcon(true));
  Save(sink, "SYS_BL_END1", ExitButton(false));
  Save(sink, "SYS_BL_END2", ExitButton(true));
  Save(sink, "SYS_BL_LINE", Separator());
}

}  // namespace demo_art
