// Internal helpers of the pixel buffers, shared with the PNG reader and the renderer.
#pragma once

#include <cstdint>

#include "platform/picture_limits.h"
#include "platform/platform.h"

namespace vesk {

// The buffer behind a handle when its data matches its size (callers can reach the fields through
// GetPixelsAddress, so every reader checks before indexing); null otherwise.
PixelBuffer* UsablePixels(Platform& p, PixelsHandle h);

// Stores a new buffer and returns its handle.
PixelsHandle AddPixels(Platform& p, PixelBuffer&& buffer);

// Makes a 32-bit buffer of the given size filled with one colour (0xAARRGGBB).
PixelBuffer MakeBgraBuffer(int width, int height, bool hasAlpha, uint32_t argb);

// The colour of one pixel as 0xAARRGGBB, looking palette buffers up in their palette.
uint32_t PixelArgb(const PixelBuffer& b, int x, int y);

}  // namespace vesk
