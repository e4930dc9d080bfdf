// Game-folder file access: the engine's paths use backslashes and Windows' case-insensitive
// names, so a path is split at either separator and each part matched without regard to case.
#pragma once

#include <cstdint>
#include <cstdio>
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

// A file written whole or not at all: the bytes go to a new temporary file in the target's folder
// ("NAME.tmpXXXXXX", created exclusively, so a file or symbolic link already lying there, planted
// or stale, is never opened, truncated or followed), which Commit syncs and renames over the
// target, then syncs the folder. A crash or a full disk never leaves a half-written file; an
// AtomicFile destroyed without Commit removes its temporary file.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  // False with a message when the temporary file cannot be made.
  bool Open(const std::filesystem::path& target, std::string& error);
  // False once any write has failed.
  bool Write(const void* data, size_t size);
  bool Commit(std::string& error);

 private:
  void Discard();

  std::filesystem::path target_, temp_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// Makes renames and removals inside `folder` survive a crash.
void SyncFolder(const std::filesystem::path& folder);

// Writes a whole file through an AtomicFile. False with a message on failure.
bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                         std::string& error);

// Removes what interrupted runs left of AtomicFile temporaries in `folder`: entries named
// "NAME.tmpXXXXXX" that belong to this user and have not been touched for an hour (another copy's
// write in progress is never that old). Symbolic links of that naming are removed, never
// followed. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Creates `file`, which must not exist yet (a link of that name counts as existing and is never
// followed), and writes the data to it. False with a message otherwise; a file left half written
// is removed.
bool WriteNewFile(const std::filesystem::path& file, const void* data, size_t size,
                  std::string& error);

// True when `path` resolves, following every symbolic link, to `root` or a place under it. A
// link that leads nowhere counts as outside.
bool LeadsInside(const std::filesystem::path& path, const std::filesystem::path& root);

// The regular files directly in `folder`, in directory order. An entry that is a symbolic link
// leading outside `tree` is not followed but named in `skipped`, so a private file linked into a
// game's sources never ends up in what is built from them. False with a message when the folder
// cannot be read.
bool ListFilesInTree(const std::filesystem::path& folder, const std::filesystem::path& tree,
                     std::vector<std::filesystem::path>& files,
                     std::vector<std::filesystem::path>& skipped, std::string& error);

// Every byte a..z upper-cased: for ASCII and UTF-8 text (option values, file extensions, the
// registry file), whose multi-byte characters have no byte below 0x80. Shift-JIS text is folded
// with UpperShiftJis (platform/sjis_chars.h), since its second bytes can be letters.
std::string ToUpperAscii(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace vesk
