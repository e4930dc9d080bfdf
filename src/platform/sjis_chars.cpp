/*
 * Steps through Shift-JIS text one character at a time, so that scans, case folds and searches
 * only ever test bytes at character starts. Every function walks forward from a known boundary
 * with ShiftJisCharLength. A lead byte in the last position counts as one byte, so no walk ever
 * steps past the end of a cut-off text.
 */
#include "platform/sjis_chars.h"

namespace vesk {

bool IsShiftJisLeadByte(uint8_t c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

size_t ShiftJisCharLength(std::string_view text, size_t i) {
  // Example: for "\x83\x5C" at i = 0 this gives 2, but for "\x83" alone it gives 1.
  return IsShiftJisLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

uint32_t ShiftJisCharCode(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(text[k])); };
  // Example: 0x83 0x5C gives 0x835C; 'A' alone gives 0x41.
  return ShiftJisCharLength(text, i) == 2 ? (byte(i) << 8) | byte(i + 1) : byte(i);
}

std::string UpperShiftJis(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); i += ShiftJisCharLength(out, i)) {
    // Only bytes at character starts are tested, so a trail byte in 'a'..'z' inside a double-byte
    // character is left as it is.
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  }
  return out;
}

bool EqualsIgnoreCaseShiftJis(std::string_view a, std::string_view b) {
  // The size check short-circuits before either string is copied and folded.
  return a.size() == b.size() && UpperShiftJis(a) == UpperShiftJis(b);
}

size_t FindShiftJis(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) return std::string_view::npos;
  // The walk starts at 0 rather than `from`, so a `from` in the middle of a character still leads
  // to a match only on a real boundary.
  for (size_t i = 0; i < text.size(); i += ShiftJisCharLength(text, i)) {
    if (i >= from && text.substr(i, needle.size()) == needle) return i;
  }
  return std::string_view::npos;
}

size_t FindFirstShiftJisOf(std::string_view text, std::string_view set, size_t from) {
  for (size_t i = from; i < text.size(); i += ShiftJisCharLength(text, i)) {
    // Only single-byte characters can match, so a trail byte such as 0x5C is never reported as
    // '\\'.
    if (ShiftJisCharLength(text, i) == 1 && set.find(text[i]) != std::string_view::npos) return i;
  }
  return std::string_view::npos;
}

size_t FindLastShiftJisOf(std::string_view text, std::string_view set) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < text.size(); i += ShiftJisCharLength(text, i)) {
    if (ShiftJisCharLength(text, i) == 1 && set.find(text[i]) != std::string_view::npos) {
      found = i;
    }
  }
  return found;
}

size_t LastCharStart(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i += ShiftJisCharLength(text, i)) last = i;
  return last;
}

bool EndsWithSingleByte(std::string_view text, char c) {
  // The last character must start at the final byte, which rules out the trail byte of a
  // double-byte character.
  return !text.empty() && LastCharStart(text) == text.size() - 1 && text.back() == c;
}

size_t CountShiftJisChars(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += ShiftJisCharLength(text, i)) ++count;
  return count;
}

}  // namespace vesk
