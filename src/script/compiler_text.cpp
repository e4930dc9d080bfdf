/*
 * Removes every copy of one byte from a text, and cuts a text at the earliest ";;" or "//" found
 * at or after an offset.
 */
#include "script/compiler_text.h"

#include <algorithm>

namespace vesk {

std::string DeleteByte(std::string_view text, char c) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch != c) out.push_back(ch);
  }
  return out;
}

std::string_view CutComments(std::string_view text, size_t from) {
  const size_t a = text.find(";;", from);
  const size_t b = text.find("//", from);
  return text.substr(0, std::min({a, b, text.size()}));
}

}  // namespace vesk
