// Shared by the container tools (pack, list, extract, image): reading a container file's index
// without the engine, naming its family, and turning entry names into file names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_format.h"

namespace vesk {

// Prints "vesk: MESSAGE" to stderr and returns the failure exit status.
int ToolFail(std::string_view message);

// Why `file` cannot be read as a file ("X: no such file", "X: a folder, not a file", ...), or
// empty when it is a regular file.
std::string NotAFile(const std::filesystem::path& file);

// The family of a container: `forced` when given, else the header's marks, else the file name
// ("vq_bgm.vsk" music, "vq_anim.vsk" movie, "vq_ogm.vsk" Ogg marker). False when unknown.
bool DetectFamily(const std::filesystem::path& file, const std::optional<ArchiveFamily>& forced,
                  ArchiveFamily& family, std::string& error);

// Reads header and index of a container file; every refused entry is an error here, since the
// tools are how a broken container is found.
bool ReadContainer(const std::filesystem::path& file, ArchiveFamily family, ArchiveIndex& index,
                   std::string& error);

bool ReadContainerEntry(const ArchiveIndex& index, int entry, std::vector<uint8_t>& out,
                        std::string& error);

// A file name for an entry: Shift-JIS converted to UTF-8, separators and dot-only names
// replaced so nothing is written outside the chosen folder.
std::string EntryFileName(std::string_view sjisName);

// "script", "image", "sound" for append entry types; the number otherwise.
std::string EntryTypeName(int type);
bool ParseEntryType(std::string_view text, int& type);

}  // namespace vesk
