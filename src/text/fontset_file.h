// "_FONTSET.VSK": the glyph atlas cached on disk behind a 128-byte header naming the cell size and
// the face, so the atlas is rendered again only when the font or its size changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "text/glyph_atlas.h"

namespace vesk {

inline constexpr const char* kFontSetFileName = "_FONTSET.VSK";
constexpr size_t kFontSetHeaderSize = 128;
constexpr size_t kFontSetNameBytes = 120;

// Cell width and height (low 8 bits each), the face name zero-padded to 120 bytes, zeros.
std::array<uint8_t, kFontSetHeaderSize> MakeFontSetHeader(int cellWidth, int cellHeight,
                                                          std::string_view face);

// Whether a header was written for this cell size and face: each size byte equals the whole
// number (so cells above 255 pixels never match) and the stored name equals `face` within the
// first 120 bytes. A span shorter than the header never matches.
bool FontSetHeaderMatches(std::span<const uint8_t> header, int cellWidth, int cellHeight,
                          std::string_view face);

// Maps the atlas of `atlas.fontSize` from the file when its header matches and it holds the
// whole atlas; false, with the atlas unchanged, otherwise.
bool ReadFontSetFile(const std::filesystem::path& file, std::string_view face, GlyphAtlas& atlas);

// Writes header and atlas through a temporary file renamed into place; on failure nothing is left
// behind. False with a message.
bool WriteFontSetFile(const std::filesystem::path& file, const GlyphAtlas& atlas,
                      std::string_view face, std::string& error);

}  // namespace vesk
