// Renders the whole glyph atlas: every character the atlas holds, placed by the cell rules, with
// its halo. The work is shared between threads by rows of slots; each glyph depends only on its
// own character, so the atlas is the same for any thread count.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "text/font_faces.h"
#include "text/glyph_atlas.h"

namespace vesk {

struct AtlasJob {
  FontFaceFile face;
  int fontSize = 0;        // s
  bool bold = false;       // FONT_BOLD
  int yAdjust = 0;         // FONT_Y_ADJ
  bool raise = false;      // the face is "メイリオ": glyphs sit s / 3 higher
  bool primitive = false;  // FONT_PRIMITIVE: glyphs drawn as text into a cell and read back
  std::map<uint32_t, GlyphBitmap> custom;  // characters drawn from pictures instead of the face
  int threads = 1;
  std::function<void(int percent)> progress;  // called on the calling thread only
};

// The code point of an atlas slot's character, 0 where the slot's code is not a character.
char32_t SlotCodePoint(int slot);
// SlotCodePoint of every slot.
std::vector<char32_t> SlotCodePoints();

// Fills `atlas` (sized for job.fontSize); false with a message when the face cannot be opened.
bool RenderAtlas(const AtlasJob& job, GlyphAtlas& atlas, std::string& error);

// A picture's first colour byte scaled to (W - 8) x (H - 10) by nearest-neighbour sampling, as a
// bitmap placed at x 0 and 4 rows below the cell top.
GlyphBitmap CustomGlyphFromPicture(const uint8_t* bgra, int width, int height, int cellWidth,
                                   int cellHeight);

}  // namespace vesk
