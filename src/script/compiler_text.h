// Shift-JIS aware text helpers of the script compiler: upper-casing and searching that never
// treat the second byte of a double-byte character as an ASCII character of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

inline bool IsShiftJisLeadByte(uint8_t c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// ASCII letters upper-cased; double-byte characters are kept whole.
std::string UpperShiftJis(std::string_view text);

// The offset of the first occurrence of `needle` that starts on a character boundary, or npos.
size_t FindShiftJis(std::string_view text, std::string_view needle, size_t from = 0);

// True when the last character of `text` is the single-byte character `c` (not the second byte
// of a double-byte character).
bool EndsWithSingleByte(std::string_view text, char c);

// The offset where the last character starts (0 for an empty text).
size_t LastCharStart(std::string_view text);

// The number of characters (a double-byte character counts once).
size_t CountShiftJisChars(std::string_view text);

// `text` with every occurrence of the byte `c` removed (used for tabs and blanks, which are never
// second bytes).
std::string DeleteByte(std::string_view text, char c);

// `text` cut at the first ";;" and at the first "//" found at offset `from` or later.
std::string_view CutComments(std::string_view text, size_t from = 0);

}  // namespace vesk
