// The picture cache: a bounded set of loaded pixel buffers, searched by name, evicted oldest
// insertion first when the memory budget or the entry bound is exceeded.
#include "graphics/picture_cache.h"

#include <utility>

#include "archive/assets.h"
#include "core/engine.h"
#include "graphics/scene_cells.h"
#include "platform/sjis_chars.h"
#include "script/report_script_error.h"

namespace vesk {
namespace {

// Index into e.vars.settings read by PictureBudgetKiB.
constexpr int kSlotSmallImageCache = 64;

// Only the first key (of at most 100) that has a non-zero selection cell and whose name occurs in
// `name` acts. The first listed alternative found in `name` is replaced by alternative number
// `selected`, counted from 1. Example: with selected 2 and alternatives {A, B, C}, an "A" in the
// name becomes "B". A selection beyond the list leaves the name unchanged.
void SubstituteVariant(Engine& e, std::string& name) {
  const auto& keys = e.startup.sets.prefixes;
  const size_t keyCount = std::min<size_t>(keys.size(), 100);
  for (size_t k = 0; k < keyCount; ++k) {
    const int selected = e.vars.scene[kCellVariantSelection + k];
    if (selected == 0 || keys[k].name.empty() ||
        FindShiftJis(name, keys[k].name) == std::string::npos) {
      continue;
    }
    const auto& alternatives = keys[k].bodies;
    if (selected < 1 || static_cast<size_t>(selected) > alternatives.size()) return;
    for (const std::string& alt : alternatives) {
      const size_t at = FindShiftJis(name, alt);
      if (at == std::string::npos) continue;
      name.replace(at, alt.size(), alternatives[static_cast<size_t>(selected - 1)]);
      return;
    }
    return;
  }
}

// totalKiB drops by the entry's size before the reset, and the reset sets sizeKiB to 0, so
// clearing an already empty entry changes no total.
void ClearEntry(Engine& e, PictureCacheEntry& entry) {
  ReleasePixels(e.platform, entry.pixels);
  e.graphics.pictures.totalKiB -= entry.sizeKiB;
  entry = PictureCacheEntry{};
}

// Frees the entry at `next` (entry 0 when `next` is past the searchable range) and closes the gap.
void EvictOne(Engine& e) {
  PictureCache& c = e.graphics.pictures;
  const int victim = c.next >= c.count ? 0 : c.next;
  ClearEntry(e, c.entries[static_cast<size_t>(victim)]);
  // Every later entry moves down one place, so the used entries stay in 0..count-1 with no gap,
  // and the last entry is emptied.
  for (int i = victim; i + 1 < kPictureCacheSize; ++i) {
    c.entries[static_cast<size_t>(i)] = std::move(c.entries[static_cast<size_t>(i + 1)]);
  }
  c.entries.back() = PictureCacheEntry{};
  if (c.count > 0) --c.count;
  // Keeps next within 0..count, so Store writes at most one place past the used entries.
  if (c.next > c.count) c.next = c.count;
}

void Store(Engine& e, std::string name, PixelsHandle pixels, int width, int height) {
  PictureCache& c = e.graphics.pictures;
  PictureCacheEntry& slot = c.entries[static_cast<size_t>(c.next)];
  ClearEntry(e, slot);
  slot.name = std::move(name);
  slot.pixels = pixels;
  slot.width = width;
  slot.height = height;
  // Four bytes per pixel; for example, 640 x 480 gives 640*480*4/1024 = 1200 KiB.
  slot.sizeKiB = static_cast<int>(static_cast<int64_t>(width) * height * 4 / 1024);
  c.totalKiB += slot.sizeKiB;
  // The cache grows while below kPictureSearchBound. Once it is full (next == count at the bound),
  // next wraps to 0 and later stores overwrite from the front; otherwise next just advances.
  if (c.next == c.count && c.next < kPictureSearchBound) {
    ++c.next;
    ++c.count;
  } else if (c.next == c.count) {
    c.next = 0;
  } else {
    ++c.next;
  }
}

// A filter change makes every cached picture stale: they were filtered (or not) differently.
void FollowFilterCells(Engine& e) {
  PictureCache& c = e.graphics.pictures;
  const int filter = e.vars.scene[kCellColourFilter];
  const int negative = e.vars.scene[kCellNegativeFilter];
  // The cells are compared with the values recorded at the last fill, so all four caches are
  // emptied only when a filter cell actually changes.
  if (filter == c.filledUnderFilter && negative == c.filledUnderNegative) return;
  c.filledUnderFilter = filter;
  c.filledUnderNegative = negative;
  EmptyPictureCache(e);
  EmptyPartCache(e);
  EmptyBgPartCache(e);
  EmptyBodyCache(e);
}

}  // namespace

std::string NormalizeName(Engine& e, std::string_view name) {
  std::string out = UpperShiftJis(name);
  // The substitution runs on the already upper-cased name.
  SubstituteVariant(e, out);
  return out;
}

int PictureBudgetKiB(const Engine& e) {
  return e.vars.settings[kSlotSmallImageCache] != 0 ? kSmallPictureBudgetKiB : kPictureBudgetKiB;
}

void ReportMissingPicture(Engine& e, std::string_view name) {
  // "GRA:" + name + " がない" (is missing)
  std::string text = "GRA:";
  text.append(name);
  text += " \x82\xaa\x82\xc8\x82\xa2";
  ReportScriptError(e, ScriptErrorKind::kRun, text);
}

void EmptyPictureCache(Engine& e) {
  for (PictureCacheEntry& entry : e.graphics.pictures.entries) ClearEntry(e, entry);
  e.graphics.pictures.totalKiB = 0;
  e.graphics.pictures.count = 0;
  e.graphics.pictures.next = 0;
}

void ApplyColourFilter(PixelBuffer& buffer, int filter) {
  // Bits 24-26 choose the kind, and the three low bytes are red, green and blue. Kind 0 greys and
  // then tints, kind 1 scales each channel, and other kinds or paletted buffers are left as they
  // are. Example: kind 0, bytes (30, 60, 90) give grey 60; with r 255, g 128, b 0 they become (0,
  // 30, 59). Byte 3 (alpha) is never touched.
  const int kind = (filter >> 24) & 7;
  const int r = (filter >> 16) & 0xFF, g = (filter >> 8) & 0xFF, b = filter & 0xFF;
  if (kind > 1 || buffer.paletted) return;
  for (size_t i = 0; i + 3 < buffer.data.size(); i += 4) {
    uint8_t* p = &buffer.data[i];
    if (kind == 0) {
      const int grey = (p[0] + p[1] + p[2]) / 3;
      p[0] = static_cast<uint8_t>(grey * b / 256);
      p[1] = static_cast<uint8_t>(grey * g / 256);
      p[2] = static_cast<uint8_t>(grey * r / 256);
    } else {
      p[0] = static_cast<uint8_t>(p[0] * b / 256);
      p[1] = static_cast<uint8_t>(p[1] * g / 256);
      p[2] = static_cast<uint8_t>(p[2] * r / 256);
    }
  }
}

void ApplyNegativeFilter(PixelBuffer& buffer) {
  if (buffer.paletted) return;
  // Only bytes 0-2 of each pixel are inverted; the alpha byte stays.
  for (size_t i = 0; i + 3 < buffer.data.size(); i += 4) {
    for (size_t k = 0; k < 3; ++k)
      buffer.data[i + k] = static_cast<uint8_t>(255 - buffer.data[i + k]);
  }
}

PictureRef LookupPicture(Engine& e, std::string_view name) {
  // Runs first, so a cache filled under other filter cells is emptied before any search.
  FollowFilterCells(e);
  if (name.empty()) {
    EmptyPictureCache(e);
    return {};
  }
  PictureCache& c = e.graphics.pictures;
  const int filter = e.vars.scene[kCellColourFilter];
  // Only bit 0 enables the negative filter here, while FollowFilterCells compares the whole cell
  // value.
  const bool negative = (e.vars.scene[kCellNegativeFilter] & 1) != 0;
  if (filter == 0 || negative) {
    for (int i = 0; i < c.count; ++i) {
      const PictureCacheEntry& entry = c.entries[static_cast<size_t>(i)];
      if (entry.name == name) return {entry.pixels, entry.width, entry.height};
    }
  }
  while (c.totalKiB > PictureBudgetKiB(e) || c.count > kPictureSearchBound) EvictOne(e);
  const PixelsHandle loaded = LoadImage(e, name);
  PixelBuffer* buffer = GetPixelsAddress(e.platform, loaded);
  if (buffer == nullptr) {
    ReportMissingPicture(e, name);
    return {};
  }
  std::string stored(name);
  if (filter != 0) {
    ApplyColourFilter(*buffer, filter);
    stored = kFilteredName;
  }
  if (negative) {
    ApplyNegativeFilter(*buffer);
    stored = kFilteredName;
  }
  // The size is read before Store; the cache then holds the pixels handle that the caller also
  // receives.
  const PictureRef ref{loaded, buffer->width, buffer->height};
  Store(e, std::move(stored), loaded, ref.width, ref.height);
  return ref;
}

}  // namespace vesk
