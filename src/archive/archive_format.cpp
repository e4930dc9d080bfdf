/*
 * Reads and writes the index of a VQ container. The header holds "VQ", a family byte, a kind
 * digit, and then the entry size and entry count as little-endian 16-bit numbers. That many
 * equal-sized entries follow. Each entry is a zero-padded name, then fields counted back from its
 * end: the offset in the last four bytes and the size in the four before. A read-flag base sits
 * before those for the script and append families, and a type byte before that for appends.
 * ParseArchiveBytes and BuildArchiveIndex mirror each other over this layout, and FindInIndex
 * searches the parsed result.
 */
#include "archive/archive_format.h"

#include <algorithm>
#include <cstring>

#include "platform/sjis_chars.h"

namespace vesk {

namespace {

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// The family byte and kind digit our tools write; only the digit of the script, image, append
// and platform families is ever tested when reading.
struct FamilyMark {
  ArchiveFamily family;
  std::string_view name;
  char familyByte;
  char kindDigit;
};

// Music and ogg-marker containers share the kind digit '4', and the platform family is named
// "plain".
constexpr FamilyMark kMarks[] = {
    {ArchiveFamily::kScript, "script", 'N', '0'},       {ArchiveFamily::kImage, "image", 'G', '1'},
    {ArchiveFamily::kAppend, "append", 'A', '2'},       {ArchiveFamily::kMusic, "music", 'M', '4'},
    {ArchiveFamily::kOggMarker, "oggmarker", 'O', '4'}, {ArchiveFamily::kMovie, "movie", 'V', '5'},
    {ArchiveFamily::kPlatform, "plain", 'P', '3'},
};

const FamilyMark& MarkOf(ArchiveFamily family) {
  for (const FamilyMark& m : kMarks) {
    if (m.family == family) return m;
  }
  // A family missing from the table falls back to the script mark.
  return kMarks[0];
}

std::string EntryName(const uint8_t* entry, size_t nameArea) {
  // The name runs to the first zero byte or to the end of the name area. It is upper-cased so that
  // lookups ignore case.
  const uint8_t* end = std::find(entry, entry + nameArea, uint8_t{0});
  return UpperShiftJis(std::string(reinterpret_cast<const char*>(entry), end - entry));
}

}  // namespace

ArchiveHeader ReadArchiveHeader(std::span<const uint8_t, kArchiveHeaderSize> b) {
  return {uint16_t(b[4] | b[5] << 8), uint16_t(b[6] | b[7] << 8)};
}

bool ArchiveHeaderAccepted(ArchiveFamily family, std::span<const uint8_t, kArchiveHeaderSize> b) {
  // Only the script family checks the family byte as well. Music, ogg-marker and movie containers
  // are accepted whatever their header holds.
  bool vq = b[0] == 'V' && b[1] == 'Q';
  switch (family) {
    case ArchiveFamily::kScript:
      return vq && b[2] == 'N' && b[3] == '0';
    case ArchiveFamily::kImage:
      return vq && b[3] == '1';
    case ArchiveFamily::kAppend:
      return vq && b[3] == '2';
    case ArchiveFamily::kPlatform:
      return vq && b[3] == '3';
    default:
      return true;
  }
}

bool FamilyHasReadFlagBase(ArchiveFamily f) {
  return f == ArchiveFamily::kScript || f == ArchiveFamily::kAppend;
}

bool FamilyHasType(ArchiveFamily f) {
  return f == ArchiveFamily::kAppend;
}

size_t FixedEntryBytes(ArchiveFamily f) {
  // Appends carry type, read-flag base, size and offset (1+4+4+4 = 13 bytes). Scripts drop the
  // type (12), and other families keep only size and offset (8).
  if (FamilyHasType(f)) return 13;
  return FamilyHasReadFlagBase(f) ? 12 : 8;
}

bool ParseArchiveTable(ArchiveFamily family, const ArchiveHeader& header,
                       std::span<const uint8_t> table, uint64_t fileSize, ArchiveIndex& index,
                       std::vector<std::string>& problems) {
  const size_t e = header.entrySize;
  const size_t n = header.entryCount;
  const std::string where = index.path.string() + ": ";
  // An entry must be larger than its fixed fields, so at least one byte is left for the name. An
  // empty table passes whatever the entry size.
  if (n > 0 && e <= FixedEntryBytes(family)) {
    problems.push_back(where + "index entry size " + std::to_string(e) +
                       " is too small for its fields");
    return false;
  }
  // Both factors come from 16-bit fields, so the product cannot overflow.
  if (table.size() < e * n) {
    problems.push_back(where + "index of " + std::to_string(n) + " entries is cut short");
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* entry = table.data() + i * e;
    const uint8_t* end = entry + e;
    uint32_t offset = Le32(end - 4);
    uint32_t size = Le32(end - 8);
    std::string name = EntryName(entry, e - FixedEntryBytes(family));
    // The sum is taken in 64 bits, so an offset near 4 GiB cannot wrap. Offsets count from the
    // start of the file, header included. A bad entry is reported and dropped while the rest still
    // load, so the parse succeeds and count ends up below the header's count.
    if (uint64_t(offset) + size > fileSize) {
      problems.push_back(where + "entry " + name + " reaches past the end of the file");
      continue;
    }
    index.names.push_back(std::move(name));
    index.offsets.push_back(offset);
    index.sizes.push_back(size);
    if (FamilyHasReadFlagBase(family)) index.readFlagBases.push_back(int32_t(Le32(end - 12)));
    if (FamilyHasType(family)) index.types.push_back(int8_t(end[-13]));
  }
  index.count = int(index.names.size());
  return true;
}

int FindInIndex(const ArchiveIndex& index, std::string_view name, int type) {
  const std::string upper = UpperShiftJis(name);
  for (int i = 0; i < index.count; ++i) {
    if (index.names[size_t(i)] != upper) continue;
    // A negative type matches any entry. A non-negative type needs a recorded type, which only
    // appends have, so it never matches in other families. Among duplicate names the first match
    // wins.
    if (type >= 0 && (size_t(i) >= index.types.size() || index.types[size_t(i)] != type)) continue;
    return i;
  }
  return -1;
}

bool ParseArchiveBytes(ArchiveFamily family, std::span<const uint8_t> file, ArchiveIndex& index,
                       std::vector<std::string>& problems) {
  if (file.size() < kArchiveHeaderSize) {
    problems.push_back(index.path.string() + ": shorter than a container header");
    return false;
  }
  auto head = file.first<kArchiveHeaderSize>();
  if (!ArchiveHeaderAccepted(family, head)) {
    problems.push_back(index.path.string() + ": not a " + std::string(FamilyName(family)) +
                       " container");
    return false;
  }
  return ParseArchiveTable(family, ReadArchiveHeader(head), file.subspan(kArchiveHeaderSize),
                           file.size(), index, problems);
}

bool BuildArchiveIndex(ArchiveFamily family, std::span<const ArchiveEntrySpec> entries,
                       std::vector<uint8_t>& out, std::string& error) {
  if (entries.size() > 0xFFFF) {
    error = "more than 65535 entries";
    return false;
  }
  size_t longest = 0;
  for (const ArchiveEntrySpec& s : entries) longest = std::max(longest, s.name.size());
  // The extra byte keeps a zero after the longest name. With a longest name of 10 in a script
  // container, each entry is 10 + 1 + 12 = 23 bytes.
  const size_t e = longest + 1 + FixedEntryBytes(family);
  if (e > 0xFFFF) {
    error = "entry name too long";
    return false;
  }
  const FamilyMark& mark = MarkOf(family);
  // The buffer is zero-filled, so shorter names end up zero-padded.
  out.assign(kArchiveHeaderSize + e * entries.size(), 0);
  out[0] = 'V';
  out[1] = 'Q';
  out[2] = uint8_t(mark.familyByte);
  out[3] = uint8_t(mark.kindDigit);
  PutLe16(&out[4], uint16_t(e));
  PutLe16(&out[6], uint16_t(entries.size()));
  // Data is laid out right after the index in entry order, each entry starting where the previous
  // one ended.
  uint64_t offset = out.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntrySpec& s = entries[i];
    // Each start offset and each size must fit the 32-bit fields.
    if (offset > 0xFFFFFFFFu || s.size > 0xFFFFFFFFu) {
      error = "entry " + s.name + " lies beyond the 4 GiB a container can address";
      return false;
    }
    uint8_t* entry = &out[kArchiveHeaderSize + i * e];
    std::memcpy(entry, s.name.data(), s.name.size());
    uint8_t* end = entry + e;
    PutLe32(end - 4, uint32_t(offset));
    PutLe32(end - 8, uint32_t(s.size));
    if (FamilyHasReadFlagBase(family)) PutLe32(end - 12, uint32_t(s.readFlagBase));
    if (FamilyHasType(family)) end[-13] = uint8_t(s.type);
    offset += s.size;
  }
  return true;
}

bool ParseFamilyName(std::string_view name, ArchiveFamily& family) {
  for (const FamilyMark& m : kMarks) {
    if (m.name == name) {
      family = m.family;
      return true;
    }
  }
  return false;
}

std::string_view FamilyName(ArchiveFamily family) {
  return MarkOf(family).name;
}

}  // namespace vesk
