#include "text/fontset_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace vesk {

std::array<uint8_t, kFontSetHeaderSize> MakeFontSetHeader(int cellWidth, int cellHeight,
                                                          std::string_view face) {
  std::array<uint8_t, kFontSetHeaderSize> h{};
  h[0] = static_cast<uint8_t>(cellWidth & 0xFF);
  h[1] = static_cast<uint8_t>(cellHeight & 0xFF);
  std::copy_n(face.begin(), std::min(face.size(), kFontSetNameBytes), h.begin() + 2);
  return h;
}

bool FontSetHeaderMatches(std::span<const uint8_t> header, int cellWidth, int cellHeight,
                          std::string_view face) {
  if (header.size() < kFontSetHeaderSize) return false;
  if (header[0] != cellWidth || header[1] != cellHeight) return false;
  for (size_t i = 0; i < kFontSetNameBytes; ++i) {
    uint8_t stored = header[2 + i];
    uint8_t wanted = i < face.size() ? static_cast<uint8_t>(face[i]) : 0;
    if (stored != wanted) return false;
    if (stored == 0) return true;
  }
  return true;
}

bool ReadFontSetFile(const std::filesystem::path& file, std::string_view face, GlyphAtlas& atlas) {
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size != kFontSetHeaderSize + atlas.TotalBytes()) return false;
  std::ifstream in(file, std::ios::binary);
  std::array<uint8_t, kFontSetHeaderSize> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
  if (!FontSetHeaderMatches(header, atlas.cellWidth, atlas.cellHeight, face)) return false;
  atlas.slots.resize(atlas.TotalBytes());
  return static_cast<bool>(in.read(reinterpret_cast<char*>(atlas.slots.data()),
                                   static_cast<std::streamsize>(atlas.slots.size())));
}

bool WriteFontSetFile(const std::filesystem::path& file, const GlyphAtlas& atlas,
                      std::string_view face, std::string& error) {
  if (atlas.slots.size() != atlas.TotalBytes()) {
    error = "the glyph atlas is incomplete";
    return false;
  }
  std::vector<uint8_t> bytes(kFontSetHeaderSize + atlas.slots.size());
  auto header = MakeFontSetHeader(atlas.cellWidth, atlas.cellHeight, face);
  std::copy(header.begin(), header.end(), bytes.begin());
  std::copy(atlas.slots.begin(), atlas.slots.end(), bytes.begin() + kFontSetHeaderSize);
  return WriteFileAtomically(file, bytes.data(), bytes.size(), error);
}

}  // namespace vesk
