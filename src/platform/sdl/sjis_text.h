// Shift-JIS (code page 932) to Unicode at the window's edge: window titles, menu labels and
// message boxes. Bytes that are not valid code page 932 become U+FFFD, one per bad byte.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

std::u32string SjisToUtf32(std::string_view sjis);
std::string SjisToUtf8(std::string_view sjis);
std::string Utf32ToUtf8(std::u32string_view text);

}  // namespace vesk
