// Rebuilding the scene after a saved game is loaded or the drawable images are lost, and the
// reset of a new game.
#include <array>
#include <string>

#include "core/engine.h"
#include "graphics/compose.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/scene_cells.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

// Rebuilds each cache entry in use (age 0 marks an unused one) from the pixels it kept, releasing
// the old image first.
void RecreateBgPartImages(Engine& e) {
  for (ImageCacheEntry& entry : e.graphics.bgParts) {
    if (entry.age == 0) continue;
    ReleaseImage(e.platform, entry.image);
    entry.image = ImageFromPixels(e.platform, entry.pixels);
  }
}

// The overlay's image is remade only when its pixels were kept; without them there is nothing to
// rebuild from.
void RecreateOverlayImage(Engine& e) {
  OverlayLayer& ov = e.graphics.overlay;
  if (ov.pixels == kNoHandle) return;
  ReleaseImage(e.platform, ov.image);
  ov.image = ImageFromPixels(e.platform, ov.pixels);
}

// A positive count replays the last layout through SetCharacters with no effect. A count of -1
// means free placement, where each named slot is placed again at its saved scene cells. Any other
// count leaves the characters as they are.
void RestoreCharacters(Engine& e) {
  GraphicsState& g = e.graphics;
  if (g.characterCount > 0) {
    g.pendingCount = g.characterCount;
    g.pendingNames = g.layoutNames;
    SetCharacters(e, kNoEffect);
    return;
  }
  if (g.characterCount != -1) return;
  std::array<std::string, kSpriteSlotCount> names;
  for (size_t i = 0; i < names.size(); ++i) names[i] = g.sprites[i].name;
  // Alpha and zoom are saved here and written back after the loop, so they end as they were before
  // the placements.
  const auto alpha = e.sprites.alpha;
  const auto zoom = e.sprites.zoom;
  for (int slot = 0; slot < kSpriteSlotCount; ++slot) {
    if (names[static_cast<size_t>(slot)].empty()) continue;
    PlaceCharacter(e, slot, names[static_cast<size_t>(slot)], e.vars.scene[kCellLayoutXBase + slot],
                   e.vars.scene[kCellLayoutYBase + slot]);
  }
  e.sprites.alpha = alpha;
  e.sprites.zoom = zoom;
}

}  // namespace

void RestoreScene(Engine& e) {
  RecreateBgPartImages(e);
  RecreateOverlayImage(e);
  RebuildSymbolImages(e, -1);
  EmptyBodyCache(e);
  EmptyPartCache(e);
  for (int slot = 0; slot < kObjectCount; ++slot) ReloadObjectImage(e, slot);
  // Images are rebuilt and caches emptied in every mode, but the layers are set again only in
  // script, choice and click-map modes.
  if (e.game.gameMode != kModeScript && e.game.gameMode != kModeChoice &&
      e.game.gameMode != kModeClickMap) {
    return;
  }
  const std::string background = e.graphics.background.name;
  SetBackground(e, background, kNoEffect);
  RestoreCharacters(e);
  const std::string overlay = e.graphics.overlay.name;
  SetOverlay(e, overlay, kNoEffect);
}

void ResetScene(Engine& e) {
  e.vars.scene[kCellBackgroundMode] = kBgPlain;
  SetBackgroundZoom(e, 0, 0, 0, 0);
  SetOverlay(e, "", kNoEffect);
  ClearCharacters(e, kNoEffect);
  DeleteObject(e, -1);
}

void DropPictureCaches(Engine& e) {
  EmptyPictureCache(e);
  EmptyBodyCache(e);
  EmptyPartCache(e);
  EmptyBgPartCache(e);
}

}  // namespace vesk
