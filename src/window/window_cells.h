// Scene cells (bank S) that hold the message window's geometry, and the settings slots (bank G)
// the window reads. A save stores the banks verbatim, so these numbers are a stored format and
// must never move.
#pragma once

namespace vesk::window_cell {

enum : int {
  kKeepPlateOff = 40,  // 1: a page clear hides the name plate at once instead of keeping it
  kClickIconX = 182,   // click-wait icon in styles 1 and 2, from the window position
  kClickIconY = 183,
  kWindowX = 184,
  kWindowY = 185,
  kTextOriginX = 186,  // inside the window
  kTextOriginY = 187,
  kTextAreaWidth = 188,
  kTextAreaHeight = 189,
  kCharsPerLine = 190,  // full-width characters
  kLinesPerPage = 191,
  kGlyphWidth = 192,
  kLineHeight = 193,
  kPlateX = 194,  // name plate, from the window position
  kPlateY = 195,
  kLineRead = 809,  // 1 while the current line was read before
};

enum : int {
  kColorBlue = 46,
  kColorGreen = 47,
  kColorRed = 48,
  kPlainColor = 49,
  kSkipMode = 65,
  kOpacity = 67,
  kAutoSpeed = 69,
};

}  // namespace vesk::window_cell
