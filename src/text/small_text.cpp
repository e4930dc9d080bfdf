/*
 * Draws short Shift-JIS texts into 32-bit pixel buffers in two ways: from a cache of 16 x 16 glyph
 * cells, one per atlas slot, each filled the first time a text needs it, or through the work
 * raster at the message font size. BuildSmallGlyphCache must run first: it sizes the cell bytes
 * and drawn flags and opens the cache's own raster. Without it, DrawMissingSmallGlyphs returns at
 * once and DrawSmallText rejects the cache by its size. Both drawing paths split the text with
 * WalkCodes and write glyph bytes with PutCell, masked by the colour.
 */
#include "text/small_text.h"

#include <algorithm>

#include "core/engine.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"
#include "text/atlas_build.h"
#include "text/font_faces.h"
#include "text/font_setup.h"

namespace vesk {
namespace {

struct CodeAt {
  uint32_t code;
  // Being 1-based, it can be compared directly with a byte count in DrawSmallText: a character is
  // drawn when its first byte lies within the limit.
  size_t position;  // 1-based byte position of the character's first byte
};

std::vector<CodeAt> WalkCodes(std::string_view text) {
  std::vector<CodeAt> out;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<uint8_t>(text[i]);
    if (ShiftJisCharLength(text, i) == 2) {
      // Bytes 0x82 0xA0 give 0x82A0. A lead byte with no trail at the end counts as one byte.
      out.push_back({b * 256u + static_cast<uint8_t>(text[i + 1]), i + 1});
      i += 2;
    } else {
      out.push_back({b, i + 1});
      ++i;
    }
  }
  return out;
}

// The cache cell of a code, -1 when the code draws nothing.
int SmallCell(uint32_t code) {
  // Control codes and the single bytes 0xE0..0xFF draw nothing. Double-byte codes get a slot only
  // in 0x8140..0x9FFF and 0xE040..0xEFFF.
  if (code < 0x20) return -1;
  if (code <= 0xFF) return code <= 0xDF ? AtlasSlot(code) : -1;
  bool inRange = (code >= 0x8140 && code <= 0x9FFF) || (code >= 0xE040 && code <= 0xEFFF);
  return inRange ? AtlasSlot(code) : -1;
}

// Writes v x 0x01010101 AND colour for each non-zero byte of a w x h cell, cut at the edges.
void PutCell(PixelBuffer& buf, const uint8_t* cell, int w, int h, int x, int y, uint32_t colour) {
  // Rows and columns outside the buffer are skipped, so x and y may be negative, and zero bytes
  // leave the pixel as it was. With v 0x80 and colour 0xFFFFFFFF the pixel becomes 0x80808080,
  // lowest byte first. The colour's top byte masks the fourth byte too.
  for (int r = 0; r < h && y + r < buf.height; ++r) {
    if (y + r < 0) continue;
    for (int c = 0; c < w && x + c < buf.width; ++c) {
      uint8_t v = cell[static_cast<size_t>(r) * w + c];
      if (v == 0 || x + c < 0) continue;
      uint32_t p = (v * 0x01010101u) & colour;
      uint8_t* px = buf.data.data() + (static_cast<size_t>(y + r) * buf.width + x + c) * 4;
      px[0] = static_cast<uint8_t>(p);
      px[1] = static_cast<uint8_t>(p >> 8);
      px[2] = static_cast<uint8_t>(p >> 16);
      px[3] = static_cast<uint8_t>(p >> 24);
    }
  }
}

bool Usable32(const PixelBuffer* b) {
  // PutCell indexes the data with no further checks, so the buffer must be unpaletted and exactly
  // width x height x 4 bytes.
  return b && !b->paletted && b->data.size() == static_cast<size_t>(b->width) * b->height * 4;
}

}  // namespace

std::vector<uint32_t> SjisCodes(std::string_view text) {
  std::vector<uint32_t> codes;
  for (const CodeAt& c : WalkCodes(text)) codes.push_back(c.code);
  return codes;
}

void BuildSmallGlyphCache(Engine& e) {
  FontState& f = e.fonts;
  // Every cell and flag is reset and the old raster is dropped. If the face cannot be selected or
  // opened, smallRaster stays null and nothing gets drawn.
  f.smallGlyphs.assign(size_t{kSmallCell * kSmallCell} * kAtlasSlots, 0);
  f.smallDrawn.assign(kAtlasSlots, false);
  f.smallRaster.reset();
  if (!SelectWorkFace(e, kGothicFace)) return;
  f.workRaster->SetPixelSize(EmPixelsForSize(12), false);
  // The cells get a face of their own: the work bitmap changes face and size as texts need.
  auto face = MapFaceName(kGothicFace);
  // A separate raster keeps the cells at size 12 when DrawFontText later resizes the work raster.
  auto raster = std::make_shared<GlyphRaster>();
  std::string error;
  if (!face || !raster->Open(face->file, face->index, error)) return;
  raster->SetPixelSize(EmPixelsForSize(12), false);
  f.smallRaster = std::move(raster);
}

void DrawMissingSmallGlyphs(Engine& e, std::string_view text) {
  FontState& f = e.fonts;
  constexpr size_t kCellBytes = kSmallCell * kSmallCell;
  if (!f.smallRaster || f.smallDrawn.size() != size_t{kAtlasSlots}) return;
  for (const CodeAt& c : WalkCodes(text)) {
    int slot = SmallCell(c.code);
    if (slot < 0 || f.smallDrawn[slot]) continue;
    // The slot is marked before drawing, so a slot with no code point is not tried again and stays
    // blank.
    f.smallDrawn[slot] = true;
    if (char32_t cp = SlotCodePoint(slot)) {
      f.smallRaster->DrawInCell(cp, f.smallGlyphs.data() + kCellBytes * slot, kSmallCell,
                                kSmallCell);
    }
  }
}

void DrawSmallText(const std::vector<uint8_t>& cache, std::string_view text, int x, int y,
                   PixelBuffer& buf, uint32_t colour, int width) {
  constexpr size_t kCellBytes = kSmallCell * kSmallCell;
  if (!Usable32(&buf) || cache.size() != kCellBytes * kAtlasSlots) return;
  // The limit is width / 8 - 2 bytes, never below 0: width 100 allows 10 bytes, or five
  // double-byte characters.
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(std::max(0, width / 8 - 2)));
  int units = 0;
  for (const CodeAt& c : WalkCodes(text)) {
    if (c.position > n) break;
    int cell = SmallCell(c.code);
    if (cell >= 0)
      PutCell(buf, cache.data() + kCellBytes * cell, kSmallCell, kSmallCell, x + 8 * units, y,
              colour);
    // Codes above 0x813F advance two units (16 pixels) and the rest advance one. Undrawn
    // characters still advance.
    units += c.code > 0x813F ? 2 : 1;
  }
}

void DrawSmallText(Engine& e, std::string_view text, int x, int y, PixelsHandle buf,
                   uint32_t colour, int width) {
  if (PixelBuffer* b = GetPixelsAddress(e.platform, buf)) {
    DrawMissingSmallGlyphs(e, text);
    DrawSmallText(e.fonts.smallGlyphs, text, x, y, *b, colour, width);
  }
}

void DrawFontText(Engine& e, std::string_view text, int x, int y, int size, PixelsHandle buf,
                  uint32_t colour) {
  PixelBuffer* b = GetPixelsAddress(e.platform, buf);
  // The work raster keeps the message font size after this call.
  if (!Usable32(b) || size < 0 || !e.fonts.workRaster) return;
  GlyphRaster& raster = *e.fonts.workRaster;
  raster.SetPixelSize(EmPixelsForSize(e.settings.fontSize), false);
  int w = size + 12, h = size + 20;
  std::vector<uint8_t> cell(static_cast<size_t>(w) * h);
  int units = 0;
  for (const CodeAt& c : WalkCodes(text)) {
    char32_t cp = CodePointOf(c.code);
    if (c.code > 0x1F && cp != 0) {
      std::fill(cell.begin(), cell.end(), 0);
      raster.DrawInCell(cp, cell.data(), w, h);
      // The advance is size x units x 2 / 3: at size 24, one double-byte character moves the next
      // one 32 pixels. Skipped characters still advance.
      PutCell(*b, cell.data(), w, h, x + size * units * 2 / 3, y, colour);
    }
    units += c.code > 0x813F ? 2 : 1;
  }
}

}  // namespace vesk
