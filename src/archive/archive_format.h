// The layout of a ".vsk" resource container: a 16-byte header ('V', 'Q', a family byte, a kind
// digit, entry size E, entry count N), N index entries of E bytes, and entry data anywhere after.
// Pure functions over bytes, shared by the engine's reader, the container tools and the fuzzers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vesk {

enum class ArchiveFamily { kScript, kImage, kAppend, kMusic, kOggMarker, kMovie, kPlatform };

// Entry types of append containers.
constexpr int kEntryScript = 0;
constexpr int kEntryImage = 1;
constexpr int kEntrySound = 2;

constexpr size_t kArchiveHeaderSize = 16;

// One opened container's index, held in memory for the whole run.
struct ArchiveIndex {
  std::filesystem::path path;      // as opened
  bool present = false;            // the file exists (its header may still have been refused)
  std::vector<std::string> names;  // upper-cased, in file order
  std::vector<uint32_t> offsets;   // from the start of the file
  std::vector<uint32_t> sizes;
  std::vector<int32_t> readFlagBases;  // script and append families; negative = not tracked
  std::vector<int8_t> types;           // append family
  int count = 0;
};

struct ArchiveHeader {
  uint16_t entrySize = 0;
  uint16_t entryCount = 0;
};

ArchiveHeader ReadArchiveHeader(std::span<const uint8_t, kArchiveHeaderSize> bytes);

// The identification test of a family; music, Ogg marker and movie containers take any header.
bool ArchiveHeaderAccepted(ArchiveFamily family,
                           std::span<const uint8_t, kArchiveHeaderSize> bytes);

// Bytes of fixed fields at the end of each entry: offset and size, the read-flag base for scripts
// and append containers, and the entry type for append containers.
size_t FixedEntryBytes(ArchiveFamily family);

bool FamilyHasReadFlagBase(ArchiveFamily family);
bool FamilyHasType(ArchiveFamily family);

// Fills `index` from the N x E table bytes. Entries whose data would reach past `fileSize` are
// left out, each with a line in `problems`. Returns false, leaving the index empty, when the
// table cannot be read at all (too short, or E too small for the fixed fields).
bool ParseArchiveTable(ArchiveFamily family, const ArchiveHeader& header,
                       std::span<const uint8_t> table, uint64_t fileSize, ArchiveIndex& index,
                       std::vector<std::string>& problems);

// Position of the first entry named `name` (any letter case) in one index, or -1. With a type
// (append containers), only entries of that type match.
int FindInIndex(const ArchiveIndex& index, std::string_view name, int type = -1);

// A whole container held in memory (tools, fuzzers): header test, then the table. A refused
// header gives false with one line in `problems`.
bool ParseArchiveBytes(ArchiveFamily family, std::span<const uint8_t> file, ArchiveIndex& index,
                       std::vector<std::string>& problems);

// One entry to be written by BuildArchiveIndex; the data follows the index in entry order.
struct ArchiveEntrySpec {
  std::string name;  // written as given (Shift-JIS)
  uint64_t size = 0;
  int32_t readFlagBase = -1;
  int8_t type = 0;
};

// Lays out header and index for the entries, with offsets that place the data right after the
// index in entry order. False with a message when the entries do not fit the format (more than
// 65535 entries, a name too long for a 16-bit entry size, data past 4 GiB).
bool BuildArchiveIndex(ArchiveFamily family, std::span<const ArchiveEntrySpec> entries,
                       std::vector<uint8_t>& out, std::string& error);

// Lower-case family names used by the tools ("script", "image", ...); false when unknown.
bool ParseFamilyName(std::string_view name, ArchiveFamily& family);
std::string_view FamilyName(ArchiveFamily family);

}  // namespace vesk
