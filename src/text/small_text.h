// Small texts of the system screens: a cache of 16 x 16 glyphs in the gothic face, each drawn the
// first time a text needs it and then copied with plain byte operations (DrawSmallText), and texts
// drawn in the message face through the shared text work bitmap (DrawFontText).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vesk {

struct Engine;

// Makes the small glyph cache, empty, ready to draw its cells on first use, and leaves
// "ＭＳ ゴシック" on the work bitmap. Cells are drawn on demand rather than all at start-up: all
// 9264 took about a third of the start's processor time, and a game shows a few dozen.
void BuildSmallGlyphCache(Engine& e);

// Draws the cells of the text's characters that are not in the cache yet.
void DrawMissingSmallGlyphs(Engine& e, std::string_view text);

// Draws at most width / 8 - 2 bytes of `text` from the cache at (x, y), 8 pixels a half-width
// unit; a cell byte v != 0 sets its pixel to (v x 0x01010101) AND colour. Cut at the buffer edges.
void DrawSmallText(const std::vector<uint8_t>& cache, std::string_view text, int x, int y,
                   PixelBuffer& buf, uint32_t colour, int width);
// The same from the engine's cache, drawing missing cells first.
void DrawSmallText(Engine& e, std::string_view text, int x, int y, PixelsHandle buf,
                   uint32_t colour, int width);

// Draws the whole text with the work bitmap's face at the message font size, each character in a
// (size + 12) x (size + 20) cell, advancing size x 2 / 3 per half-width unit.
void DrawFontText(Engine& e, std::string_view text, int x, int y, int size, PixelsHandle buf,
                  uint32_t colour);

// The characters of a Shift-JIS text as codes (lead x 256 + trail for a double-byte character);
// a lead byte at the very end stands alone.
std::vector<uint32_t> SjisCodes(std::string_view text);

}  // namespace vesk
