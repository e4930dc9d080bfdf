// The fighters picture: each fighter laid out as the one character of a layout (so a sprite set
// brings its parts), copied to its place and blended through its mask into one 1024 x 768 picture.
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "core/engine.h"
#include "graphics/blend.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/pixel_buffers.h"

namespace vesk {
namespace {

constexpr int kFighterTop = 80;

PixelsHandle ClearBuffer(Engine& e) {
  const PixelsHandle h = CreatePixels(e.platform, kBattleWidth, kBattleHeight);
  FillPixels(e.platform, h, 0, 0, 0, 0);
  return h;
}

// The body of `name` and its parts into `work` with the body's top-left at (x, y).
void PlaceFighter(Engine& e, const std::string& name, PixelsHandle work, int x, int y) {
  SetCharacterCount(e, 1);
  SetCharacterName(e, 0, name);
  EmptyBodyCache(e);
  EmptyPartCache(e);
  SetCharacters(e, kNoEffect);
  const SpriteSlot& s = e.graphics.sprites[0];
  if (s.partCount == 0 || s.cache[0] < 0) return;
  CopyPixelsInto(e, work, x, y, e.graphics.bodies[static_cast<size_t>(s.cache[0])].pixels);
  for (int k = 1; k < s.partCount && k < static_cast<int>(s.cache.size()); ++k) {
    const int part = s.cache[static_cast<size_t>(k)];
    if (part < 0) continue;
    BlendOver(e.platform, work, x + s.partX[static_cast<size_t>(k)],
              y + s.partY[static_cast<size_t>(k)],
              e.graphics.parts[static_cast<size_t>(part)].pixels);
  }
}

}  // namespace

void ComposeFighters(Engine& e, bool makeImage) {
  BattleState& b = e.battle;
  WindowPicture& fighters = b.pictures.fighters;
  ReleasePixels(e.platform, fighters.pixels);
  fighters.pixels = ClearBuffer(e);
  fighters.width = kBattleWidth;
  fighters.height = kBattleHeight;
  const PixelsHandle work = ClearBuffer(e);
  PlaceFighter(e, b.rightPicture, work, b.def.rightX, b.def.rightY + kFighterTop);
  MaskBlendPixels(e, fighters.pixels, work, b.pictures.maskRight.pixels);
  FillPixels(e.platform, work, 0, 0, 0, 0);
  PlaceFighter(e, b.leftPicture, work, b.def.leftX, kFighterTop);
  MaskBlendPixels(e, fighters.pixels, work, b.pictures.maskLeft.pixels);
  ReleasePixels(e.platform, work);
  if (!makeImage) return;
  ReleaseImage(e.platform, fighters.image);
  fighters.image = ImageFromPixels(e.platform, fighters.pixels);
}

}  // namespace vesk
