// Generated and loaded rule pictures. A rule's grey level decides where the captured frame of a
// wipe vanishes first: darkest first, as the border rises from 0 to 255.
#include "graphics/rules.h"

#include <algorithm>
#include <string>

#include "archive/assets.h"
#include "core/engine.h"

namespace vesk {

namespace {

// Treats a level buffer as rows of `width` bytes. It holds a reference, so the buffer must outlive
// it.
struct Grid {
  std::vector<uint8_t>& levels;
  int width;
  int height;

  // Fills the rectangle (x, y, w, h) clipped to the grid.
  void Fill(int x, int y, int w, int h, uint8_t v) {
    // Each edge is clipped so the fill stays inside the buffer. A rectangle wholly outside gives
    // an empty range and writes nothing.
    const int x1 = std::max(x, 0);
    const int y1 = std::max(y, 0);
    const int x2 = std::min(x + w, width);
    const int y2 = std::min(y + h, height);
    for (int row = y1; row < y2; ++row) {
      std::fill_n(levels.begin() + row * width + x1, std::max(x2 - x1, 0), v);
    }
  }
};

uint8_t RandomByte(RandomGenerator& random) {
  return uint8_t(NextRandom(random) & 0xFF);
}

// Types 0 and 1: bands that close in from both edges at once, even rows (or columns) from one
// side and odd ones from the other.
void Interleaved(Grid& g, bool columns) {
  const int size = columns ? g.width : g.height;
  for (int i = 0; i < size; i += 2) {
    // Each pair of lines shares one level, rising from 0 at the edges toward about 127 at the
    // centre. With 600 rows, rows 300 and 299 get 300 × 255 / 600 = 127.
    const auto v = uint8_t(i * 255 / size);
    for (int line : {i, size - 1 - i}) {
      if (columns)
        g.Fill(line, 0, 1, g.height, v);
      else
        g.Fill(0, line, g.width, 1, v);
    }
  }
}

// Gives one random level to each side × side block, from left to right and top down. Blocks at the
// right and bottom edges are clipped.
void RandomSquares(Grid& g, int side, RandomGenerator& random) {
  for (int y = 0; y < g.height; y += side) {
    for (int x = 0; x < g.width; x += side) g.Fill(x, y, side, side, RandomByte(random));
  }
}

void Diagonal(Grid& g) {
  // Lays 40-pixel tiles on anti-diagonals, so tile column c, row j gets level (c + j) × 255 / n.
  // At 800×600, n = 35 and tile (19, 14) gets 33 × 255 / 35 = 240.
  const int n = (g.width + g.height) / 40;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < g.height / 40 && i - j >= 0; ++j) {
      g.Fill((i - j) * 40, j * 40, 40, 40, uint8_t(i * 255 / n));
    }
  }
}

// Draws vertical strips with level x × 255 / width. At width 800 the strips are 3 pixels wide, and
// the last one, at x = 798, gets 254.
void LeftToRight(Grid& g) {
  const int strip = std::max(g.width / 255, 1);  // a screen narrower than 255 still advances
  for (int x = 0; x < g.width; x += strip)
    g.Fill(x, 0, strip, g.height, uint8_t(x * 255 / g.width));
}

}  // namespace

void BuildRuleLevels(std::vector<uint8_t>& levels, int width, int height, int type,
                     RandomGenerator& random) {
  // Negative sizes count as 0. An empty grid returns before any shape is drawn or any random
  // number is taken.
  width = std::max(width, 0);
  height = std::max(height, 0);
  levels.assign(size_t(width) * size_t(height), 0);
  if (levels.empty()) return;
  Grid g{levels, width, height};
  switch (type) {
    case 0:
      Interleaved(g, false);
      break;
    case 1:
      Interleaved(g, true);
      break;
    case 2:
      for (uint8_t& v : levels) v = RandomByte(random);
      break;
    case 3:
      RandomSquares(g, 4, random);
      break;
    case 4:
      RandomSquares(g, 16, random);
      break;
    case 5:
      RandomSquares(g, 64, random);
      break;
    // Types 6 and 7 build the same rule: one random level per row.
    case 6:
    case 7:
      for (int y = 0; y < height; ++y) g.Fill(0, y, width, 1, RandomByte(random));
      break;
    case 8:
      Diagonal(g);
      break;
    case 9:
      LeftToRight(g);
      break;
    default:
      break;
  }
}

void FreeGeneratedRule(Engine& e) {
  TransitionState& t = e.effects.transition;
  ReleaseImage(e.platform, t.generatedRule);
  ReleasePixels(e.platform, t.generatedRulePixels);
  t.generatedRule = kNoHandle;
  t.generatedRulePixels = kNoHandle;
}

void BuildRule(Engine& e, int type) {
  // The old rule is freed first, so if the buffer lookup fails there is no generated rule image.
  FreeGeneratedRule(e);
  const int w = e.sys.screenWidth;
  const int h = e.sys.screenHeight;
  TransitionState& t = e.effects.transition;
  t.generatedRulePixels = CreatePalettePixels(e.platform, w, h);
  PixelBuffer* b = GetPixelsAddress(e.platform, t.generatedRulePixels);
  if (!b) return;
  // Palette entry i is grey i, so each pixel's byte is its rule level.
  for (int i = 0; i < 256; ++i) SetPaletteEntry(e.platform, t.generatedRulePixels, i, i, i, i, i);
  std::vector<uint8_t> levels;
  BuildRuleLevels(levels, w, h, type, e.random);
  // The levels replace the buffer only when it holds exactly width × height bytes; otherwise the
  // buffer stays as it was created.
  if (b->data.size() == levels.size()) b->data = std::move(levels);
  t.generatedRule = RuleImageFromPixels(e.platform, t.generatedRulePixels);
}

namespace {

void FreeFileRule(Engine& e) {
  TransitionState& t = e.effects.transition;
  ReleaseImage(e.platform, t.fileRule);
  ReleasePixels(e.platform, t.fileRulePixels);
  t.fileRule = kNoHandle;
  t.fileRulePixels = kNoHandle;
}

}  // namespace

void LoadRulePicture(Engine& e, std::string_view name) {
  FreeFileRule(e);
  TransitionState& t = e.effects.transition;
  // The name is kept even when it is empty or the picture fails to load.
  t.fileRuleName.assign(name);
  if (name.empty()) return;
  t.fileRulePixels = LoadImage(e, name);
  t.fileRule = RuleImageFromPixels(e.platform, t.fileRulePixels);
}

void ReloadFadeMask(Engine& e) {
  TransitionState& t = e.effects.transition;
  // Without kept pixels there is nothing to remake the image from.
  if (t.fileRulePixels == kNoHandle) return;
  ReleaseImage(e.platform, t.fileRule);
  t.fileRule = RuleImageFromPixels(e.platform, t.fileRulePixels);
}

}  // namespace vesk
