/*
 * Classifies Shift-JIS codes for message layout by table lookup and byte-range checks, and finds
 * tag ends by stepping over whole characters.
 */
#include "text/message_chars.h"

#include <algorithm>
#include <array>

namespace vesk {
namespace {

constexpr std::array<uint16_t, 38> kNoLineStart = {
    0x8141, 0x8142, 0x8176, 0x8178, 0x8145, 0x8148, 0x8149, 0x815B,
    0x815C, 0x8160, 0x8163, 0x817A, 0x817C, 0x8158,  // 、。」』・？！ー―～…】－々
    0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385,  // ァィゥェォッャュ
    0x8387, 0x838E, 0x8395, 0x8396,                                  // ョヮヵヶ
    0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3,  // ぁぃぅぇぉっゃゅ
    0x82E5, 0x82EC, 0,      0,                                       // ょゎ
};

}  // namespace

bool MayNotBeginLine(uint32_t code) {
  // Code 0 is rejected first, so the two zero entries at the end of the table never count as a
  // match.
  return code != 0 &&
         std::find(kNoLineStart.begin(), kNoLineStart.end(), code) != kNoLineStart.end();
}

bool IsOpeningBracket(uint32_t code) {
  return code == 0x8175 || code == 0x8177 || code == 0x8169 || code == 0x8179;  // 「『（【
}

bool HasGlyph(uint32_t code) {
  // Single-byte codes are checked only against the printable range.
  if (code < 0x100) return code >= 0x20 && code <= 0xDF;
  uint32_t lead = code >> 8, trail = code & 0xFF;
  bool leadOk = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
  return leadOk && trail >= 0x40 && trail <= 0xFC;
}

size_t FindTagEnd(std::string_view s, size_t open) {
  // Stepping by whole characters means a trail byte equal to ']' inside a double-byte character is
  // never taken as the close.
  for (size_t i = open + 1; i < s.size(); i += ShiftJisCharLength(s, i)) {
    if (s[i] == ']') return i;
  }
  return std::string_view::npos;
}

}  // namespace vesk
