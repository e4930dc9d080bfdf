// Movies and append-container voices are played by the platform from files, so their entries
// are copied out to this run's private media folder first.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "archive/archives.h"
#include "archive/assets.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

// Shared by the folder name OpenMediaFolder makes and by the stale-folder test in
// MediaFolderOwner.
constexpr std::string_view kMediaFolderPrefix = "vesk-media-";

// Uses XDG_RUNTIME_DIR only when it is an absolute path to an existing folder; otherwise the
// system temporary folder, or "/tmp" when even that cannot be found.
fs::path MediaFolderBase() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime && runtime[0] == '/' && fs::is_directory(runtime, ec)) return runtime;
  fs::path temp = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : temp;
}

// The process id in "vesk-media-PID-XXXXXX", or 0 when the name is not of that form.
pid_t MediaFolderOwner(const std::string& name) {
  if (!name.starts_with(kMediaFolderPrefix)) return 0;
  const char* digits = name.c_str() + kMediaFolderPrefix.size();
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  // "vesk-media-1234-AbC123" gives 1234; "vesk-media-x-..." gives 0 because strtol read no digits,
  // and digits not followed by '-' also give 0.
  return (end != digits && *end == '-' && pid > 0) ? pid_t(pid) : 0;
}

// Our user's media folders whose run has ended (a crash or a kill leaves them behind).
void RemoveStaleMediaFolders(const fs::path& base) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
    const pid_t pid = MediaFolderOwner(entry.path().filename().string());
    struct stat st;
    // lstat does not follow links, so a link named like a media folder fails the S_ISDIR test
    // below and is kept.
    if (pid == 0 || lstat(entry.path().c_str(), &st) != 0) continue;
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) continue;
    // Signal 0 only tests for the process; the folder goes only when the process is gone (ESRCH),
    // and EPERM, a live process of another user, keeps it.
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    fs::remove_all(entry.path(), removeError);
  }
}

const fs::path& TempDir(Engine& e) {
  // Made on first use; when that fails tempDir stays empty, callers return an empty path, and the
  // next extraction tries again.
  if (e.assets.tempDir.empty()) OpenMediaFolder(e);
  return e.assets.tempDir;
}

// Entry names become file names in the media folder: nothing that could lead out of it.
bool IsPlainFileName(Engine& e, std::string_view name) {
  // Refuses empty names, names starting with '.' (so "." and ".."), and names holding '/' or NUL;
  // the view is built with length 2 so that the NUL is part of the set.
  if (!name.empty() && name[0] != '.' &&
      name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos) {
    return true;
  }
  Report(e, "media entry name refused: " + std::string(name));
  return false;
}

// Upper case, with the first ".MPG" removed: "op.mpg" names the entry OP.
std::string MediaEntryName(std::string_view name) {
  std::string upper = UpperShiftJis(name);
  // Only the first ".MPG" goes: "A.MPG.MPG" becomes "A.MPG".
  const size_t at = upper.find(".MPG");
  if (at != std::string::npos) upper.erase(at, 4);
  return upper;
}

bool CopyEntryOut(Engine& e, const ArchiveIndex& index, int entry, const fs::path& to) {
  std::string error;
  int pieces = 0;
  if (CopyFileRange(index.path, index.offsets[size_t(entry)], index.sizes[size_t(entry)], to,
                    kCopyPieceBytes, pieces, error)) {
    return true;
  }
  Report(e, error);
  return false;
}

}  // namespace

bool OpenMediaFolder(Engine& e) {
  const fs::path base = MediaFolderBase();
  RemoveStaleMediaFolders(base);
  std::string pattern =
      (base / (std::string(kMediaFolderPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the trailing XXXXXX in the buffer itself and creates the folder; the pid in
  // the name lets a later run tell when it is stale.
  if (!mkdtemp(pattern.data())) {
    Report(e, pattern + ": cannot make the media folder");
    return false;
  }
  e.assets.tempDir = pattern;
  e.assets.ownsTempDir = true;
  return true;
}

void CloseMediaFolder(Engine& e) {
  // A folder this run did not make is never removed.
  if (!e.assets.ownsTempDir) return;
  std::error_code ec;
  fs::remove_all(e.assets.tempDir, ec);
  e.assets.tempDir.clear();
  e.assets.ownsTempDir = false;
}

bool CopyFileRange(const fs::path& from, uint64_t offset, uint64_t size, const fs::path& to,
                   size_t pieceBytes, int& pieces, std::string& error) {
  pieces = 0;
  std::ifstream in(from, std::ios::binary);
  in.seekg(std::streamoff(offset));
  if (!in) {
    error = from.string() + ": cannot open for copying";
    return false;
  }
  AtomicFile out;
  if (!out.Open(to, error)) return false;
  // Sized to the smaller of piece size and entry size, so a 1 KiB entry takes a 1 KiB buffer; a
  // zero size skips the loop and commits an empty file.
  std::vector<char> buffer(std::min<uint64_t>(pieceBytes, size));
  for (uint64_t left = size; left > 0;) {
    // A 40 MiB entry in 16 MiB pieces is copied as 16, 16 and 8 MiB, giving pieces = 3.
    const size_t n = size_t(std::min<uint64_t>(left, pieceBytes));
    if (!in.read(buffer.data(), std::streamsize(n)) || !out.Write(buffer.data(), n)) break;
    left -= n;
    ++pieces;
  }
  // A read that stops short, such as a container shortened since its index was read, ends here.
  if (!in) {
    error = to.string() + ": copy out of " + from.string() + " failed";
    return false;  // the AtomicFile removes its temporary file
  }
  return out.Commit(error);
}

fs::path ExtractMovie(Engine& e, std::string_view name) {
  const std::string upper = MediaEntryName(name);
  const ArchiveIndex& movies = e.archives.movies;
  const int entry = FindInIndex(movies, upper);
  if (entry < 0 || !IsPlainFileName(e, upper) || TempDir(e).empty()) return {};
  const fs::path path = TempDir(e) / (upper + ".mpg");
  // Recorded before the copy, also for a file reused from an earlier play, so DeleteExtractedMovie
  // removes whichever file this call returns.
  e.assets.extractedMoviePath = path;
  std::error_code ec;
  // Reused by name alone; its size is not compared with the entry.
  if (fs::exists(path, ec)) return path;  // still there from an earlier play
  if (!CopyEntryOut(e, movies, entry, path)) return {};
  return path;
}

fs::path ExtractAppendSound(Engine& e, std::string_view name) {
  const std::string upper = MediaEntryName(name);
  // The highest append slot holding a sound entry of this name decides; a failed copy returns
  // empty without trying lower slots.
  for (int slot = int(e.archives.appends.size()) - 1; slot >= 0; --slot) {
    const ArchiveIndex& index = e.archives.appends[size_t(slot)];
    const int entry = FindInIndex(index, upper, kEntrySound);
    if (entry < 0) continue;
    if (!IsPlainFileName(e, upper) || TempDir(e).empty()) return {};
    const fs::path path = TempDir(e) / (upper + ".ogg");
    e.assets.extractedSoundPath = path;
    if (!CopyEntryOut(e, index, entry, path)) return {};
    return path;
  }
  return {};
}

void DeleteExtractedMovie(Engine& e) {
  if (e.assets.extractedMoviePath.empty()) return;
  std::error_code ec;
  fs::remove(e.assets.extractedMoviePath, ec);
  // The path is kept when removal fails, so the next call tries again; a file already gone gives
  // no error and clears it.
  if (!ec) e.assets.extractedMoviePath.clear();
}

}  // namespace vesk
