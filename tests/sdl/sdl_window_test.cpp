// The SDL backend in a real window on a virtual X display, seen and driven from outside: its size
// and pixels through xwd, real clicks, wheel turns and keys through xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/sdl/sdl_backend.h"
#include "x_tools.h"

namespace vesk {
namespace {

using xtest::Rgb;

constexpr Rgb kTopLeft{255, 0, 0};
constexpr Rgb kTopRight{0, 255, 0};
constexpr Rgb kBottomLeft{0, 0, 255};
constexpr Rgb kBottomRight{255, 255, 0};

// A picture of four coloured quarters; blue-green-red-alpha bytes as the engine keeps them.
Image QuarterPicture(int width, int height) {
  Image img;
  img.width = width;
  img.height = height;
  img.bgra.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = y < height / 2 ? (x < width / 2 ? kTopLeft : kTopRight)
                                   : (x < width / 2 ? kBottomLeft : kBottomRight);
      uint8_t* px = &img.bgra[(static_cast<size_t>(y) * width + x) * 4];
      px[0] = static_cast<uint8_t>(c.b);
      px[1] = static_cast<uint8_t>(c.g);
      px[2] = static_cast<uint8_t>(c.r);
      px[3] = 255;
    }
  }
  return img;
}

// One open SDL window showing the quarter picture; the title (Shift-JIS, and its UTF-8 twin for
// finding the window) differs per test.
class SdlWindow : public testing::Test {
 protected:
  void OpenWindow(const std::string& sjisTitle, const std::string& utf8Title, double scale,
                  std::vector<MenuItem> menuItems = {}, int gameWidth = 160, int gameHeight = 120) {
    p.window.width = gameWidth;
    p.window.height = gameHeight;
    p.window.scale = scale;
    p.window.title = sjisTitle;
    p.menu.items = std::move(menuItems);
    p.backBuffer = QuarterPicture(gameWidth, gameHeight);
    p.backend = MakeSdlBackend();
    ASSERT_TRUE(p.backend->Open(p));
    Frame();
    window = xtest::FindWindow(utf8Title);
    ASSERT_FALSE(window.empty()) << "no window titled " << utf8Title;
    ASSERT_TRUE(xtest::Xdotool("windowfocus --sync " + window));
  }
  void TearDown() override {
    if (p.backend) p.backend->Close(p);
  }

  void Frame() {
    ASSERT_TRUE(p.backend->Pump(p));
    p.backend->Present(p, p.backBuffer);
  }

  // Runs frames until the condition holds or five seconds pass (slow machines included).
  bool FramesUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  void MoveTo(int wx, int wy) {
    ASSERT_TRUE(xtest::Xdotool("mousemove --sync --window " + window + " " + std::to_string(wx) +
                               " " + std::to_string(wy)));
  }

  // Presses and releases a button at a window position; returns where the game saw the press.
  std::pair<int, int> ClickAt(int wx, int wy, int xButton, int bit) {
    MoveTo(wx, wy);
    EXPECT_TRUE(xtest::Xdotool("mousedown " + std::to_string(xButton)));
    EXPECT_TRUE(FramesUntil([&] { return (p.input.buttons & bit) != 0; })) << "no press";
    const std::pair<int, int> at{p.input.pointerX, p.input.pointerY};
    EXPECT_TRUE(xtest::Xdotool("mouseup " + std::to_string(xButton)));
    EXPECT_TRUE(FramesUntil([&] { return (p.input.buttons & bit) == 0; })) << "no release";
    return at;
  }

  Platform p;
  std::string window;
};

TEST_F(SdlWindow, ShowsTheScaledPictureUnderItsTitle) {
  // Title テスト画面 in Shift-JIS; found by its UTF-8 form, so the conversion is checked too.
  OpenWindow("\x83\x65\x83\x58\x83\x67\x89\xE6\x96\xCA", "テスト画面", 2.0);
  int width = 0;
  int height = 0;
  ASSERT_TRUE(xtest::WindowSize(window, width, height));
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_DOUBLE_EQ(p.backend->ObservedWindowScale(p), 2.0);

  Frame();
  xtest::WindowPicture shot;
  std::string error;
  ASSERT_TRUE(xtest::CaptureWindow(window, shot, error)) << error;
  ASSERT_EQ(shot.width, 320);
  EXPECT_EQ(shot.At(80, 60), kTopLeft);
  EXPECT_EQ(shot.At(240, 60), kTopRight);
  EXPECT_EQ(shot.At(80, 180), kBottomLeft);
  EXPECT_EQ(shot.At(240, 180), kBottomRight);
  EXPECT_EQ(shot.At(1, 1), kTopLeft);
  EXPECT_EQ(shot.At(318, 238), kBottomRight);
}

TEST_F(SdlWindow, WidenedWindowLetterboxesPictureAndPointer) {
  OpenWindow("letterbox test", "letterbox test", 2.0);
  ASSERT_TRUE(xtest::Xdotool("windowsize --sync " + window + " 400 240"));
  ASSERT_TRUE(FramesUntil([&] {
    int w = 0, h = 0;
    return xtest::WindowSize(window, w, h) && w == 400;
  }));
  Frame();
  xtest::WindowPicture shot;
  std::string error;
  ASSERT_TRUE(xtest::CaptureWindow(window, shot, error)) << error;
  EXPECT_EQ(shot.At(20, 120), (Rgb{0, 0, 0}));  // bar
  EXPECT_EQ(shot.At(42, 2), kTopLeft);
  EXPECT_EQ(shot.At(357, 237), kBottomRight);
  EXPECT_EQ(shot.At(380, 120), (Rgb{0, 0, 0}));

  EXPECT_EQ(ClickAt(40 + 21, 31, 1, 1), (std::pair{10, 15}));
  EXPECT_EQ(ClickAt(40 + 319, 239, 3, 2), (std::pair{159, 119}));  // right button
  EXPECT_EQ(ClickAt(10, 30, 1, 1), (std::pair{-15, 15}));          // in the bar
}

TEST_F(SdlWindow, FollowsScaleAndFullScreenChanges) {
  // The desktop is known before any window opens: the engine sizes its window from it.
  Platform fresh;
  auto early = MakeSdlBackend();
  int desktopW = 0, desktopH = 0, workH = 0;
  early->DesktopSize(fresh, desktopW, desktopH, workH);
  EXPECT_EQ(desktopW, 1280);
  EXPECT_EQ(desktopH, 1024);
  EXPECT_EQ(workH, 1024);  // no panels on the virtual display
  EXPECT_GE(early->RefreshRateHz(fresh), 0);
  early.reset();

  OpenWindow("scale test", "scale test", 1.0);
  auto sizeIs = [&](int w, int h) {
    return FramesUntil([&] {
      int ww = 0, wh = 0;
      return xtest::WindowSize(window, ww, wh) && ww == w && wh == h;
    });
  };
  // A magnification that gives no whole pixel count reads back exactly as set, so the engine's
  // resize watch sees no change; a resize by the player reads back as the new magnification.
  p.window.scale = 0.8734;
  p.backend->ApplyWindowConfig(p);
  EXPECT_TRUE(sizeIs(140, 105));
  EXPECT_EQ(p.backend->ObservedWindowScale(p), 0.8734);
  ASSERT_TRUE(xtest::Xdotool("windowsize --sync " + window + " 320 180"));
  EXPECT_TRUE(sizeIs(320, 180));
  EXPECT_DOUBLE_EQ(p.backend->ObservedWindowScale(p), 1.5);

  p.window.scale = 1.5;
  p.backend->ApplyWindowConfig(p);
  EXPECT_TRUE(sizeIs(240, 180));
  EXPECT_EQ(p.backend->ObservedWindowScale(p), 1.5);

  // Warping takes a game position: the pointer lands on that pixel's centre in the window.
  p.backend->WarpPointer(p, 159, 0);
  EXPECT_EQ(p.input.pointerX, 159);
  EXPECT_EQ(p.input.pointerY, 0);
  int px = 0, py = 0;
  ASSERT_TRUE(xtest::PointerInWindow(window, px, py));
  EXPECT_EQ(px, 239);
  EXPECT_EQ(py, 0);

  // Full screen needs a window manager, which the virtual display lacks; the magnification the
  // engine set stays what it reads back.
  p.window.windowed = false;
  p.backend->ApplyWindowConfig(p);
  EXPECT_DOUBLE_EQ(p.backend->ObservedWindowScale(p), 1.5);
  p.window.scale = 1.0;
  p.window.windowed = true;
  p.backend->ApplyWindowConfig(p);
  EXPECT_TRUE(sizeIs(160, 120));
}

TEST_F(SdlWindow, KeysArriveAsDirectInputCodes) {
  OpenWindow("keys test", "keys test", 1.0);
  const std::pair<const char*, int> keys[] = {
      {"Return", 28}, {"KP_Enter", 156}, {"Escape", 1},   {"BackSpace", 14}, {"space", 57},
      {"a", 30},      {"w", 17},         {"Prior", 201},  {"Next", 209},     {"Up", 200},
      {"Down", 208},  {"Shift_L", 42},   {"Shift_R", 54}, {"Control_L", 29}, {"Control_R", 157},
      {"Alt_L", 56},  {"F5", 63},        {"Home", 199},   {"Delete", 211},   {"Tab", 15},
  };
  for (const auto& key : keys) {
    // Named copies, not a structured binding: the lambdas below capture them.
    const char* keysym = key.first;
    const int code = key.second;
    SCOPED_TRACE(keysym);
    ASSERT_TRUE(xtest::Xdotool(std::string("keydown ") + keysym));
    EXPECT_TRUE(FramesUntil([&] { return p.input.keys[code] == 1; }));
    // xdotool holds the left modifier while it types a right-hand one; nothing else may be down.
    std::string down;
    for (int k = 0; k < 256; ++k) {
      const bool leftModifier = k == 42 || k == 29 || k == 56;
      if (p.input.keys[k] != 0 && (k == code || !leftModifier)) down += std::to_string(k) + " ";
    }
    EXPECT_EQ(down, std::to_string(code) + " ");
    ASSERT_TRUE(xtest::Xdotool(std::string("keyup ") + keysym));
    EXPECT_TRUE(FramesUntil([&] { return p.input.keys[code] == 0; }));
  }
}

TEST_F(SdlWindow, WheelAndTypedTextArrive) {
  OpenWindow("wheel test", "wheel test", 1.0);
  MoveTo(50, 50);
  ASSERT_TRUE(xtest::Xdotool("click 4"));  // away from the player
  EXPECT_TRUE(FramesUntil([&] { return p.input.wheelNotches == 1; }));
  ASSERT_TRUE(xtest::Xdotool("click 5"));
  ASSERT_TRUE(xtest::Xdotool("click 5"));
  EXPECT_TRUE(FramesUntil([&] { return p.input.wheelNotches == -1; }));
  ASSERT_TRUE(xtest::Xdotool("type --delay 20 hi"));
  EXPECT_TRUE(FramesUntil([&] { return p.input.typedText == "hi"; })) << p.input.typedText;
}

TEST_F(SdlWindow, MenuStripTakesClicksAboveThePicture) {
  const std::string quit = "\x83\x51\x81\x5B\x83\x80\x8F\x49\x97\xB9";  // ゲーム終了
  const std::string save = "\x83\x5A\x81\x5B\x83\x75";                  // セーブ
  const std::string end = "\x8F\x49\x97\xB9";                           // 終了
  const std::string recollection = "\x89\xF1\x91\x7A\x8F\x49\x97\xB9";  // 回想終了
  OpenWindow("menu test", "menu test", 2.0,
             {{quit, "", true}, {save, "", false}, {end, "", true}, {recollection, end, true}});
  const auto quitBox = FindMenuItemOnScreen(*p.backend, p, quit);
  ASSERT_TRUE(quitBox.has_value());
  const int strip = quitBox->h;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(xtest::WindowSize(window, width, height));
  EXPECT_EQ(height, 240 + strip);
  EXPECT_DOUBLE_EQ(p.backend->ObservedWindowScale(p), 2.0);

  auto clickItem = [&](const std::string& name) {
    const auto box = FindMenuItemOnScreen(*p.backend, p, name);
    ASSERT_TRUE(box.has_value());
    MoveTo(box->x + box->w / 2, box->y + box->h / 2);
    ASSERT_TRUE(xtest::Xdotool("click 1"));
  };
  clickItem(save);  // greyed: nothing happens, and the game sees no press either
  clickItem(quit);
  EXPECT_TRUE(FramesUntil([&] { return p.menu.selected == quit; }));
  EXPECT_EQ(p.input.buttons, 0);

  p.menu.selected.clear();
  clickItem(end);
  ASSERT_TRUE(
      FramesUntil([&] { return FindMenuItemOnScreen(*p.backend, p, recollection).has_value(); }));
  clickItem(recollection);
  EXPECT_TRUE(FramesUntil([&] { return p.menu.selected == recollection; }));

  // Under the strip the picture starts at game row 0.
  EXPECT_EQ(ClickAt(21, strip + 21, 1, 1), (std::pair{10, 10}));

  // Without items the strip goes away and the window shrinks back to the picture.
  p.menu.items.clear();
  EXPECT_TRUE(FramesUntil([&] {
    int w = 0, h = 0;
    return xtest::WindowSize(window, w, h) && h == 240;
  }));
}

TEST_F(SdlWindow, MessageBoxWaitsForAKeyOverThePicture) {
  OpenWindow("message test", "message test", 1.0, {}, 320, 240);
  const std::string shot = testing::TempDir() + "/vesk_message_box.xwd";
  // While the box waits, another process photographs the window and then presses a key.
  xtest::Run("(sleep 0.7; xwd -silent -id " + window + " > " + shot +
             "; xdotool key space) >/dev/null 2>&1 &");
  const auto start = std::chrono::steady_clock::now();
  p.backend->ShowMessage(p,
                         "\x8A\x6D\x94\x46\n\x82\xA8\x82\xB5\x82\xDC\x82\xA2");  // 確認\nおしまい
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

  xtest::WindowPicture box;
  std::string error;
  ASSERT_TRUE(xtest::DecodeXwd(xtest::Run("cat " + shot), box, error)) << error;
  std::remove(shot.c_str());
  // One line break: the box spans rows 60 to 200, the lines start at rows 90 and 120.
  EXPECT_EQ(box.At(10, 10), kTopLeft);  // the picture stays around the box
  EXPECT_EQ(box.At(300, 230), kBottomRight);
  EXPECT_EQ(box.At(160, 59), kTopRight);
  EXPECT_EQ(box.At(160, 62), (Rgb{128, 128, 128}));
  EXPECT_EQ(box.At(160, 198), (Rgb{128, 128, 128}));
  EXPECT_EQ(box.At(160, 201), kBottomRight);
  int white = 0;
  for (const Rgb& c : box.pixels) white += c == Rgb{255, 255, 255};
  EXPECT_GT(white, 20);  // the text
  EXPECT_TRUE(p.backend->Pump(p));
}

}  // namespace
}  // namespace vesk
