/*
 * Reads and writes the font-set cache: a 128-byte header holding the low bytes of the cell width
 * and height and the Shift-JIS face name, followed by the raw atlas cells. ReadFontSetFile accepts
 * a file only when its length is exactly header plus atlas and its header matches, then hands the
 * mapping to the atlas instead of copying it; WriteFontSetFile builds the same layout in memory
 * and writes it with one atomic call.
 */
#include "text/fontset_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/mapped_file.h"

namespace vesk {

std::array<uint8_t, kFontSetHeaderSize> MakeFontSetHeader(int cellWidth, int cellHeight,
                                                          std::string_view face) {
  std::array<uint8_t, kFontSetHeaderSize> h{};
  h[0] = static_cast<uint8_t>(cellWidth & 0xFF);
  h[1] = static_cast<uint8_t>(cellHeight & 0xFF);
  // Names longer than 120 bytes are cut; the rest stays zero, e.g. a 9-byte name fills bytes 2..10
  // and bytes 11..127 are 0.
  std::copy_n(face.begin(), std::min(face.size(), kFontSetNameBytes), h.begin() + 2);
  return h;
}

bool FontSetHeaderMatches(std::span<const uint8_t> header, int cellWidth, int cellHeight,
                          std::string_view face) {
  if (header.size() < kFontSetHeaderSize) return false;
  if (header[0] != cellWidth || header[1] != cellHeight) return false;
  for (size_t i = 0; i < kFontSetNameBytes; ++i) {
    uint8_t stored = header[2 + i];
    // Past the end of face the wanted byte is 0, so the stored name must end exactly where face
    // does.
    uint8_t wanted = i < face.size() ? static_cast<uint8_t>(face[i]) : 0;
    if (stored != wanted) return false;
    // Stops at the first zero both agree on; bytes after it are not compared.
    if (stored == 0) return true;
  }
  // Reached only when all 120 bytes matched with no zero, i.e. a face of 120 bytes or more matches
  // on its first 120 alone.
  return true;
}

bool ReadFontSetFile(const std::filesystem::path& file, std::string_view face, GlyphAtlas& atlas) {
  MappedFile mapped;
  // The length check uses the atlas's current cell size, so SetAtlasSize must have run; a size
  // mismatch fails before the header is read.
  if (!mapped.Open(file) || mapped.size() != kFontSetHeaderSize + atlas.TotalBytes()) return false;
  if (!FontSetHeaderMatches(std::span(mapped.data(), kFontSetHeaderSize), atlas.cellWidth,
                            atlas.cellHeight, face)) {
    return false;
  }
  // Clearing slots makes Cells() use the mapping, which stays open for as long as the atlas holds
  // it.
  atlas.slots.clear();
  atlas.mapped = std::move(mapped);
  atlas.mappedOffset = kFontSetHeaderSize;
  return true;
}

bool WriteFontSetFile(const std::filesystem::path& file, const GlyphAtlas& atlas,
                      std::string_view face, std::string& error) {
  const uint8_t* cells = atlas.Cells();
  // Cells() is null when neither the mapping nor slots hold a full atlas.
  if (!cells) {
    error = "the glyph atlas is incomplete";
    return false;
  }
  std::vector<uint8_t> bytes(kFontSetHeaderSize + atlas.TotalBytes());
  auto header = MakeFontSetHeader(atlas.cellWidth, atlas.cellHeight, face);
  std::copy(header.begin(), header.end(), bytes.begin());
  std::copy_n(cells, atlas.TotalBytes(), bytes.begin() + kFontSetHeaderSize);
  return WriteFileAtomically(file, bytes.data(), bytes.size(), error);
}

}  // namespace vesk
