// Text helpers of the script compiler: removing blanks and cutting comments. Upper-casing and
// searching that respect double-byte characters come from the shared character stepper.
#pragma once

#include <string>
#include <string_view>

#include "platform/sjis_chars.h"

namespace vesk {

// `text` with every occurrence of the byte `c` removed (used for tabs and blanks, which are never
// second bytes).
std::string DeleteByte(std::string_view text, char c);

// `text` cut at the first ";;" and at the first "//" found at offset `from` or later.
std::string_view CutComments(std::string_view text, size_t from = 0);

}  // namespace vesk
