// The glyph atlas: every single-byte and Shift-JIS double-byte character pre-rendered into a cell
// of glyph levels plus a soft dark halo, and the routines that place bitmaps into cells, build the
// halo and stamp cells into 32-bit pixel buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/mapped_file.h"
#include "platform/platform.h"

namespace vesk {

constexpr int kAtlasSlots = 9264;
constexpr int kSingleByteSlots = 192;
constexpr int kSlotsPerLead = 189;

// One character's coverage as the rasteriser gives it: levels 0..64, row by row (`pitch` bytes a
// row), with its left edge and its top measured from the cell top (both may come out negative).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int pitch = 0;
  int originX = 0;
  int offsetY = 0;
  std::vector<uint8_t> levels;
};

// A cell of glyph plane then halo plane, width x height bytes each.
struct GlyphCell {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> planes;  // 2 x width x height
};

struct GlyphAtlas {
  int fontSize = 0;    // s: base size + FONT_ADJ
  int cellWidth = 0;   // W = s + 12
  int cellHeight = 0;  // H = s + 22
  // kAtlasSlots cells of 2 x W x H bytes: rendered in this run into `slots`, or read from the
  // font-set file, mapped from `mappedOffset` on (only the pages of glyphs drawn become resident).
  std::vector<uint8_t> slots;
  MappedFile mapped;
  size_t mappedOffset = 0;

  size_t SlotBytes() const { return size_t(2) * cellWidth * cellHeight; }
  size_t TotalBytes() const { return SlotBytes() * kAtlasSlots; }
  // The first cell of the whole atlas, nullptr while the atlas is incomplete.
  const uint8_t* Cells() const;
  const uint8_t* Cell(int slot) const { return Cells() + SlotBytes() * slot; }
};

// Sets the font size and the cell size and drops the atlas's contents.
void SetAtlasSize(GlyphAtlas& atlas, int fontSize);
// SetAtlasSize, then every cell zero in `slots`, ready to be rendered into.
void ResetAtlas(GlyphAtlas& atlas, int fontSize);

// The atlas slot of a character code (single byte, or lead x 256 + trail), -1 when it has none.
int AtlasSlot(uint32_t code);

// The code a slot holds (the inverse of AtlasSlot), 0 for slots past the last lead byte.
uint32_t SlotCode(int slot);

// Whether the atlas renders this code: 0x20..0x7E, 0xA1..0xDF and double-byte codes with lead
// 0x81..0x9F or 0xE0..0xEF and trail 0x40..0xFC other than 0x7F.
bool IsRenderedCode(uint32_t code);

// Copies a coverage bitmap into a glyph plane at (originX + xShift, top): negative positions become
// 0, level g becomes 0 for 0 and min(4g, 255) otherwise, and nothing lands outside the plane.
void PlaceGlyphBitmap(const GlyphBitmap& bmp, uint8_t* plane, int width, int height, int xShift);

// The four-pass halo of a glyph plane; the cell's border rows and columns stay 0.
void BuildHalo(const uint8_t* glyph, uint8_t* halo, int width, int height);

// Copies one cell into a 32-bit buffer at (x, y): (glyph x 0x010101 AND colour) + halo << 24,
// OR-ed into each pixel. Codes without a slot and codes up to 0x20 draw nothing; the cell is cut
// at every edge of the buffer.
void StampCell(PixelBuffer& buf, const uint8_t* planes, int width, int height, uint32_t colour,
               int x, int y);
void StampGlyph(PixelBuffer& buf, const GlyphAtlas& atlas, uint32_t code, uint32_t colour, int x,
                int y);

}  // namespace vesk
