// Shift-JIS to code points, for drawing text glyph by glyph (window titles, menu labels,
// message boxes). Bytes that are not valid code page 932 become U+FFFD, one per bad byte.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/sjis.h"

namespace vesk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Owns one iconv descriptor for the length of a conversion.
class Converter {
 public:
  Converter() : cd_(iconv_open("UTF-32LE", "CP932")) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

void AppendLittleEndianUnits(const std::vector<char>& bytes, size_t count, std::u32string& out) {
  for (size_t i = 0; i + 4 <= count; i += 4) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data() + i);
    out.push_back(static_cast<char32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                        (static_cast<uint32_t>(b[3]) << 24)));
  }
}

}  // namespace

std::u32string SjisToUtf32(std::string_view sjis) {
  std::u32string out;
  Converter conv;
  if (!conv.ok()) {
    // Without the converter only ASCII survives; everything else is marked as unreadable.
    for (unsigned char c : sjis) out.push_back(c < 0x80 ? c : kReplacement);
    return out;
  }
  std::vector<char> buffer(4 * sjis.size() + 4);
  char* in = const_cast<char*>(sjis.data());
  size_t inLeft = sjis.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t rc = iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft);
    AppendLittleEndianUnits(buffer, buffer.size() - outLeft, out);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == EILSEQ || errno == EINVAL) {
      // An unmapped or truncated sequence: mark it and resume after its first byte.
      out.push_back(kReplacement);
      ++in;
      --inLeft;
    } else if (errno != E2BIG) {
      break;
    }
  }
  return out;
}

}  // namespace vesk
