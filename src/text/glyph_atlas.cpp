/*
 * Maps Shift-JIS codes to atlas slots and moves glyph coverage through the cell planes. Slots
 * 0..191 hold the single bytes 0x20..0xDF; each double-byte lead 0x81..0x9F and 0xE0..0xEF gets a
 * row of 189 trail slots for 0x40..0xFC, so 192 + 47 x 189 = 9075 of the 9264 slots are used. A
 * rasterised bitmap goes into the glyph plane through PlaceGlyphBitmap, BuildHalo blurs that plane
 * into the halo plane, and StampCell ORs both planes into a 32-bit buffer.
 */
#include "text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace vesk {

int AtlasSlot(uint32_t code) {
  if (code >= 0x20 && code <= 0xDF) return static_cast<int>(code - 0x20);
  uint32_t lead = code >> 8, trail = code & 0xFF;
  // Codes below 0x20 and single bytes 0xE0..0xFF land here and fail, since their lead is 0.
  if (code > 0xFFFF || trail < 0x40 || trail > 0xFC) return -1;
  if (lead >= 0x81 && lead <= 0x9F)
    return kSingleByteSlots + (lead - 0x81) * kSlotsPerLead + (trail - 0x40);
  if (lead >= 0xE0 && lead <= 0xEF)
    return kSingleByteSlots + (lead - 0xC1) * kSlotsPerLead + (trail - 0x40);
  return -1;
}

uint32_t SlotCode(int slot) {
  if (slot < 0 || slot >= kAtlasSlots) return 0;
  if (slot < kSingleByteSlots) return static_cast<uint32_t>(slot + 0x20);
  int row = (slot - kSingleByteSlots) / kSlotsPerLead;
  uint32_t trail = 0x40 + (slot - kSingleByteSlots) % kSlotsPerLead;
  // Rows 0..30 are leads 0x81..0x9F and later rows map back through 0xC1 + row; the last row, 47,
  // would be 0xF0, past the last lead, hence 0.
  uint32_t lead = row < 31 ? 0x81 + row : 0xC1 + row;
  return lead <= 0xEF ? (lead << 8) | trail : 0;
}

bool IsRenderedCode(uint32_t code) {
  // Single bytes 0x7F..0xA0 have slots but are not rendered; double-byte trail 0x7F is skipped
  // too.
  if (code < 0x100) return (code >= 0x20 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF);
  return AtlasSlot(code) >= 0 && (code & 0xFF) != 0x7F;
}

void PlaceGlyphBitmap(const GlyphBitmap& bmp, uint8_t* plane, int width, int height, int xShift) {
  // Negative originX and offsetY are clamped to 0 instead of clipping the bitmap, so an
  // overhanging glyph is moved into the cell.
  int left = std::max(bmp.originX, 0) + xShift;
  int top = std::max(bmp.offsetY, 0);
  for (int row = 0; row < bmp.height && top + row < height; ++row) {
    const uint8_t* src = bmp.levels.data() + static_cast<size_t>(row) * bmp.pitch;
    uint8_t* dst = plane + static_cast<size_t>(top + row) * width;
    for (int col = 0; col < bmp.width && left + col < width; ++col) {
      // left + col can be negative only when xShift is.
      if (left + col < 0) continue;
      int g = src[col];
      // Levels 0..64 scale by 4 to 0..255; 64 would give 256 and is clamped to 255.
      dst[left + col] = static_cast<uint8_t>(g == 0 ? 0 : std::min(4 * g, 255));
    }
  }
}

namespace {

// One pass of the 3 x 3 filter over the interior; corners weigh half, the centre double.
void HaloPass(const uint8_t* in, uint8_t* out, int w, int h, int k) {
  for (int y = 1; y + 1 < h; ++y) {
    const uint8_t* a = in + static_cast<size_t>(y - 1) * w;
    const uint8_t* b = a + w;
    const uint8_t* c = b + w;
    uint8_t* o = out + static_cast<size_t>(y) * w;
    for (int x = 1; x + 1 < w; ++x) {
      // Weights add up to 8; a solid 255 area sums to 4 x 127 + 4 x 255 + 510 = 2038, which k =
      // 512 turns into 509 and clamps to 255, so solid areas saturate and the blur spreads
      // outward.
      int sum = a[x - 1] / 2 + a[x] + a[x + 1] / 2 + b[x - 1] + 2 * b[x] + b[x + 1] + c[x - 1] / 2 +
                c[x] + c[x + 1] / 2;
      o[x] = static_cast<uint8_t>(std::min(255, k * sum / 2048));
    }
  }
}

}  // namespace

void BuildHalo(const uint8_t* glyph, uint8_t* halo, int width, int height) {
  if (width < 3 || height < 3) {
    // Too small for an interior, so the halo is all zero.
    std::memset(halo, 0, static_cast<size_t>(width) * height);
    return;
  }
  std::vector<uint8_t> work(static_cast<size_t>(width) * height, 0);
  // Zeroing halo first keeps its border 0, as HaloPass writes only the interior; work's border is
  // zero from construction.
  std::memset(halo, 0, work.size());
  // Passes read one buffer and write the other, alternating so the fourth ends in halo; the first
  // is weighted 512, the rest 384.
  HaloPass(glyph, work.data(), width, height, 512);
  HaloPass(work.data(), halo, width, height, 384);
  HaloPass(halo, work.data(), width, height, 384);
  HaloPass(work.data(), halo, width, height, 384);
}

const uint8_t* GlyphAtlas::Cells() const {
  // A mapping holding exactly a full atlas past mappedOffset wins; otherwise slots must hold the
  // full atlas. The first test keeps the unsigned subtraction from wrapping.
  if (mapped.size() >= mappedOffset && mapped.size() - mappedOffset == TotalBytes()) {
    return mapped.data() + mappedOffset;
  }
  return slots.size() == TotalBytes() ? slots.data() : nullptr;
}

void SetAtlasSize(GlyphAtlas& atlas, int fontSize) {
  atlas.fontSize = fontSize;
  // For size 24 the cell is 36 x 46, one slot 2 x 36 x 46 = 3312 bytes and the atlas 3312 x 9264 =
  // 30,682,368 bytes.
  atlas.cellWidth = fontSize + 12;
  atlas.cellHeight = fontSize + 22;
  atlas.slots.clear();
  // Closing the mapping keeps Cells() from returning old cells that happen to fit the new size.
  atlas.mapped.Close();
  atlas.mappedOffset = 0;
}

void ResetAtlas(GlyphAtlas& atlas, int fontSize) {
  SetAtlasSize(atlas, fontSize);
  atlas.slots.assign(atlas.TotalBytes(), 0);
}

void StampCell(PixelBuffer& buf, const uint8_t* planes, int width, int height, uint32_t colour,
               int x, int y) {
  // Paletted buffers and buffers whose data is not width x height x 4 bytes are left untouched.
  if (buf.paletted || buf.data.size() != static_cast<size_t>(buf.width) * buf.height * 4) return;
  const uint8_t* halo = planes + static_cast<size_t>(width) * height;
  // Rows and columns start past any negative offset and stop at the buffer edge, so the cell is
  // clipped on all four sides.
  for (int r = std::max(0, -y); r < height && y + r < buf.height; ++r) {
    uint8_t* row = buf.data.data() + (static_cast<size_t>(y + r) * buf.width) * 4;
    for (int c = std::max(0, -x); c < width && x + c < buf.width; ++c) {
      size_t i = static_cast<size_t>(r) * width + c;
      // E.g. level 0x80 with colour 0xFF8040 gives 0x808080 & 0xFF8040 = 0x808040, with the halo
      // in the top byte; px[0] takes the lowest byte.
      uint32_t v = ((planes[i] * 0x010101u) & colour) | (static_cast<uint32_t>(halo[i]) << 24);
      uint8_t* px = row + static_cast<size_t>(x + c) * 4;
      // OR-ing means stamps accumulate over what the buffer already holds; MakeSharedGlyphImages
      // clears its buffer first.
      px[0] |= static_cast<uint8_t>(v);
      px[1] |= static_cast<uint8_t>(v >> 8);
      px[2] |= static_cast<uint8_t>(v >> 16);
      px[3] |= static_cast<uint8_t>(v >> 24);
    }
  }
}

void StampGlyph(PixelBuffer& buf, const GlyphAtlas& atlas, uint32_t code, uint32_t colour, int x,
                int y) {
  // Space and control codes are skipped without a slot lookup.
  int slot = code <= 0x20 ? -1 : AtlasSlot(code);
  if (slot < 0 || !atlas.Cells()) return;
  StampCell(buf, atlas.Cell(slot), atlas.cellWidth, atlas.cellHeight, colour, x, y);
}

}  // namespace vesk
