// Characters: layouts of one to five (SPR) and free placement of up to forty (CHAR), with their
// sprite sets, emotion-symbol names, layout tables and vertical anchoring.
#include <string>

#include "core/engine.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/scene_cells.h"
#include "graphics/set_lines.h"
#include "platform/sjis_chars.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

// A sprite set contributes at most seven lines: one body and up to six parts.
constexpr int kSpriteSetLines = 7;

// Position of the last single-byte '@' at index 2 or later, or npos.
size_t EmotionSeparator(std::string_view name) {
  // The search is Shift-JIS aware, so a trail byte of a double-byte character is not taken for
  // '@'. An '@' at index 0 or 1 does not count.
  const size_t at = FindLastShiftJisOf(name, "@");
  return at != std::string_view::npos && at >= 2 ? at : std::string_view::npos;
}

void ForgetSlot(Engine& e, SpriteSlot& slot) {
  ReleaseImage(e.platform, slot.composedImage);
  ReleasePixels(e.platform, slot.composedPixels);
  // Resets every field to its default, after releasing the composed figure.
  slot = SpriteSlot{};
}

// Loads the body (and a sprite set's parts) of `picture` into `slot`; the returned line holds the
// body's own x and y from the set.
bool LoadFigure(Engine& e, SpriteSlot& slot, const std::string& picture, SetLine& body) {
  std::vector<SetLine> lines;
  if (picture[0] == '#') {
    // The whole alias list is searched. A missing or empty set is reported as a missing picture.
    if (!FindSetLines(e.startup.sets.spriteAliases, picture, e.startup.sets.spriteAliases.size(),
                      lines) ||
        lines.empty()) {
      ReportMissingPicture(e, picture);
      return false;
    }
    if (lines.size() > kSpriteSetLines) lines.resize(kSpriteSetLines);
  } else {
    lines.push_back({picture, 0, 0, false});
  }
  body = lines.front();
  // A set body line with only x non-zero has that value taken as y: x 40, y 0 becomes x 0, y 40.
  if (picture[0] == '#' && body.y == 0 && body.x != 0) {
    body.y = body.x;
    body.x = 0;
  }
  const int index = LookupBody(e, body.name);
  // A missing body leaves the slot as ForgetSlot left it.
  if (index < 0) return false;
  const ImageCacheEntry& entry = e.graphics.bodies[static_cast<size_t>(index)];
  slot.cache[0] = index;
  slot.width = entry.width;
  slot.height = entry.height;
  slot.halfWidth = entry.width / 2;
  slot.partCount = 1;
  for (size_t k = 1; k < lines.size(); ++k) {
    // A part that fails to load still takes a position with index -1, so partCount counts lines,
    // and partX and partY stay aligned with cache.
    slot.cache[slot.partCount] = LookupPart(e, lines[k].name);
    slot.partX[slot.partCount] = lines[k].x;
    slot.partY[slot.partCount] = lines[k].y;
    ++slot.partCount;
  }
  return true;
}

void LayOutSlot(Engine& e, int n, int q, const std::string& written) {
  auto& s = e.vars.scene;
  SpriteSlot& slot = e.graphics.sprites[static_cast<size_t>(q)];
  ForgetSlot(e, slot);
  // Displacement and alpha are reset before any load, so a gap or a failed load still leaves the
  // slot's cells reset. The alpha is the slot's alpha x256.
  s[kCellDisplacementX + q] = 0;
  s[kCellDisplacementY + q] = 0;
  s[kCellCharacterAlpha + q] = s[kCellSlotAlpha + q] * 256;
  std::string picture = NormalizeName(e, written);
  // "NAME@SMILE" splits into picture "NAME" and emotion "SMILE". The emotion is stored even if the
  // picture fails to load.
  const size_t at = EmotionSeparator(picture);
  std::string emotion;
  if (at != std::string::npos) {
    emotion = picture.substr(at + 1);
    picture.resize(at);
  }
  e.graphics.emotionNames[static_cast<size_t>(q)] = emotion;
  // An empty name leaves a gap.
  if (picture.empty()) return;
  SetLine body;
  if (!LoadFigure(e, slot, picture, body)) return;
  // Keeps the name as written, with any emotion suffix.
  slot.name = written;
  // The layout table is indexed by LayoutBase(n) + q, and a set's body x shifts the centre.
  slot.centreX = s[kCellLayoutXBase + LayoutBase(n) + q] + body.x;
  slot.left = slot.centreX - slot.width / 2;
  slot.base = VerticalBase(e, slot.height);
  slot.top = slot.base;
  // Only sprite sets add the layout y table and the body y. Plain pictures sit on the vertical
  // base.
  if (picture[0] == '#') slot.top += s[kCellLayoutYBase + LayoutBase(n) + q] + body.y;
  slot.centreY = slot.top + slot.height / 2;
}

// Once the characters stand where they will be drawn (the symbols anchor at them): each "@"
// symbol starts in its character's slot, and an empty name ends the slot's symbol. The rebuild
// after a load or a display reset (no effect) leaves the symbols as they are, so one that has
// played out does not play again.
void StartCharacterSymbols(Engine& e, int n) {
  for (int q = 0; q < n; ++q) {
    const std::string& emotion = e.graphics.emotionNames[static_cast<size_t>(q)];
    // A name without an emotion in a slot that still has a name keeps its running symbol.
    if (!emotion.empty()) {
      StartSymbol(e, emotion, q, false);
    } else if (e.graphics.layoutNames[static_cast<size_t>(q)].empty()) {
      EndSymbol(e, q);
    }
  }
}

void ForgetAllSlots(Engine& e) {
  for (SpriteSlot& slot : e.graphics.sprites) ForgetSlot(e, slot);
  e.graphics.characterCount = 0;
}

}  // namespace

int VerticalBase(const Engine& e, int height) {
  const EngineSettings& st = e.settings;
  const int screenH = e.sys.screenHeight;
  switch (st.spriteAnchorMode) {
    case 0:
      return screenH - height + st.spriteBottomOffset;
    case 1:
      return 0;
    default:
      return st.spriteAnchorLinePercent * screenH / 100 - height * st.spriteScalePercent / 100;
  }
}

std::span<const int> DrawOrder(int n, int pattern) {
  // Indexed by count and pattern. For example, 3 characters under pattern 0 draw 0, 2, 1, so slot
  // 1 is in front.
  static constexpr int kOrders[6][5][5] = {
      {},
      {{0}, {0}, {0}, {0}, {0}},
      {{0, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 1}},
      {{0, 2, 1}, {2, 1, 0}, {0, 1, 2}, {2, 1, 0}, {0, 1, 2}},
      {{0, 3, 1, 2}, {0, 3, 2, 1}, {0, 3, 1, 2}, {3, 2, 1, 0}, {0, 1, 2, 3}},
      {{0, 4, 1, 3, 2}, {0, 4, 3, 2, 1}, {0, 4, 1, 2, 3}, {4, 3, 2, 1, 0}, {0, 1, 2, 3, 4}},
  };
  static constexpr int kPlain[5] = {0, 1, 2, 3, 4};
  if (n < 1 || n > 5) return {};
  // Patterns outside 0..4 draw in plain slot order.
  if (pattern < 0 || pattern >= 5) return {kPlain, static_cast<size_t>(n)};
  return {kOrders[n][pattern], static_cast<size_t>(n)};
}

void FillLayoutDefaults(Engine& e) {
  static constexpr int k800[15] = {0,   -150, 150,  -250, 0, 250, -250, -100,
                                   100, 250,  -300, -150, 0, 150, 300};
  static constexpr int kOther[15] = {0,   -200, 200,  -320, 0, 320, -450, -150,
                                     150, 450,  -500, -250, 0, 250, 500};
  auto& s = e.vars.scene;
  const int w = e.sys.screenWidth;
  const int mode = e.settings.standardSpritePositionMode;
  // Mode 0 offsets from the screen centre, with one table for width 800 and one for the rest: at
  // 800, entries 1 and 2 give 250 and 550. Mode 1 is a percentage of the width, and any other mode
  // takes the values as pixels.
  for (int i = 0; i < 15; ++i) {
    const int fixed = e.settings.standardSpritePositions[static_cast<size_t>(i)];
    if (mode == 0) {
      s[kCellLayoutXBase + i] = w / 2 + (w == 800 ? k800[i] : kOther[i]);
    } else {
      s[kCellLayoutXBase + i] = mode == 1 ? fixed * w / 100 : fixed;
    }
    s[kCellLayoutYBase + i] = 0;
  }
  for (int q = 0; q < kLayoutSlots; ++q) {
    // Slot alpha is plain, while character alpha is x256.
    s[kCellSlotAlpha + q] = 255;
    s[kCellCharacterAlpha + q] = 255 * 256;
    s[kCellDisplacementX + q] = 0;
    s[kCellDisplacementY + q] = 0;
  }
}

void SetCharacterCount(Engine& e, int count) {
  e.graphics.pendingCount = count;
}

void SetCharacterName(Engine& e, int index, std::string_view name) {
  if (index < 0 || index >= kLayoutSlots) return;
  auto& pending = e.graphics.pendingNames[static_cast<size_t>(index)];
  // "-" copies the name last laid out in that slot, not a pending one.
  pending = name == "-" ? e.graphics.layoutNames[static_cast<size_t>(index)] : std::string(name);
}

void SetCharacters(Engine& e, int effect) {
  const int n = e.graphics.pendingCount;
  // Any other count ignores the command. The pending names are kept.
  if (n < 1 || n > kLayoutSlots) return;
  // Clears every slot, free placements included, before the layout.
  ForgetAllSlots(e);
  for (int q = 0; q < n; ++q) {
    e.graphics.layoutNames[static_cast<size_t>(q)] =
        e.graphics.pendingNames[static_cast<size_t>(q)];
    LayOutSlot(e, n, q, e.graphics.layoutNames[static_cast<size_t>(q)]);
  }
  // Names past n are cleared, so a later "-" there finds nothing.
  for (int q = n; q < kLayoutSlots; ++q) e.graphics.layoutNames[static_cast<size_t>(q)].clear();
  e.graphics.characterCount = n;
  e.graphics.layoutScriptLine = e.interp.slots[0].currentLine;
  // Without an effect (a rebuild), the running symbols are left alone.
  if (effect != kNoEffect) StartCharacterSymbols(e, n);
  StartLayerTransition(e, effect);
}

void ClearShownCharacters(Engine& e) {
  // With nothing shown, the layout names are kept.
  if (e.graphics.characterCount == 0) return;
  ForgetAllSlots(e);
  e.graphics.layoutNames = {};
}

void ClearCharacters(Engine& e, int effect) {
  ForgetAllSlots(e);
  e.graphics.layoutNames = {};
  // Unlike ClearShownCharacters, this also empties the body and part caches.
  EmptyBodyCache(e);
  EmptyPartCache(e);
  StartLayerTransition(e, effect);
}

void PlaceCharacter(Engine& e, int slotIndex, std::string_view name, int x, int y) {
  if (slotIndex < 0 || slotIndex >= kSpriteSlotCount) return;
  // Leaving a layout clears all its slots. A count of -1 marks free placement.
  if (e.graphics.characterCount > 0) ForgetAllSlots(e);
  e.graphics.characterCount = -1;
  SpriteSlot& slot = e.graphics.sprites[static_cast<size_t>(slotIndex)];
  ForgetSlot(e, slot);
  e.vars.scene[kCellLayoutXBase + slotIndex] = x;
  e.vars.scene[kCellLayoutYBase + slotIndex] = y;
  e.sprites.alpha[static_cast<size_t>(slotIndex)] = 255;
  e.sprites.zoom[static_cast<size_t>(slotIndex)] = 0;
  // Only a body is loaded, never parts, so partCount is 1.
  const int index = LookupBody(e, NormalizeName(e, name));
  if (index < 0) return;
  const ImageCacheEntry& entry = e.graphics.bodies[static_cast<size_t>(index)];
  slot.name = std::string(name);
  slot.cache[0] = index;
  slot.partCount = 1;
  slot.width = entry.width;
  slot.height = entry.height;
  slot.halfWidth = entry.width / 2;
  // Places the new body through MoveCharacter, since width and height are now known.
  MoveCharacter(e, slotIndex, x, y);
}

void MoveCharacter(Engine& e, int slotIndex, int x, int y) {
  if (slotIndex < 0 || slotIndex >= kSpriteSlotCount) return;
  SpriteSlot& slot = e.graphics.sprites[static_cast<size_t>(slotIndex)];
  slot.centreX = x;
  slot.left = x - slot.width / 2;
  slot.base = VerticalBase(e, slot.height);
  // y is an offset from the vertical base, and x is the centre.
  slot.top = slot.base + y;
  slot.centreY = slot.top + slot.height / 2;
}

void RemoveCharacter(Engine& e, int slotIndex) {
  if (slotIndex == -1) {
    // -1 clears every slot but leaves characterCount and the layout names as they are.
    for (SpriteSlot& slot : e.graphics.sprites) ForgetSlot(e, slot);
    return;
  }
  if (slotIndex >= 0 && slotIndex < kSpriteSlotCount) {
    ForgetSlot(e, e.graphics.sprites[static_cast<size_t>(slotIndex)]);
  }
}

}  // namespace vesk
