// Shift-JIS character classes of the message layout: which characters may not begin a line,
// which open a quotation, which have a glyph, and where a tag ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sjis_chars.h"

namespace vesk {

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
