// Picture names to pixel buffers and drawable images: name normalisation with variant
// substitution, the memory-bounded picture cache with its colour filters, and the three small
// image caches for character bodies, character parts and background parts.
#pragma once

#include <string>
#include <string_view>

#include "graphics/graphics_state.h"

namespace vesk {

struct Engine;

struct PictureRef {
  PixelsHandle pixels = kNoHandle;
  int width = 0;
  int height = 0;
};

// Name stored for filtered pictures so they are never found again by name.
inline constexpr const char* kFilteredName = "$$$$$";

// Upper-cases single-byte letters (trail bytes of double-byte characters stay), then applies the
// variant substitution selected in scene cells 700.. over the prefix lists of the sprite sets.
std::string NormalizeName(Engine& e, std::string_view name);

// The pixel buffer of `name`, loaded and filtered on a miss; pixels -1 when it cannot be found
// (reported). An empty name empties the picture cache. The buffer belongs to the cache.
PictureRef LookupPicture(Engine& e, std::string_view name);

// Cache indexes, or -1. An empty name empties that cache.
int LookupBody(Engine& e, std::string_view name);
int LookupPart(Engine& e, std::string_view name);
int LookupBgPart(Engine& e, std::string_view name);

// Puts a copy of the looked-up picture and its drawable image into a cache entry, freeing what
// the entry held.
void AdoptPicture(Engine& e, ImageCacheEntry& entry, const PictureRef& ref);

void EmptyPictureCache(Engine& e);

// Empties the picture cache (every layer keeps its own copy of what it shows) and frees the
// body, part and background-part entries that no shown character or background set uses.
void ReleaseUnusedPictures(Engine& e);
void EmptyBodyCache(Engine& e);
void EmptyPartCache(Engine& e);
void EmptyBgPartCache(Engine& e);

// The cache limit in KiB under the current `SmallImageCache` setting.
int PictureBudgetKiB(const Engine& e);

// The colour filter of scene cell 15 and the negative filter of cell 26, applied in place.
void ApplyColourFilter(PixelBuffer& buffer, int filter);
void ApplyNegativeFilter(PixelBuffer& buffer);

// Reports "GRA:" + name + " がない".
void ReportMissingPicture(Engine& e, std::string_view name);

}  // namespace vesk
