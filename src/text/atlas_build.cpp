/*
 * Renders every slot of the glyph atlas, either from a font face or from a custom bitmap, then
 * builds each cell's halo. SlotCodePoints first maps each slot to a code point by decoding its
 * Shift-JIS code. RenderAtlas resets the atlas, opens one raster on the calling thread and starts
 * threads - 1 helpers, each with its own raster. All of them take rows from a shared atomic
 * counter, so each cell is written by a single thread. The calling thread joins the helpers before
 * returning.
 */
#include "text/atlas_build.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/sjis.h"
#include "text/glyph_raster.h"

namespace vesk {
namespace {

// Row 0 holds the single-byte slots and each later row one lead byte's kSlotsPerLead slots. So
// RowBegin(2) is kSingleByteSlots + kSlotsPerLead.
constexpr int kRows = 1 + (kAtlasSlots - kSingleByteSlots) / kSlotsPerLead;

int RowBegin(int row) {
  return row == 0 ? 0 : kSingleByteSlots + (row - 1) * kSlotsPerLead;
}
int RowEnd(int row) {
  return row == 0 ? kSingleByteSlots : RowBegin(row) + kSlotsPerLead;
}

// The bitmap a character gets from the face: the outline's coverage, or with FONT_PRIMITIVE the
// character drawn into a whole cell and read back.
bool FaceBitmap(const AtlasJob& job, GlyphRaster& raster, char32_t cp, int w, int h,
                GlyphBitmap& bmp) {
  // The primitive path skips the FONT_Y_ADJ shift applied to outline bitmaps.
  if (job.primitive) {
    std::vector<uint8_t> cell(static_cast<size_t>(w) * h, 0);
    raster.DrawInCell(cp, cell.data(), w, h);
    bmp = GlyphBitmap{w, h, w, 0, 4, std::move(cell)};
    return true;
  }
  if (!raster.Render(cp, bmp)) return false;
  // Outline bitmaps move down 6 rows less FONT_Y_ADJ, so a yAdjust of 2 gives 4 rows.
  bmp.offsetY += 6 - job.yAdjust;
  return true;
}

void RenderSlot(const AtlasJob& job, GlyphRaster& raster, const std::vector<char32_t>& cps,
                int slot, GlyphAtlas& atlas) {
  uint32_t code = SlotCode(slot);
  // Slots whose code is not rendered keep what ResetAtlas left in them.
  if (!IsRenderedCode(code)) return;
  int w = atlas.cellWidth, h = atlas.cellHeight;
  uint8_t* cell = atlas.slots.data() + atlas.SlotBytes() * slot;
  GlyphBitmap bmp;
  // A custom glyph wins over the face and gets neither the raise nor the face's offsets.
  if (auto it = job.custom.find(code); it != job.custom.end()) {
    bmp = it->second;
  } else {
    // An undecodable slot (code point 0) or a failed render leaves the cell as reset.
    if (cps[slot] == 0 || !FaceBitmap(job, raster, cps[slot], w, h, bmp)) return;
    // With a font size of 24, glyphs sit 8 rows higher.
    if (job.raise) bmp.offsetY -= job.fontSize / 3;
  }
  PlaceGlyphBitmap(bmp, cell, w, h, 0);
  // The halo is built from the glyph coverage into the plane that follows the cell's first w * h
  // bytes.
  BuildHalo(cell, cell + static_cast<size_t>(w) * h, w, h);
}

bool OpenRaster(const AtlasJob& job, GlyphRaster& raster, std::string& error) {
  if (!raster.Open(job.face.file, job.face.index, error)) return false;
  raster.SetPixelSize(EmPixelsForSize(job.fontSize), job.bold);
  return true;
}

// Takes rows until none are left; the calling thread also reports progress.
void RenderRows(const AtlasJob& job, GlyphRaster& raster, const std::vector<char32_t>& cps,
                std::atomic<int>& nextRow, std::atomic<int>& doneRows, GlyphAtlas& atlas,
                bool reports) {
  int lastPercent = -1;
  // Fetch-and-increment hands each row to exactly one thread. Every thread stops once the counter
  // passes kRows.
  for (int row = nextRow++; row < kRows; row = nextRow++) {
    for (int slot = RowBegin(row); slot < RowEnd(row); ++slot)
      RenderSlot(job, raster, cps, slot, atlas);
    int done = ++doneRows;
    // The percentage counts rows finished by all threads and is reported only when it changes.
    int percent = done * 100 / kRows;
    if (reports && job.progress && percent != lastPercent) job.progress(lastPercent = percent);
  }
}

}  // namespace

char32_t SlotCodePoint(int slot) {
  uint32_t code = SlotCode(slot);
  if (!IsRenderedCode(code)) return 0;
  // Codes below 0x100 are one byte; others split into a lead byte (high) and a trail byte (low).
  std::string bytes =
      code < 0x100 ? std::string(1, static_cast<char>(code))
                   : std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  std::u32string u = SjisToUtf32(bytes);
  // Only a single decoded code point that is not U+FFFD counts.
  return u.size() == 1 && u[0] != 0xFFFD ? u[0] : 0;
}

std::vector<char32_t> SlotCodePoints() {
  std::vector<char32_t> cps(kAtlasSlots, 0);
  for (int slot = 0; slot < kAtlasSlots; ++slot) cps[slot] = SlotCodePoint(slot);
  return cps;
}

bool RenderAtlas(const AtlasJob& job, GlyphAtlas& atlas, std::string& error) {
  ResetAtlas(atlas, job.fontSize);
  GlyphRaster main;
  if (!OpenRaster(job, main, error)) return false;
  std::vector<char32_t> cps = SlotCodePoints();
  std::atomic<int> nextRow{0}, doneRows{0};
  std::vector<std::thread> helpers;
  // A thread count of 0 or 1 starts no helpers; 4 starts three helpers beside the caller.
  for (int i = 1; i < std::max(1, job.threads); ++i) {
    helpers.emplace_back([&] {
      GlyphRaster raster;
      std::string ignored;
      // A helper whose face fails to open takes no rows, and the other threads render them.
      if (OpenRaster(job, raster, ignored)) {
        RenderRows(job, raster, cps, nextRow, doneRows, atlas, false);
      }
    });
  }
  RenderRows(job, main, cps, nextRow, doneRows, atlas, true);
  // The helpers hold references to locals here, so they must be joined before returning.
  for (std::thread& t : helpers) t.join();
  return true;
}

GlyphBitmap CustomGlyphFromPicture(const uint8_t* bgra, int width, int height, int cellWidth,
                                   int cellHeight) {
  GlyphBitmap bmp;
  // A 32 x 36 cell gives a 24 x 26 bitmap. Only the first byte of each BGRA pixel becomes the
  // coverage level.
  bmp.width = std::max(0, cellWidth - 8);
  bmp.height = std::max(0, cellHeight - 10);
  bmp.pitch = bmp.width;
  bmp.offsetY = 4;
  bmp.levels.assign(static_cast<size_t>(bmp.width) * bmp.height, 0);
  // For an empty picture the result is an all-zero bitmap. The division below runs only inside
  // loops with a nonzero size.
  if (width <= 0 || height <= 0) return bmp;
  for (int y = 0; y < bmp.height; ++y) {
    // Nearest-neighbour: with a picture 48 rows tall and a bitmap 26 rows tall, row 13 samples
    // source row 24.
    int sy = y * height / bmp.height;
    for (int x = 0; x < bmp.width; ++x) {
      int sx = x * width / bmp.width;
      bmp.levels[static_cast<size_t>(y) * bmp.width + x] =
          bgra[(static_cast<size_t>(sy) * width + sx) * 4];
    }
  }
  return bmp;
}

}  // namespace vesk
