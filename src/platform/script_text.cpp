/*
 * Reads and writes text arguments. Text that does not start with a double quote is taken as it
 * stands, and QuoteTextArgument adds quotes and escapes only when NeedsQuotes finds that plain
 * text would not read back the same.
 */
#include "platform/script_text.h"

namespace vesk {
namespace {

// Gives 0 to 15 for a hex digit of either case, and -1 for any other byte.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One escape after a backslash inside quotes; returns the bytes it used, 0 when it is bad.
size_t Unescape(std::string_view s, std::string& out) {
  if (s.empty()) return 0;
  switch (s[0]) {
    case '\\':
    case '"':
      out += s[0];
      return 1;
    case 'n':
      out += '\n';
      return 1;
    case 'r':
      out += '\r';
      return 1;
    case 't':
      out += '\t';
      return 1;
    case 'x': {
      // Needs exactly two hex digits, so "\x4" at the end of the text fails, while "\x7f" gives
      // the byte 0x7F.
      if (s.size() < 3 || HexDigit(s[1]) < 0 || HexDigit(s[2]) < 0) return 0;
      out += static_cast<char>(HexDigit(s[1]) * 16 + HexDigit(s[2]));
      return 3;
    }
    default:
      return 0;
  }
}

// True for empty text, for text that would be read as quoted (a leading quote), for blanks at
// either end, and for control bytes and DEL; bytes from 0x80 up stay plain.
bool NeedsQuotes(std::string_view text) {
  if (text.empty() || text.front() == '"' || text.front() == ' ' || text.front() == '\t' ||
      text.back() == ' ' || text.back() == '\t') {
    return true;
  }
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

// Quoted text knows the escapes \\ \" \n \r \t and \xHH.
bool ParseTextArgument(std::string_view s, std::string& out) {
  out.clear();
  if (s.empty() || s.front() != '"') {
    out = s;
    return true;
  }
  // A lone quote, or an opening quote without a closing one, fails; an unescaped quote inside also
  // fails, and a trailing backslash fails because Unescape gets an empty rest.
  if (s.size() < 2 || s.back() != '"') return false;
  s = s.substr(1, s.size() - 2);
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '"') return false;
    if (s[i] != '\\') {
      out += s[i++];
      continue;
    }
    const size_t used = Unescape(s.substr(i + 1), out);
    if (used == 0) return false;
    i += 1 + used;
  }
  return true;
}

std::string QuoteTextArgument(std::string_view text) {
  if (!NeedsQuotes(text)) return std::string(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\', out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x", out += kHex[c >> 4], out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace vesk
