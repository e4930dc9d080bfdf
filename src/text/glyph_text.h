// Strings stamped from the glyph atlas into pixel buffers for the system screens (save-slot
// captions, button labels, names), in the message face.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "text/glyph_atlas.h"

namespace vesk {

struct Engine;

// Stamps the characters left to right from x, cellWidth / 2 per half-width unit; stops before the
// first character that would pass the buffer's right edge.
void DrawString(PixelBuffer& buf, const GlyphAtlas& atlas, std::string_view text, uint32_t colour,
                int x, int y, int cellWidth);

// Centres the text (bracketed spans take no room) when it fits, else starts at 0. "[C rgb]" with
// three hexadecimal digits sets the colour to each digit x 16 from there on.
void DrawStringCentred(PixelBuffer& buf, const GlyphAtlas& atlas, std::string_view text,
                       uint32_t colour, int y, int cellWidth);

// Each character rendered at 4/5 of `size`; a full-width blank advances without drawing.
void DrawStringSmall(Engine& e, PixelBuffer& buf, std::string_view text, uint32_t colour, int x,
                     int y, int size, int cellWidth);

}  // namespace vesk
