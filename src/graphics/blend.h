// Pixel blend routines over CPU pixel buffers: the alpha composite, the composite that keeps
// coverage (for building figures whose alpha must survive), and the greyscale copy. The row
// functions are the hot path; each has a scalar reference the vector version must match bit for
// bit.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace vesk {

// Rows of n BGRA pixels. d = (d × (255 − a) + s × a) >> 8 per colour byte; d's alpha unchanged.
void BlendOverRow(uint8_t* dst, const uint8_t* src, int n);
void BlendOverRowReference(uint8_t* dst, const uint8_t* src, int n);

// As BlendOverRow, but a source pixel of alpha 0 leaves d alone, and d's alpha becomes the source
// alpha where that is larger.
void BlendOverKeepCoverageRow(uint8_t* dst, const uint8_t* src, int n);
void BlendOverKeepCoverageRowReference(uint8_t* dst, const uint8_t* src, int n);

// d's colour bytes = (s.b + s.g + s.r) / 3; d's alpha unchanged.
void CopyGreyRow(uint8_t* dst, const uint8_t* src, int n);
void CopyGreyRowReference(uint8_t* dst, const uint8_t* src, int n);

// Combine `src` into `dst` with its top-left at (x, y), clipped to both buffers. 0 on success, 1
// when either handle is not a valid 32-bit buffer (nothing changes then).
int BlendOver(Platform& p, PixelsHandle dst, int x, int y, PixelsHandle src);
int BlendOverKeepCoverage(Platform& p, PixelsHandle dst, int x, int y, PixelsHandle src);
// Mode 0 writes the grey copy; any other mode changes nothing (and still returns 0).
int CopyGrey(Platform& p, PixelsHandle dst, int x, int y, PixelsHandle src, int mode);

}  // namespace vesk
