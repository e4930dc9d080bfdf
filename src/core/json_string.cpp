#include "core/json_string.h"

#include <cstdio>

#include "platform/sjis.h"

namespace vesk {

std::string JsonString(std::string_view sjis) {
  std::string out = "\"";
  for (char c : SjisToUtf8(sjis)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace vesk
