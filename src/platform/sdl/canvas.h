// A view of 32-bit blue-green-red-alpha pixels that the menu strip and the message box paint
// into before the pixels go to the window; every write is clipped to the view.
#pragma once

#include <cstdint>

#include "platform/sdl/window_layout.h"

namespace vesk {

struct Canvas {
  uint8_t* bgra = nullptr;
  int width = 0;
  int height = 0;  // rows of width * 4 bytes
};

struct Colour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

void FillBox(Canvas& canvas, ScreenRect box, Colour colour);

// Mixes colour into the pixel at (x, y) by coverage (0-255); the pixel becomes opaque.
void BlendPixel(Canvas& canvas, int x, int y, Colour colour, int coverage);

}  // namespace vesk
