// Loading and freeing the window's pictures: a pixel buffer kept beside its drawable image so
// the image can be made again (plain window colour, a lost graphics device).
#pragma once

#include <string_view>

#include "window/window_state.h"

namespace vesk {

struct Engine;

// Loads `name` into `pic` (freeing what it held); false, and `pic` empty, when it is missing.
bool LoadWindowPicture(Engine& e, WindowPicture& pic, std::string_view name);
// Takes ownership of `pixels` and makes its image; kNoHandle leaves `pic` empty.
void AdoptWindowPixels(Engine& e, WindowPicture& pic, PixelsHandle pixels);
void ReleaseWindowPicture(Engine& e, WindowPicture& pic);
// Draws the picture at (x, y) in game-screen pixels with the blend alpha; nothing when empty.
void DrawWindowPicture(Engine& e, const WindowPicture& pic, int x, int y, int alpha);

}  // namespace vesk
