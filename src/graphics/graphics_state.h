// The runtime half of the layer model: picture caches, drawable images and names that are
// rebuilt from the scene cells and never saved. The saved half lives in the scene cells (bank S).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vesk {

inline constexpr int kPictureCacheSize = 50;
inline constexpr int kPictureSearchBound = 49;
inline constexpr int kPictureBudgetKiB = 40000;
inline constexpr int kSmallPictureBudgetKiB = 20000;
inline constexpr size_t kBodyCacheSize = 40;
inline constexpr size_t kPartCacheSize = 40;
inline constexpr size_t kBgPartCacheSize = 10;
inline constexpr int kObjectCount = 32;
inline constexpr int kLayoutSlots = 5;
inline constexpr int kMaxCharacterParts = 6;
inline constexpr int kMaxBackgroundParts = 9;
inline constexpr int kZoomCacheSize = 4;

struct PictureCacheEntry {
  std::string name;
  PixelsHandle pixels = kNoHandle;
  int sizeKiB = 0;
  int width = 0;
  int height = 0;
};

struct PictureCache {
  std::array<PictureCacheEntry, kPictureCacheSize> entries;
  int totalKiB = 0;
  int count = 0;  // searchable entries
  int next = 0;   // insertion position
  int filledUnderFilter = 0;
  int filledUnderNegative = 0;
};

// One entry of the body, part and background-part caches. The entry owns a copy of the pixels:
// the picture cache evicts and reuses its buffers on later loads, and a figure composed for a
// move or an image rebuilt after a reset must still find this picture's pixels.
struct ImageCacheEntry {
  std::string name;
  ImageHandle image = kNoHandle;
  PixelsHandle pixels = kNoHandle;
  int width = 0;
  int height = 0;
  int age = 0;  // 0 = free
};

template <size_t N>
using ImageCache = std::array<ImageCacheEntry, N>;

// One character slot: a layout slot (0..4) or a free-placement slot (0..39).
struct SpriteSlot {
  std::string name;            // as written in the script; empty = free
  int partCount = 0;           // 0 not shown, else 1 + number of parts
  std::array<int, 8> cache{};  // 0 body (body cache), 1..6 parts (part cache); -1 none
  std::array<int, 8> partX{};  // part offsets from the body's top-left
  std::array<int, 8> partY{};
  int left = 0;
  int top = 0;
  int halfWidth = 0;
  int base = 0;  // vertical base
  int centreX = 0;
  int centreY = 0;
  int width = 0;
  int height = 0;
  int xOffset = 0;
  int yOffset = 0;
  PixelsHandle composedPixels = kNoHandle;  // body and parts in one picture while animating
  ImageHandle composedImage = kNoHandle;
  SpriteSlot() { cache.fill(-1); }
};

struct BackgroundPart {
  int cacheIndex = -1;
  int x = 0;
  int y = 0;
};

struct ZoomCacheEntry {
  std::string name;
  PixelsHandle pixels = kNoHandle;  // the base picture with its parts, at full size
};

struct BackgroundLayer {
  std::string name;
  PixelsHandle pixels = kNoHandle;  // owned: a copy of the picture, or the solid colour
  ImageHandle image = kNoHandle;
  std::vector<BackgroundPart> parts;
  PixelsHandle zoomPixels = kNoHandle;  // owned by the zoom cache
  ImageHandle zoomImage = kNoHandle;
  std::array<ZoomCacheEntry, kZoomCacheSize> zoomCache;  // most recent first
};

struct OverlayLayer {
  std::string name;
  PixelsHandle pixels = kNoHandle;  // owned
  ImageHandle image = kNoHandle;
};

struct ObjectLayer {
  std::string name;
  ImageHandle image = kNoHandle;
};

// Letterbox flags: bars left and right, above and below the game screen.
inline constexpr int kLetterboxSides = 1;
inline constexpr int kLetterboxTopBottom = 2;

struct GraphicsState {
  PictureCache pictures;
  ImageCache<kBodyCacheSize> bodies;
  ImageCache<kPartCacheSize> parts;
  ImageCache<kBgPartCacheSize> bgParts;

  BackgroundLayer background;
  std::array<SpriteSlot, 40> sprites;
  int characterCount = 0;                             // 1..5 layout, -1 free placement, 0 none
  std::array<std::string, kLayoutSlots> layoutNames;  // the names SPR was given
  int layoutScriptLine = 0;                           // script line of the SPR that showed them
  int pendingCount = 0;                               // what SPR is about to show
  std::array<std::string, kLayoutSlots> pendingNames;
  std::array<std::string, kLayoutSlots> emotionNames;  // "@" names per layout slot
  std::array<ObjectLayer, kObjectCount> objects;
  OverlayLayer overlay;

  int zoomTarget = 0;           // zoom (per mille x 256) a running zoom ends at
  int letterbox = 0;            // kLetterboxSides | kLetterboxTopBottom
  int markedDeveloperSlot = 0;  // slot + 3 while the developer overlay marks one
};

}  // namespace vesk
