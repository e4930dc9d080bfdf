// What a picture file may claim for its size. Every reader checks the claim from the file's
// header before it allocates a pixel, so a few crafted bytes cannot demand gigabytes.
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

// Largest width or height of any picture, buffer or image.
constexpr int kMaxPictureSide = 16384;
// Largest picture in pixels (256 MiB of 32-bit pixels).
constexpr uint64_t kMaxPicturePixels = 64ull << 20;
// A picture decoding to more than kExpansionCheckedAbove bytes must come from at least one
// stored byte per kMaxExpansion decoded bytes; real pictures of that size never compress so far,
// while a forged header claims hundreds of megabytes from a hundred bytes.
constexpr uint64_t kExpansionCheckedAbove = 16ull << 20;
constexpr uint64_t kMaxExpansion = 4096;
// The engine also bounds a picture by the game's screen: at most this many screens of pixels
// (long scrolling backgrounds stay well inside it).
constexpr uint64_t kMaxScreensPerPicture = 32;

bool ValidPictureSize(int width, int height);

// False with a reason when a file of `storedBytes` bytes claims a width x height picture (4 bytes
// a pixel once decoded) beyond the limits above.
bool PlausiblePictureClaim(uint64_t width, uint64_t height, uint64_t storedBytes,
                           std::string& error);

// The same test without the reason, for decoders that leave by longjmp and so keep nothing that
// needs destroying in their frame.
bool PlausiblePictureClaim(uint64_t width, uint64_t height, uint64_t storedBytes);

// The most pixels the engine accepts in one picture of a game with this screen.
uint64_t MaxPicturePixels(int screenWidth, int screenHeight);

}  // namespace vesk
