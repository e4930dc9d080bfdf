// The "_FONTSET.VSK" header: a file left in the game folder (or shipped with it) decides whether
// the cached glyph atlas is used, so any bytes and any requested cell size must be judged safely,
// and a header only matches what it was written for.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/fontset_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int cellWidth = data[0] | (data[1] & 1) << 8;
  const int cellHeight = data[1] >> 1;
  const size_t faceBytes = data[2] % 160;
  std::span<const uint8_t> rest(data + 3, size - 3);
  const std::string_view face(reinterpret_cast<const char*>(rest.data()),
                              faceBytes < rest.size() ? faceBytes : rest.size());
  (void)vesk::FontSetHeaderMatches(rest, cellWidth, cellHeight, face);
  const auto made = vesk::MakeFontSetHeader(cellWidth, cellHeight, face);
  const bool fits = cellWidth <= 255 && cellHeight <= 255 &&
                    face.size() <= vesk::kFontSetNameBytes &&
                    face.find('\0') == std::string_view::npos;
  if (fits && !vesk::FontSetHeaderMatches(made, cellWidth, cellHeight, face)) __builtin_trap();
  return 0;
}
