// The window backend's pure parts: picture placement and pointer mapping, Shift-JIS conversion and
// the menu strip's layout and press handling (no display needed).
#include <gtest/gtest.h>

#include "platform/sdl/font_renderer.h"
#include "platform/sdl/menu_strip.h"
#include "platform/sdl/present_pace.h"
#include "platform/sdl/window_layout.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

// A plain window: the drawable as large as the window, smooth scaling.
ViewportSizes Sizes(int winW, int winH, int strip, int gameW, int gameH) {
  ViewportSizes v;
  v.windowWidth = winW;
  v.windowHeight = winH;
  v.stripHeight = strip;
  v.gameWidth = gameW;
  v.gameHeight = gameH;
  return v;
}

struct LayoutCase {
  int winW, winH, strip, gameW, gameH;
  ScreenRect picture;
  int wx, wy, gx, gy;  // one window position and the game pixel it must land on
};

TEST(SdlLogic, LayoutLetterboxesAndMapsPointer) {
  const LayoutCase cases[] = {
      {640, 480, 0, 320, 240, {0, 0, 640, 480}, 639, 479, 319, 239},    // exact double
      {800, 480, 0, 320, 240, {80, 0, 640, 480}, 79, 0, -1, 0},         // bars at the sides
      {800, 480, 0, 320, 240, {80, 0, 640, 480}, 80, 1, 0, 0},          // first picture pixel
      {640, 600, 0, 320, 240, {0, 60, 640, 480}, 10, 59, 5, -1},        // bars top and bottom
      {640, 502, 22, 320, 240, {0, 22, 640, 480}, 0, 0, 0, -11},        // on the menu strip
      {640, 502, 22, 320, 240, {0, 22, 640, 480}, 641, 501, 320, 239},  // right of the picture
      {500, 375, 0, 640, 480, {0, 0, 500, 375}, 499, 374, 638, 478},    // shrunk
      {1000, 10, 0, 640, 480, {493, 0, 13, 10}, 499, 5, 295, 240},      // very flat window
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.winW << "x" << c.winH << " strip " << c.strip);
    const WindowLayout l = ComputeWindowLayout(Sizes(c.winW, c.winH, c.strip, c.gameW, c.gameH));
    EXPECT_EQ(l.picture.x, c.picture.x);
    EXPECT_EQ(l.picture.y, c.picture.y);
    EXPECT_EQ(l.picture.w, c.picture.w);
    EXPECT_EQ(l.picture.h, c.picture.h);
    int gx = 0;
    int gy = 0;
    WindowToGame(l, c.wx, c.wy, gx, gy);
    EXPECT_EQ(gx, c.gx);
    EXPECT_EQ(gy, c.gy);
  }
}

// Crisp pixels scale by whole numbers and leave wider bars, except in a window smaller than the
// picture, which still shows all of it. On a high-DPI display the picture covers the drawable's
// real pixels, and the strip and the pointer are converted from window points.
TEST(SdlLogic, ViewportScalesByWholeNumbersAndDrawsAtRealResolution) {
  struct Case {
    const char* what;
    ViewportSizes sizes;
    ScreenRect picture;
    int wx, wy, gx, gy;
  };
  const Case cases[] = {
      {"whole 2x", {1000, 700, 0, 0, 0, 320, 240, true}, {180, 110, 640, 480}, 819, 589, 319, 239},
      {"too small for 1x", {300, 200, 0, 0, 0, 320, 240, true}, {16, 0, 267, 200}, 16, 0, 0, 0},
      {"high DPI",
       {640, 502, 1280, 1004, 22, 320, 240, false},
       {0, 44, 1280, 960},
       639,
       501,
       319,
       239},
      {"high DPI whole 4x",
       {700, 500, 1400, 1000, 0, 320, 240, true},
       {60, 20, 1280, 960},
       30,
       10,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowLayout l = ComputeWindowLayout(c.sizes);
    EXPECT_EQ(l.picture.x, c.picture.x);
    EXPECT_EQ(l.picture.y, c.picture.y);
    EXPECT_EQ(l.picture.w, c.picture.w);
    EXPECT_EQ(l.picture.h, c.picture.h);
    int gx = 0;
    int gy = 0;
    WindowToGame(l, c.wx, c.wy, gx, gy);
    EXPECT_EQ(gx, c.gx);
    EXPECT_EQ(gy, c.gy);
  }
  const WindowLayout hiDpi = ComputeWindowLayout(cases[2].sizes);
  const ScreenRect strip = WindowToDrawable(hiDpi, {0, 0, 640, 22});
  EXPECT_EQ(strip.w, 1280);
  EXPECT_EQ(strip.h, 44);
}

TEST(SdlLogic, EveryGamePixelMapsBackToItself) {
  const int sizes[][6] = {{640, 480, 0, 0, 0, 0},        {960, 742, 0, 0, 22, 0},
                          {1000, 480, 0, 0, 0, 1},       {777, 1001, 0, 0, 22, 1},
                          {640, 502, 1280, 1004, 22, 0}, {700, 500, 1400, 1000, 0, 1}};
  for (const auto& s : sizes) {
    const WindowLayout l = ComputeWindowLayout({s[0], s[1], s[2], s[3], s[4], 320, 240, s[5] != 0});
    for (int gy = 0; gy < 240; gy += 7) {
      for (int gx = 0; gx < 320; gx += 3) {
        int wx = 0;
        int wy = 0;
        int bx = 0;
        int by = 0;
        GameToWindow(l, gx, gy, wx, wy);
        WindowToGame(l, wx, wy, bx, by);
        ASSERT_EQ(bx, gx) << s[0] << "x" << s[1] << " drawable " << s[2];
        ASSERT_EQ(by, gy) << s[0] << "x" << s[1] << " drawable " << s[2];
      }
    }
  }
}

TEST(SdlLogic, LayoutWithoutGameSizeStaysUsable) {
  const WindowLayout l = ComputeWindowLayout(Sizes(300, 200, 22, 0, 0));
  int gx = 0;
  int gy = 0;
  WindowToGame(l, 10, 30, gx, gy);
  EXPECT_EQ(gx, 10);
  EXPECT_EQ(gy, 8);
}

TEST(SdlLogic, PresentsWaitOnlyWhenTheDriverDidNotHoldThem) {
  constexpr uint64_t kMicro = 1000000;  // ticks per second in these cases
  struct Case {
    uint64_t elapsed;
    int hz;
    uint32_t wait;
  } const cases[] = {
      {3000, 60, 14},   // a 3 ms frame waits out the rest of the 16.7 ms refresh
      {0, 60, 17},      // back-to-back presents
      {16000, 60, 0},   // held by the vertical blank (jitter included)
      {15100, 60, 0},   // nine tenths of a refresh count as held
      {14900, 60, 2},   //
      {3000, 0, 14},    // unknown rate: 60 Hz
      {1000, 144, 6},   // fast displays keep their own pace
      {500000, 60, 0},  // a slow frame never waits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PresentDelayMs(c.elapsed, kMicro, c.hz), c.wait) << c.elapsed << " at " << c.hz;
  }
}

TEST(SdlLogic, ShiftJisBecomesCodePoints) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"plain ASCII", U"plain ASCII"},
      {"\x83\x65\x83\x58\x83\x67", U"\u30C6\u30B9\u30C8"},  // テスト
      {"\xB1", U"\uFF71"},                                  // half-width ｱ
      {"\x87\x40", U"\u2460"},                              // circled 1, only in code page 932
      {"a\x83", U"a\uFFFD"},                                // lead byte cut off at the end
      {"\xA0z", U"\uFFFDz"},                                // a byte that maps to nothing
  };
  for (const auto& [sjis, code] : cases) EXPECT_EQ(SjisToUtf32(sjis), code);
}

// The window's default items plus a child under a parent that is no item of its own.
MenuBar SampleMenu() {
  MenuBar menu;
  menu.items = {
      {"\x83\x51\x81\x5B\x83\x80\x8F\x49\x97\xB9", "", true},          // ゲーム終了
      {"\x83\x5A\x81\x5B\x83\x75", "", false},                         // セーブ
      {"\x89\xF1\x91\x7A\x8F\x49\x97\xB9", "\x8F\x49\x97\xB9", true},  // 回想終了 under 終了
      {"\x90\xDD\x92\xE8", "", true},                                  // 設定
  };
  return menu;
}

ScreenRect BoxOf(const MenuStrip& strip, const std::string& name) {
  const auto box = strip.Find(name);
  EXPECT_TRUE(box.has_value()) << name;
  return box.value_or(ScreenRect{-100, -100, 1, 1});
}

void PressCentre(MenuStrip& strip, MenuBar& menu, const ScreenRect& box) {
  EXPECT_TRUE(strip.Press(menu, box.x + box.w / 2, box.y + box.h / 2));
}

TEST(SdlLogic, MenuStripSelectsEnabledItemsAndOpensDropdowns) {
  FontRenderer font;
  std::string error;
  ASSERT_TRUE(font.Open(error)) << error;
  MenuBar menu = SampleMenu();
  const std::string quit = menu.items[0].name, save = menu.items[1].name,
                    recollection = menu.items[2].name, end = menu.items[2].parent,
                    settings = menu.items[3].name;
  MenuStrip strip;
  strip.Refresh(menu, 640, font);

  // Items sit in a row in the order given; the stand-in parent takes the place of its child.
  const ScreenRect q = BoxOf(strip, quit), s = BoxOf(strip, save), e = BoxOf(strip, end),
                   g = BoxOf(strip, settings);
  EXPECT_EQ(q.y, 0);
  EXPECT_EQ(q.h, MenuStrip::kHeight);
  EXPECT_LT(q.x + q.w, s.x + 1);
  EXPECT_LT(s.x + s.w, e.x + 1);
  EXPECT_LT(e.x + e.w, g.x + 1);
  EXPECT_FALSE(strip.Find(recollection).has_value());

  PressCentre(strip, menu, s);
  EXPECT_EQ(menu.selected, "");  // greyed
  PressCentre(strip, menu, q);
  EXPECT_EQ(menu.selected, quit);

  menu.selected.clear();
  PressCentre(strip, menu, e);
  EXPECT_EQ(menu.selected, "");  // a parent only opens its dropdown
  strip.Refresh(menu, 640, font);
  ASSERT_TRUE(strip.DropdownShown());
  const ScreenRect r = BoxOf(strip, recollection);
  EXPECT_EQ(r.y, MenuStrip::kHeight + 1);
  EXPECT_GE(r.x, e.x);
  PressCentre(strip, menu, r);
  EXPECT_EQ(menu.selected, recollection);
  strip.Refresh(menu, 640, font);
  EXPECT_FALSE(strip.DropdownShown());

  // A press in the picture belongs to the game, unless it closes an open dropdown.
  EXPECT_FALSE(strip.Press(menu, 100, 200));
  PressCentre(strip, menu, e);
  strip.Refresh(menu, 640, font);
  EXPECT_TRUE(strip.Press(menu, 600, 300));
  strip.Refresh(menu, 640, font);
  EXPECT_FALSE(strip.DropdownShown());
}

// Counts the dark pixels inside a box of the strip: labels of enabled items are black, greyed
// ones are not.
int DarkPixels(const MenuStrip& strip, const ScreenRect& box) {
  int dark = 0;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      const uint8_t* px = &strip.StripPixels()[(static_cast<size_t>(y) * strip.Width() + x) * 4];
      if (px[0] < 64 && px[1] < 64 && px[2] < 64) ++dark;
    }
  }
  return dark;
}

TEST(SdlLogic, MenuStripDrawsLabelsAndGreysDisabledOnes) {
  FontRenderer font;
  std::string error;
  ASSERT_TRUE(font.Open(error)) << error;
  MenuBar menu = SampleMenu();
  MenuStrip strip;
  ASSERT_TRUE(strip.Refresh(menu, 400, font));
  EXPECT_FALSE(strip.Refresh(menu, 400, font));  // nothing changed, nothing repainted
  ASSERT_EQ(strip.StripPixels().size(), 400u * MenuStrip::kHeight * 4);
  EXPECT_GT(DarkPixels(strip, BoxOf(strip, menu.items[0].name)), 20);
  EXPECT_EQ(DarkPixels(strip, BoxOf(strip, menu.items[1].name)), 0);
  menu.items[1].enabled = true;
  ASSERT_TRUE(strip.Refresh(menu, 400, font));
  EXPECT_GT(DarkPixels(strip, BoxOf(strip, menu.items[1].name)), 20);
}

}  // namespace
}  // namespace vesk
