/*
 * Decodes UTF-8 into code points and gives one U+FFFD for each bad lead byte and for each cut,
 * overlong, surrogate or out-of-range sequence; Shift-JIS goes through UTF-8 first.
 */
#include "platform/sdl/codepoints.h"

#include "platform/sjis.h"

namespace vesk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length and payload bits of a UTF-8 lead byte; length 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead, char32_t& bits) {
  struct Form {
    unsigned char first, last, mask;
    int length;
  };
  // Leads 0x80 to 0xC1 and 0xF5 up match no form: they are continuation bytes, or leads that could
  // only be overlong or above U+10FFFF.
  constexpr Form kForms[] = {
      {0x00, 0x7F, 0x7F, 1}, {0xC2, 0xDF, 0x1F, 2}, {0xE0, 0xEF, 0x0F, 3}, {0xF0, 0xF4, 0x07, 4}};
  for (const Form& f : kForms) {
    if (lead >= f.first && lead <= f.last) {
      bits = lead & f.mask;
      return f.length;
    }
  }
  return 0;
}

}  // namespace

std::u32string Utf8ToCodepoints(std::string_view utf8) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    const int length = SequenceLength(static_cast<unsigned char>(utf8[i]), c);
    // taken counts the bytes used, so a sequence cut short by a non-continuation byte yields one
    // U+FFFD and the next pass starts at that byte: E3 81 41 gives U+FFFD, then 'A'.
    int taken = 1;
    while (length > 0 && taken < length && i + taken < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
      ++taken;
    }
    const bool whole = length > 0 && taken == length;
    const bool shortest = length < 3 || (length == 3 ? c >= 0x800 : c >= 0x10000);
    const bool valid = whole && shortest && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    out.push_back(valid ? c : kReplacement);
    i += taken;
  }
  return out;
}

std::u32string SjisToCodepoints(std::string_view sjis) {
  return Utf8ToCodepoints(SjisToUtf8(sjis));
}

}  // namespace vesk
