/*
 * Upper-cases Shift-JIS text, changing only single-byte ASCII letters and stepping over each
 * two-byte character whole.
 */
#include "archive/entry_names.h"

namespace vesk {

namespace {

bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace

std::string ToUpperSjis(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsSjisLeadByte(c)) {
      // A lead byte as the final byte moves i past the end, which ends the loop.
      ++i;  // skip the trail byte
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

}  // namespace vesk
