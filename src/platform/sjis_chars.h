// Stepping through Shift-JIS text one character at a time. The second byte of a double-byte
// character runs 0x40..0xFC, so it can look like '@', an ASCII letter, '[', '\\' or ']' (ー is
// 0x81 0x5B, ソ is 0x83 0x5C): every scan for such a byte, every case fold and every substring
// search over engine text goes through these so that it only ever looks at character starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// 0x81..0x9F or 0xE0..0xFC.
bool IsShiftJisLeadByte(uint8_t c);

// Bytes of the character that starts at `i`: 2 for a lead byte with a byte after it, else 1.
size_t ShiftJisCharLength(std::string_view text, size_t i);

// The character at `i` as a code: the byte, or lead x 256 + trail.
uint32_t ShiftJisCharCode(std::string_view text, size_t i);

// ASCII letters upper-cased; double-byte characters are kept whole.
std::string UpperShiftJis(std::string_view text);

// Equal after UpperShiftJis.
bool EqualsIgnoreCaseShiftJis(std::string_view a, std::string_view b);

// The offset of the first occurrence of `needle` that starts on a character boundary at `from`
// or later, or npos.
size_t FindShiftJis(std::string_view text, std::string_view needle, size_t from = 0);

// The offset of the first / last single-byte character that is one of `set`, or npos. The first
// form starts at `from`, which must be a character boundary.
size_t FindFirstShiftJisOf(std::string_view text, std::string_view set, size_t from = 0);
size_t FindLastShiftJisOf(std::string_view text, std::string_view set);

// True when the last character of `text` is the single-byte character `c` (not the second byte
// of a double-byte character).
bool EndsWithSingleByte(std::string_view text, char c);

// The offset where the last character starts (0 for an empty text).
size_t LastCharStart(std::string_view text);

// The number of characters (a double-byte character counts once).
size_t CountShiftJisChars(std::string_view text);

}  // namespace vesk
