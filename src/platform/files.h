// Game-folder file access: the engine's paths use backslashes and Windows' case-insensitive
// names, so a path is split at either separator and each part matched without regard to case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Finds `relative` (e.g. "vq_pg\\BG01.png") under `root`, matching every component without regard
// to ASCII letter case. An exact match wins over a case-folded one. Empty when nothing matches.
std::optional<std::filesystem::path> ResolveGamePath(const std::filesystem::path& root,
                                                     std::string_view relative);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& file, std::vector<uint8_t>& out);

// Writes a file through a temporary file in the same folder renamed over the old one, so a crash
// or a full disk never leaves a half-written file. False with a message on failure.
bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                         std::string& error);

std::string ToUpperAscii(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace vesk
