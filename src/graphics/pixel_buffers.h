// Operations on CPU pixel buffers (blue, green, red, alpha) used to build composed pictures:
// background sets for zooming, whole sprite-set figures while they animate, solid colours.
// Every operation clips to both buffers, so a part hanging over an edge is cut, never written
// outside the buffer.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace vesk {

struct Engine;

// Copies the whole source into the destination at (x, y).
void CopyPixelsInto(Engine& e, PixelsHandle dst, int x, int y, PixelsHandle src);
// Copies the source rectangle (left, top)-(right, bottom) (exclusive) to (x, y).
void CopyPixelRect(Engine& e, PixelsHandle dst, int x, int y, PixelsHandle src, int left, int top,
                   int right, int bottom);
// A new buffer of the same size holding a copy; without alpha every alpha byte becomes 255.
PixelsHandle ClonePixels(Engine& e, PixelsHandle src, bool withAlpha);
// Alpha-composites the source over the destination: colour = (d(255 - a) + s a) >> 8; the
// destination's alpha byte is kept.
void CompositePixels(Engine& e, PixelsHandle dst, int x, int y, PixelsHandle src);
void CompositePixelRect(Engine& e, PixelsHandle dst, int x, int y, int rows, int columns,
                        int srcTop, int srcLeft, PixelsHandle src);
// Where the mask's first byte m is not 0, every destination byte becomes (d(255 - m) + s m) / 256.
void MaskBlendPixels(Engine& e, PixelsHandle dst, PixelsHandle src, PixelsHandle mask);
// Fills a rectangle (corners sorted, exclusive right and bottom) with a 0xAARRGGBB value.
void FillPixelRect(Engine& e, PixelsHandle buffer, uint32_t colour, int left, int top, int right,
                   int bottom);
// The one-pixel outline of (left, top)-(right, bottom) inclusive.
void FramePixelRect(Engine& e, PixelsHandle buffer, int left, int top, int right, int bottom,
                    uint32_t colour);

}  // namespace vesk
