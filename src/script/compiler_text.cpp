#include "script/compiler_text.h"

#include <algorithm>

namespace vesk {

std::string UpperShiftJis(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<uint8_t>(out[i]);
    if (IsShiftJisLeadByte(c)) {
      ++i;  // the second byte may look like a lower-case letter; leave it alone
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

size_t FindShiftJis(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) return std::string_view::npos;
  for (size_t i = 0; i < text.size();) {
    if (i >= from && text.substr(i, needle.size()) == needle) return i;
    i += IsShiftJisLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
  }
  return std::string_view::npos;
}

size_t LastCharStart(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size();) {
    last = i;
    i += IsShiftJisLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
  }
  return last;
}

bool EndsWithSingleByte(std::string_view text, char c) {
  return !text.empty() && LastCharStart(text) == text.size() - 1 && text.back() == c;
}

size_t CountShiftJisChars(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    i += IsShiftJisLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
  }
  return count;
}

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
