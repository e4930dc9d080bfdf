// Shift-JIS character helpers of the message layout: where a character ends, which characters
// may not begin a line, and which open a quotation.
#pragma once

#include <cstdint>
#include <string_view>

namespace vesk {

inline bool IsSjisLead(uint8_t c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Bytes of the character at `i` (1 or 2; 1 for a lead byte at the very end).
inline size_t CharLength(std::string_view s, size_t i) {
  return IsSjisLead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// The character's code: the byte, or lead x 256 + trail.
inline uint32_t CharCode(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(s[k])); };
  return CharLength(s, i) == 2 ? (b(i) << 8) | b(i + 1) : b(i);
}

// 、。」』・？！ー―～…】－々, small katakana ァィゥェォッャュョヮヵヶ and small hiragana
// ぁぃぅぇぉっゃゅょゎ.
bool MayNotBeginLine(uint32_t code);

// 「『（【: with hanging indentation these stay at column 0 at the start of a line.
bool IsOpeningBracket(uint32_t code);

// Single-byte 0x20..0xDF, or double-byte with lead 0x81..0x9F / 0xE0..0xEF and trail 0x40..0xFC.
bool HasGlyph(uint32_t code);

// Finds the "]" that closes a "[" at `open` (lead bytes skipped); npos when there is none.
size_t FindTagEnd(std::string_view s, size_t open);

}  // namespace vesk
