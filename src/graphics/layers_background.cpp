// Background and overlay: solid colours, background sets, plain pictures, and the zoomable
// background that a zoom mode composes from the base picture and its parts.
#include <algorithm>
#include <string>

#include "core/engine.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/pixel_buffers.h"
#include "graphics/scene_cells.h"
#include "graphics/set_lines.h"
#include "script/report_script_error.h"
#include "startup/gallery_list.h"

namespace vesk {
namespace {

bool IsSolidName(std::string_view name, size_t minLength) {
  return name.size() >= minLength && name.size() <= 5 && name[0] == 'S';
}

// Fills a screen-sized buffer. Only an overlay (withAlpha) buffer has an alpha channel, taken from
// a fifth character and otherwise 255.
PixelsHandle MakeSolid(Engine& e, std::string_view name, bool withAlpha) {
  const int w = e.sys.screenWidth, h = e.sys.screenHeight;
  int alpha = 255;
  if (withAlpha && name.size() == 5) alpha = std::min(SolidChannel(name[4]), 255);
  const PixelsHandle p =
      withAlpha ? CreatePixels(e.platform, w, h) : CreatePixelsNoAlpha(e.platform, w, h);
  FillPixels(e.platform, p, SolidChannel(name[1]), SolidChannel(name[2]), SolidChannel(name[3]),
             alpha);
  return p;
}

// Clears the part list, but the background-part cache entries stay.
void ReleaseBackgroundImages(Engine& e) {
  BackgroundLayer& bg = e.graphics.background;
  ReleaseImage(e.platform, bg.image);
  bg.image = kNoHandle;
  ReleasePixels(e.platform, bg.pixels);
  bg.pixels = kNoHandle;
  bg.parts.clear();
}

void ReleaseZoomImage(Engine& e) {
  ReleaseImage(e.platform, e.graphics.background.zoomImage);
  e.graphics.background.zoomImage = kNoHandle;
  // Only cleared, not released, because it aliases pixels owned by a zoom cache entry.
  e.graphics.background.zoomPixels = kNoHandle;
}

// Composes the base picture and its parts at full size, keeping the last four by name.
void BuildZoomable(Engine& e, std::string_view name, const std::vector<SetLine>& partLines) {
  BackgroundLayer& bg = e.graphics.background;
  auto& cache = bg.zoomCache;
  // An empty name never hits, so its picture is always composed afresh.
  auto hit = std::find_if(cache.begin(), cache.end(),
                          [&](const ZoomCacheEntry& z) { return z.name == name && !name.empty(); });
  if (hit == cache.end()) {
    // A miss reuses the last entry, the least recently used one, because each use is rotated to
    // the front.
    hit = cache.end() - 1;
    ReleasePixels(e.platform, hit->pixels);
    hit->name = std::string(name);
    // Starts from a copy of the background pixels. Parts that cannot be found are skipped.
    hit->pixels = ClonePixels(e, bg.pixels, false);
    for (const SetLine& part : partLines) {
      const PictureRef ref = LookupPicture(e, part.name);
      if (ref.pixels != kNoHandle) CompositePixels(e, hit->pixels, part.x, part.y, ref.pixels);
    }
  }
  // The used entry moves to the front and the entries before it shift back one, keeping
  // most-recent-first order.
  std::rotate(cache.begin(), hit, hit + 1);
  ReleaseZoomImage(e);
  bg.zoomPixels = cache.front().pixels;
  bg.zoomImage = ImageFromPixels(e.platform, bg.zoomPixels);
  int w = 0, h = 0;
  GetPixelsSize(e.platform, bg.zoomPixels, w, h);
  auto& s = e.vars.scene;
  s[kCellZoomWidth] = w;
  s[kCellZoomHeight] = h;
  // A centre of (0, 0) counts as unset, so it becomes the picture's middle: 1600x1200 gives (800,
  // 600), stored as 204800 and 153600.
  if (s[kCellZoomCentreX] == 0 && s[kCellZoomCentreY] == 0) {
    s[kCellZoomCentreX] = w / 2 * 256;
    s[kCellZoomCentreY] = h / 2 * 256;
    s[kCellZoomTargetX] = s[kCellZoomCentreX];
    s[kCellZoomTargetY] = s[kCellZoomCentreY];
  }
  s[kCellBackgroundMode] = kBgZoomable;
}

bool ShowPictureBackground(Engine& e, std::string_view name, std::vector<SetLine>& partLines) {
  std::string base(name);
  // A "#" name resolves through the background aliases. The first line is the base picture and the
  // rest are its parts.
  if (name[0] == '#') {
    std::vector<SetLine> lines;
    if (!FindSetLines(e.startup.sets.backgroundAliases, name, 10, lines) || lines.empty()) {
      ReportMissingPicture(e, name);
      return false;
    }
    base = lines.front().name;
    partLines.assign(lines.begin() + 1, lines.end());
  }
  const PictureRef ref = LookupPicture(e, base);
  // If the base picture is missing, the old background stays.
  if (ref.pixels == kNoHandle) return false;
  ReleaseBackgroundImages(e);
  BackgroundLayer& bg = e.graphics.background;
  // A copy: the parts looked up next may evict the base picture from the picture cache.
  bg.pixels = ClonePixels(e, ref.pixels, true);
  bg.image = ImageFromPixels(e.platform, bg.pixels);
  for (const SetLine& part : partLines) {
    // Each part records its background-part cache index, or -1 if it did not load.
    bg.parts.push_back({LookupBgPart(e, part.name), part.x, part.y});
  }
  return true;
}

}  // namespace

int SolidChannel(char digit) {
  // For example, '8' gives 128 and 'F' gives 240. Lowercase letters give 255.
  if (digit >= '0' && digit <= '9') return (digit - '0') * 16;
  if (digit >= 'A' && digit <= 'F') return (digit - 'A' + 10) * 16;
  return 255;
}

void StartLayerTransition(Engine& e, int effect) {
  // A yield is requested only when a transition actually starts.
  if (effect >= 0 && StartTransition(e, effect)) e.game.yieldRequest = 1;
}

void SetBackground(Engine& e, std::string_view name, int effect) {
  if (name.empty()) return;
  int& mode = e.vars.scene[kCellBackgroundMode];
  // A cancelled zoom's image stayed on screen until now, so the new background drops it and
  // returns to plain.
  if (mode == kBgZoomCancelling) {
    mode = kBgPlain;
    ReleaseZoomImage(e);
  }
  std::vector<SetLine> partLines;
  if (IsSolidName(name, 4)) {
    ReleaseBackgroundImages(e);
    BackgroundLayer& bg = e.graphics.background;
    bg.pixels = MakeSolid(e, name, false);
    bg.image = ImageFromPixels(e.platform, bg.pixels);
  } else if (!ShowPictureBackground(e, NormalizeName(e, name), partLines)) {
    return;
  }
  e.graphics.background.name = std::string(name);
  MarkPictureSeen(e, e.graphics.background.name);
  // In a requested or zoomable mode, the zoom picture is rebuilt from the new background.
  if (mode == kBgZoomRequested || mode == kBgZoomable) BuildZoomable(e, name, partLines);
  StartLayerTransition(e, effect);
}

void SetBackgroundPixels(Engine& e, PixelsHandle pixels, std::string_view name) {
  ReleaseBackgroundImages(e);
  BackgroundLayer& bg = e.graphics.background;
  bg.pixels = pixels;
  bg.image = ImageFromPixels(e.platform, pixels);
  bg.name = std::string(name);
}

void SetOverlay(Engine& e, std::string_view name, int effect) {
  OverlayLayer& ov = e.graphics.overlay;
  PixelsHandle pixels = kNoHandle;
  // "" or "OFF" removes the overlay. A picture that cannot be found leaves the overlay unchanged.
  if (!name.empty() && name != "OFF") {
    if (IsSolidName(name, 4)) {
      pixels = MakeSolid(e, name, true);
    } else {
      const PictureRef ref = LookupPicture(e, name);
      if (ref.pixels == kNoHandle) return;
      pixels = ClonePixels(e, ref.pixels, true);
    }
  }
  ReleaseImage(e.platform, ov.image);
  ReleasePixels(e.platform, ov.pixels);
  ov.pixels = pixels;
  ov.image = pixels == kNoHandle ? kNoHandle : ImageFromPixels(e.platform, pixels);
  ov.name = pixels == kNoHandle ? std::string() : std::string(name);
  StartLayerTransition(e, effect);
}

}  // namespace vesk
