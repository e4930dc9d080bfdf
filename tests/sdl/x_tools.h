// The outside view of a window on the test's X display, through the standard X tools: find it by
// title, read its size and its pixels (xwd), and inject real pointer and key events (xdotool).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::xtest {

// Runs a shell command and returns what it printed; status gets the exit status.
std::string Run(const std::string& command, int* status = nullptr);

// The X window id of the visible window with exactly this (UTF-8) title; empty when none shows
// up within a few seconds.
std::string FindWindow(const std::string& utf8Title);

bool WindowSize(const std::string& windowId, int& width, int& height);

// Where the X pointer is, relative to the window's top-left corner.
bool PointerInWindow(const std::string& windowId, int& x, int& y);

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  // The pixel at (x, y); {-1, -1, -1} outside the picture.
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

// Decodes what `xwd` writes (32 bits a pixel, any byte order); false with a message otherwise.
bool DecodeXwd(const std::string& data, WindowPicture& out, std::string& error);
bool CaptureWindow(const std::string& windowId, WindowPicture& out, std::string& error);

// xdotool with the given arguments; true when it succeeded.
bool Xdotool(const std::string& arguments);

}  // namespace vesk::xtest
