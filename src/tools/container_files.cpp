/*
 * Helpers for the container tools. NotAFile and ReadHead check that a path is a regular file and
 * read its fixed-size header. DetectFamily names a container's family from a forced choice, its
 * header marks or its file name. ReadContainer parses the index table into an ArchiveIndex, whose
 * path, offsets, sizes and names ReadContainerEntry then uses to read one entry. EntryFileName,
 * EntryTypeName and ParseEntryType convert entry names and types for listing and extraction.
 */
#include "tools/container_files.h"

#include <cstdio>
#include <fstream>

#include "platform/files.h"
#include "platform/sjis.h"

namespace vesk {
namespace fs = std::filesystem;

int ToolFail(std::string_view message) {
  // %.* is used because a string_view need not end in a NUL.
  std::fprintf(stderr, "vesk: %.*s\n", int(message.size()), message.data());
  return 1;
}

std::string NotAFile(const fs::path& file) {
  // The error_code overload classifies a failed status instead of throwing.
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_regular_file(status)) return {};
  if (!fs::exists(status)) return file.string() + ": no such file";
  if (fs::is_directory(status)) return file.string() + ": a folder, not a file";
  return file.string() + ": not a regular file";
}

namespace {

bool ReadHead(const fs::path& file, std::array<uint8_t, kArchiveHeaderSize>& head,
              std::string& error) {
  // The regular-file check comes first, so a missing file or a folder gets its specific message
  // rather than "cannot open".
  error = NotAFile(file);
  if (!error.empty()) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open";
    return false;
  }
  // A file shorter than kArchiveHeaderSize fails here.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    error = file.string() + ": shorter than a container header";
    return false;
  }
  return true;
}

}  // namespace

bool DetectFamily(const fs::path& file, const std::optional<ArchiveFamily>& forced,
                  ArchiveFamily& family, std::string& error) {
  std::array<uint8_t, kArchiveHeaderSize> h{};
  // The header is read even when a family is forced, so a forced family still needs a readable
  // file of at least header size.
  if (!ReadHead(file, h, error)) return false;
  if (forced) {
    family = *forced;
    return true;
  }
  // The name is upper-cased, so "vq_bgm.vsk" matches "VQ_BGM". The order matters: "VQN0" is a
  // script container. A fourth byte of '1', '2' or '3' means image, append or platform, and it is
  // tested before the third-byte marks, so "VQM1" is an image. After that come music, Ogg marker
  // and movie, each by name prefix or third byte.
  const std::string name = ToUpperAscii(file.filename().string());
  const bool vq = h[0] == 'V' && h[1] == 'Q';
  if (vq && h[2] == 'N' && h[3] == '0')
    family = ArchiveFamily::kScript;
  else if (vq && h[3] == '1')
    family = ArchiveFamily::kImage;
  else if (vq && h[3] == '2')
    family = ArchiveFamily::kAppend;
  else if (vq && h[3] == '3')
    family = ArchiveFamily::kPlatform;
  else if (name.starts_with("VQ_BGM") || (vq && h[2] == 'M'))
    family = ArchiveFamily::kMusic;
  else if (name.starts_with("VQ_OGM") || (vq && h[2] == 'O'))
    family = ArchiveFamily::kOggMarker;
  else if (name.starts_with("VQ_ANIM") || (vq && h[2] == 'V'))
    family = ArchiveFamily::kMovie;
  else {
    error = file.string() + ": not a container this tool recognises (try --family)";
    return false;
  }
  return true;
}

bool ReadContainer(const fs::path& file, ArchiveFamily family, ArchiveIndex& index,
                   std::string& error) {
  std::array<uint8_t, kArchiveHeaderSize> head{};
  if (!ReadHead(file, head, error)) return false;
  // The header must be accepted for the given family, whether it was forced or detected.
  if (!ArchiveHeaderAccepted(family, head)) {
    error = file.string() + ": not a " + std::string(FamilyName(family)) + " container";
    return false;
  }
  std::error_code ec;
  const uint64_t fileSize = fs::file_size(file, ec);
  const ArchiveHeader header = ReadArchiveHeader(head);
  // The table size is entrySize × entryCount computed in 64 bits, capped at the bytes after the
  // header. An inflated count therefore cannot size the buffer past the file.
  std::vector<uint8_t> table(std::min<uint64_t>(uint64_t(header.entrySize) * header.entryCount,
                                                fileSize - kArchiveHeaderSize));
  std::ifstream in(file, std::ios::binary);
  in.seekg(kArchiveHeaderSize);
  in.read(reinterpret_cast<char*>(table.data()), std::streamsize(table.size()));
  // The index is reset so that no entries from an earlier container remain.
  index = ArchiveIndex{};
  index.path = file;
  index.present = true;
  std::vector<std::string> problems;
  const bool ok = ParseArchiveTable(family, header, table, fileSize, index, problems);
  // Any problem fails the read, even when parsing succeeded. Only the first problem is reported.
  if (!ok || !problems.empty()) {
    error = problems.empty() ? file.string() + ": broken index" : problems.front();
    return false;
  }
  return true;
}

bool ReadContainerEntry(const ArchiveIndex& index, int entry, std::vector<uint8_t>& out,
                        std::string& error) {
  // entry must be a valid position in the index arrays. The file is reopened on each call, and a
  // failed seek or short read gives the error.
  std::ifstream in(index.path, std::ios::binary);
  out.resize(index.sizes[size_t(entry)]);
  in.seekg(std::streamoff(index.offsets[size_t(entry)]));
  if (!in || !in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()))) {
    error = index.path.string() + ": entry " + index.names[size_t(entry)] + " cannot be read";
    return false;
  }
  return true;
}

std::string EntryFileName(std::string_view sjisName) {
  std::string name = SjisToUtf8(sjisName);
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  // Examples: "a/b" becomes "a_b", "" becomes "_", "." becomes "_." and ".." becomes "_..".
  if (name.empty() || name == "." || name == "..") name = "_" + name;
  return name;
}

namespace {
constexpr std::string_view kTypeNames[] = {"script", "image", "sound"};
}

std::string EntryTypeName(int type) {
  // Types 0 to 2 give their names; any other type gives its number, so 7 gives "7".
  if (type >= 0 && type < 3) return std::string(kTypeNames[type]);
  return std::to_string(type);
}

bool ParseEntryType(std::string_view text, int& type) {
  // Either the name or the digit matches, so "image" and "1" both give 1. Without a match it
  // returns false and type is left unchanged.
  for (int t = 0; t < 3; ++t) {
    if (text == kTypeNames[t] || text == std::to_string(t)) {
      type = t;
      return true;
    }
  }
  return false;
}

}  // namespace vesk
