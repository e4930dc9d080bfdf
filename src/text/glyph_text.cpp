/*
 * Draws Shift-JIS strings into pixel buffers from the glyph atlas, measuring each character in
 * half-width units of cellWidth / 2. The centred variant first strips bracketed spans into plain
 * text and notes, by byte offset into that text, where a colour span changes the colour. It then
 * replays those changes while stamping.
 */
#include "text/glyph_text.h"

#include <string>
#include <utility>
#include <vector>

#include "text/font_setup.h"
#include "text/message_chars.h"
#include "text/small_text.h"

namespace vesk {
namespace {

// Codes above 0xFF are double-byte and take two half-width units.
int Units(uint32_t code) {
  return code > 0xFF ? 2 : 1;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour of a "[C rgb" span starting at `pos`, or -1 when the span is not one.
int64_t SpanColour(std::string_view text, size_t pos) {
  // The span needs "[C " followed by three hexadecimal digits; each digit d becomes d * 16 in its
  // byte, so "[C f80" yields 0xF08000.
  if (text.substr(pos, 3) != "[C " || pos + 6 > text.size()) return -1;
  uint32_t colour = 0;
  for (size_t i = 0; i < 3; ++i) {
    int d = HexDigit(text[pos + 3 + i]);
    if (d < 0) return -1;
    colour = (colour << 8) | static_cast<uint32_t>(d * 16);
  }
  return colour;
}

}  // namespace

void DrawString(PixelBuffer& buf, const GlyphAtlas& atlas, std::string_view text, uint32_t colour,
                int x, int y, int cellWidth) {
  for (uint32_t code : SjisCodes(text)) {
    int advance = Units(code) * cellWidth / 2;
    if (x + advance > buf.width) break;
    StampGlyph(buf, atlas, code, colour, x, y);
    x += advance;
  }
}

void DrawStringCentred(PixelBuffer& buf, const GlyphAtlas& atlas, std::string_view text,
                       uint32_t colour, int y, int cellWidth) {
  // The plain text between spans, and where the colour changes.
  std::string plain;
  std::vector<std::pair<size_t, uint32_t>> colours;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      if (int64_t c = SpanColour(text, i); c >= 0) colours.emplace_back(plain.size(), uint32_t(c));
      const size_t end = FindTagEnd(text, i);
      // An unclosed "[" drops the rest of the text.
      i = end == std::string_view::npos ? text.size() : end + 1;
      continue;
    }
    const size_t length = ShiftJisCharLength(text, i);
    plain.append(text.substr(i, length));
    i += length;
  }
  int units = 0;
  for (uint32_t code : SjisCodes(plain)) units += Units(code);
  int width = units * cellWidth / 2;
  // For example, 10 units at cellWidth 24 make 120 pixels, so in a 640-wide buffer x starts at
  // 260.
  int x = width <= buf.width ? (buf.width - width) / 2 : 0;
  size_t pos = 0, next = 0;
  for (uint32_t code : SjisCodes(plain)) {
    while (next < colours.size() && colours[next].first <= pos) colour = colours[next++].second;
    StampGlyph(buf, atlas, code, colour, x, y);
    x += Units(code) * cellWidth / 2;
    pos += code > 0xFF ? 2 : 1;
  }
}

void DrawStringSmall(Engine& e, PixelBuffer& buf, std::string_view text, uint32_t colour, int x,
                     int y, int size, int cellWidth) {
  for (uint32_t code : SjisCodes(text)) {
    // 0x8140 is skipped but still advances x; size 20 renders at 16.
    if (code != 0x8140) StampGlyphSized(e, buf, code, colour, size * 4 / 5, x, y);
    x += Units(code) * cellWidth / 2;
  }
}

}  // namespace vesk
