// The battle of the demo (scripts/MAPCTRL.S): the arena, the frame over the fighters and their
// masks, the buttons in their four states, the gauges and bars, the combo digits, the hit
// flashes, and the banners and strikes the battle's emotion symbols show (scripts/_OBJECT.S).
// Everything is laid out for the battle's 1024 x 768 picture.
#include <cmath>
#include <string>

#include "art.h"
#include "art_shapes.h"

namespace demo_art {
namespace {

constexpr int kW = 1024, kH = 768;
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The two fighter panels the masks open and the frame outlines.
struct Panel {
  int x, y, w, h;
};
constexpr Panel kLeftPanel = {20, 100, 360, 540};
constexpr Panel kRightPanel = {644, 100, 360, 540};

vesk::Image Arena() {
  vesk::Image img = Canvas(kW, kH, 0xFF101828u);
  for (int y = 0; y < kH; ++y) {
    const uint32_t shade = uint32_t(0x18 + y * 0x30 / kH);
    FillRect(img, 0, y, kW, 1, 0xFF000000u | shade << 16 | (shade / 2) << 8 | 0x30u);
  }
  FillEllipse(img, 512, 700, 600, 80, 0xFF3A2A20u);  // the floor
  return img;
}

void Outline(vesk::Image& img, const Panel& p, int width, uint32_t argb) {
  FillRect(img, p.x - width, p.y - width, p.w + 2 * width, width, argb);
  FillRect(img, p.x - width, p.y + p.h, p.w + 2 * width, width, argb);
  FillRect(img, p.x - width, p.y, width, p.h, argb);
  FillRect(img, p.x + p.w, p.y, width, p.h, argb);
}

// Outlines round the panels, the bars' and gauges' tracks.
vesk::Image Frame() {
  vesk::Image img = Canvas(kW, kH, kClear);
  Outline(img, kLeftPanel, 6, 0xFFC8A040u);
  Outline(img, kRightPanel, 6, 0xFFC8A040u);
  FillRect(img, 34, 20, 365, 34, 0xFF202020u);  // hit-point tracks
  FillRect(img, 625, 20, 365, 34, 0xFF202020u);
  FillRect(img, 396, 211, 40, 419, 0xC0202020u);  // charge gauge
  FillRect(img, 588, 211, 40, 419, 0xC0202020u);  // wind-up gauge
  return img;
}

vesk::Image Mask(const Panel& p) {
  vesk::Image img = Canvas(kW, kH, 0xFF000000u);
  FillRect(img, p.x, p.y, p.w, p.h, kWhite);
  return img;
}

// State 0 unavailable (grey), 1 available, 2 hovered (lighter), 3 held (gold).
uint32_t StateColour(uint32_t base, int state) {
  switch (state) {
    case 0:
      return 0xFF505058u;
    case 2:
      return base | 0xFF404040u;
    case 3:
      return 0xFFF0C030u;
    default:
      return base;
  }
}

vesk::Image SwordButton(int state) {
  vesk::Image img = Canvas(99, 99, kClear);
  FillEllipse(img, 49.5, 49.5, 48, 48, StateColour(0xFF3060C0u, state));
  FillTrapezoid(img, 16, 46, 53, 70, 46, 53, kWhite);  // blade
  FillRect(img, 34, 68, 31, 6, kWhite);                // hilt
  return img;
}

vesk::Image SpecialButton(int state) {
  vesk::Image img = Canvas(231, 179, kClear);
  const uint32_t colour = StateColour(0xFFC03040u, state);
  FillInside(img, 0, 0, 231, 179, colour, [](double x, double y) {
    const double dx = x - 115.5, dy = y - 89.5, r = std::hypot(dx, dy);
    const double a = std::atan2(dy, dx);
    return r < 60 + 28 * std::cos(5 * a);  // a five-pointed burst
  });
  FillEllipse(img, 115.5, 89.5, 26, 26, kWhite);
  return img;
}

vesk::Image GuardButton(int state) {
  vesk::Image img = Canvas(245, 115, kClear);
  // The guard button is always usable: state 0 is its plain look, 2 the pointer over it.
  FillEllipse(img, 122.5, 57.5, 120, 55, state == 2 ? 0xFF60C080u : 0xFF308050u);
  FillTrapezoid(img, 20, 92, 152, 95, 112, 132, kWhite);  // shield
  return img;
}

vesk::Image Bar(uint32_t argb) {
  vesk::Image img = Canvas(357, 26, argb);
  FillRect(img, 0, 0, 357, 6, argb | 0xFF303030u);  // a highlight along the top
  return img;
}

vesk::Image ChargeGauge() {
  vesk::Image img = Canvas(32, 411, kClear);
  for (int y = 0; y < 411; ++y) {
    const uint32_t green = uint32_t(0x40 + y * 0xA0 / 411);
    FillRect(img, 0, y, 32, 1, 0xFFF00000u | green << 8 | 0x20u);
  }
  return img;
}

// Seven-segment digits 0-9 in 30-pixel cells, a point at 300 and a times sign at 314.
vesk::Image Digits() {
  vesk::Image img = Canvas(344, 45, kClear);
  static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const uint32_t c = 0xFFFFE060u;
  for (int d = 0; d < 10; ++d) {
    const int x = d * 30 + 4, s = kSegments[d];
    if (s & 0x01) FillRect(img, x, 2, 22, 5, c);
    if (s & 0x02) FillRect(img, x + 17, 2, 5, 21, c);
    if (s & 0x04) FillRect(img, x + 17, 22, 5, 21, c);
    if (s & 0x08) FillRect(img, x, 38, 22, 5, c);
    if (s & 0x10) FillRect(img, x, 22, 5, 21, c);
    if (s & 0x20) FillRect(img, x, 2, 5, 21, c);
    if (s & 0x40) FillRect(img, x, 20, 22, 5, c);
  }
  FillRect(img, 302, 36, 6, 6, c);
  FillInside(img, 314, 8, 344, 38, c, [](double x, double y) {
    return std::abs((x - 329) - (y - 23)) < 3.5 || std::abs((x - 329) + (y - 23)) < 3.5;
  });
  return img;
}

vesk::Image Flash(uint32_t argb) {
  vesk::Image img = Canvas(377, 520, kClear);
  FillEllipse(img, 188.5, 260, 180, 250, argb);
  return img;
}

// A band across the screen for the start, the win and the loss.
vesk::Image Banner(uint32_t band, uint32_t edge) {
  vesk::Image img = Canvas(800, 120, kClear);
  FillRect(img, 0, 10, 800, 100, edge);
  FillRect(img, 0, 20, 800, 80, band);
  for (int x = 40; x < 800; x += 120) FillEllipse(img, x, 60, 24, 24, edge);
  return img;
}

// A diagonal slash of the given width, for the strikes of both sides.
vesk::Image Slash(int size, uint32_t argb) {
  vesk::Image img = Canvas(size, size, kClear);
  FillInside(img, 0, 0, size, size, argb,
             [size](double x, double y) { return std::abs(x + y - size) < size / 10.0; });
  return img;
}

}  // namespace

void DrawBattleArt(const ArtSink& sink) {
  Save(sink, "BT_ARENA", Arena());
  Save(sink, "BT_FRAME2", Frame());
  Save(sink, "BT_MASK_L", Mask(kLeftPanel));
  Save(sink, "BT_MASK_R", Mask(kRightPanel));
  for (int state = 0; state < 4; ++state) {
    const std::string n = std::to_string(state);
    Save(sink, "BT_ATBT_" + n, SwordButton(state));
    Save(sink, "BT_SPBT_" + n, SpecialButton(state));
    Save(sink, "BT_GBT_" + n, GuardButton(state));
  }
  Save(sink, "BT_HP_L", Bar(0xFF30C050u));
  Save(sink, "BT_HP_R", Bar(0xFFD04040u));
  Save(sink, "BT_CHARGEGAUGE", ChargeGauge());
  Save(sink, "BTL_NUM", Digits());
  Save(sink, "DAM_L", Flash(0xA0FF3030u));
  Save(sink, "DAM_R", Flash(0xA0FFFFFFu));
  Save(sink, "BT_START", Banner(0xFFE0E0F0u, 0xFF4060C0u));
  Save(sink, "BT_WIN", Banner(0xFFF0D040u, 0xFFC08020u));
  Save(sink, "BT_LOSE", Banner(0xFF303060u, 0xFF101020u));
  Save(sink, "BT_SLASH", Slash(200, 0xE0FFFFFFu));
  Save(sink, "BT_CLAW", Slash(200, 0xE0FF4040u));
  Save(sink, "BT_SHIELD", Flash(0x8060C0FFu));
}

}  // namespace demo_art
