/*
 * Cache release alone for TITLE, and cache release followed by a scene restore.
 */
#include "commands/reset_display.h"

#include "core/engine.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "sound/sound_release.h"

namespace vesk {

void ReleaseUnusedCaches(Engine& e) {
  ReleaseUnusedPictures(e);
  ReleaseFinishedSounds(e);
}

void ResetDisplay(Engine& e) {
  ReleaseUnusedCaches(e);
  RestoreScene(e);
}

}  // namespace vesk
