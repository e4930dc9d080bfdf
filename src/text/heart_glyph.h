// The heart that stands in for ◆ when the settings file asks for it (byte 612): a grey picture
// built into the engine, scaled into the glyph cell like the custom glyphs.
#pragma once

#include <cstdint>
#include <vector>

#include "text/glyph_atlas.h"

namespace vesk {

inline constexpr uint32_t kDiamondCode = 0x819F;  // ◆

// The built-in heart: side x side grey levels, row by row, 0 outside the heart.
std::vector<uint8_t> HeartPicture(int side);

// The heart scaled to (cellWidth - 8) x (cellHeight - 10) at vertical offset 4. Each target
// pixel mixes the source pixel under it with its right and lower neighbours in tenths of a pixel:
// (horizontal mix + vertical mix) / 20, each mix weighting by 10 - fraction and fraction.
GlyphBitmap HeartGlyph(int cellWidth, int cellHeight);

}  // namespace vesk
