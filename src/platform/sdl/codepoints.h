// Glyphs are looked up by Unicode code point, while engine texts are Shift-JIS: menu labels and
// message lines pass through the platform's Shift-JIS converter and are then split into points.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// Unconvertible Shift-JIS shows as '?' (the converter's choice); broken UTF-8 as U+FFFD.
std::u32string SjisToCodepoints(std::string_view sjis);
std::u32string Utf8ToCodepoints(std::string_view utf8);

}  // namespace vesk
