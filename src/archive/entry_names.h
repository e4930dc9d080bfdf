// Entry names of containers and pictures: Shift-JIS text compared without regard to ASCII case.
// Only single-byte letters change case; the second byte of a two-byte character is left alone,
// since it can fall in the range of ASCII lower-case letters.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

std::string ToUpperSjis(std::string_view text);

}  // namespace vesk
