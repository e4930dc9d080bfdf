#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>

namespace vesk {
namespace {

// How many bytes at the start of `rest` make one character or one broken one: a well-formed
// sequence whole, else its lead byte with the continuation bytes that follow it (so one '?'
// stands for one broken character and the next character is not swallowed).
size_t Utf8SequenceLength(std::string_view rest) {
  auto lead = static_cast<unsigned char>(rest[0]);
  size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  size_t i = 1;
  while (i < length && i < rest.size() && (static_cast<unsigned char>(rest[i]) & 0xC0) == 0x80) {
    ++i;
  }
  return i;
}

// Length of the Shift-JIS character that starts with `lead`, for skipping one the target cannot
// hold (a valid lead byte followed by a valid trail byte).
size_t SjisSequenceLength(std::string_view rest) {
  auto lead = static_cast<unsigned char>(rest[0]);
  bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  if (!isLead || rest.size() < 2) return 1;
  auto trail = static_cast<unsigned char>(rest[1]);
  bool isTrail = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
  return isTrail ? 2 : 1;
}

// Converts with iconv, replacing what cannot be converted by '?'. `fromUtf8` selects how far a
// bad sequence is skipped.
bool Convert(const char* to, const char* from, bool fromUtf8, std::string_view in,
             std::string& out) {
  out.clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    out.assign(in);
    return false;
  }
  bool clean = true;
  char buffer[1024];
  std::string_view rest = in;
  while (!rest.empty()) {
    char* src = const_cast<char*>(rest.data());
    size_t srcLeft = rest.size();
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    int err = errno;
    out.append(buffer, static_cast<size_t>(dst - buffer));
    rest.remove_prefix(rest.size() - srcLeft);
    if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
    // EILSEQ (invalid or unmappable) or EINVAL (cut off at the end): replace and skip.
    rest.remove_prefix(fromUtf8 ? Utf8SequenceLength(rest) : SjisSequenceLength(rest));
    out.push_back('?');
    clean = false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state after an error
  }
  iconv_close(cd);
  return clean;
}

}  // namespace

bool SjisToUtf8(std::string_view in, std::string& out) {
  return Convert("UTF-8", "CP932", false, in, out);
}

bool Utf8ToSjis(std::string_view in, std::string& out) {
  return Convert("CP932", "UTF-8", true, in, out);
}

std::string SjisToUtf8(std::string_view in) {
  std::string out;
  SjisToUtf8(in, out);
  return out;
}

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

}  // namespace

std::string SjisToTerminal(std::string_view sjis) {
  const std::string utf8 = SjisToUtf8(sjis);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const bool c1 = c == 0xC2 && i + 1 < utf8.size() &&
                    (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80;
    if (c < 0x20 || c == 0x7F) {
      AppendEscaped(out, c);
    } else if (c1) {
      AppendEscaped(out, c);
      AppendEscaped(out, static_cast<unsigned char>(utf8[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Utf8ToSjis(std::string_view in) {
  std::string out;
  Utf8ToSjis(in, out);
  return out;
}

}  // namespace vesk
