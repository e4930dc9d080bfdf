/*
 * Maps the engine's game paths (backslash or slash separators, Windows letter case, Shift-JIS
 * names) onto the real file system, and reads and writes whole files. ResolveGamePath walks a path
 * one component at a time through FindComponent, which tries the exact name and its UTF-8 spelling
 * before scanning the folder case-folded. AtomicFile writes in a fixed order: Open makes an
 * exclusive temporary beside the target, Write appends and remembers any failure, and Commit
 * flushes, syncs, renames over the target and syncs the folder. Destruction or a failed step
 * removes the temporary, and RemoveStaleTemporaries clears ones left by runs that ended first.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/sjis.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace fs = std::filesystem;

// Only the bytes a..z change; every other byte, multi-byte ones included, is kept.
std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Comparing the sizes first spares the two copies when the lengths differ.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToUpperAscii(a) == ToUpperAscii(b);
}

namespace {

// A game's own names are Shift-JIS bytes, but a game copied from Windows and unpacked here
// usually has its Japanese file names in UTF-8; a name with non-ASCII bytes is therefore also
// looked for in its UTF-8 spelling. Case folds only single-byte letters in either spelling, and an
// exact match wins over a folded one, and the Shift-JIS spelling over the UTF-8 one.
std::string Utf8Spelling(std::string_view name) {
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0; });
  std::string utf8;
  // An empty result means no second spelling: the name is plain ASCII or SjisToUtf8 failed, and
  // callers skip it.
  if (ascii || !SjisToUtf8(name, utf8)) return {};
  return utf8;
}

std::optional<fs::path> FindComponent(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  const std::string utf8 = Utf8Spelling(name);
  // Exact spellings are tried first, Shift-JIS before UTF-8.
  for (const std::string_view spelling : {name, std::string_view(utf8)}) {
    if (spelling.empty()) continue;
    fs::path exact = dir / std::string(spelling);
    if (fs::exists(exact, ec)) return exact;
  }
  std::optional<fs::path> folded;
  // A case-folded Shift-JIS match returns at once. The first case-folded UTF-8 match is only kept
  // as a fallback, so a later Shift-JIS match in the scan still wins. A folder that cannot be read
  // ends the scan with whatever fallback was found.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsIgnoreCaseShiftJis(entry, name)) return it->path();
    if (!folded && !utf8.empty() && EqualsIgnoreCase(entry, utf8)) folded = it->path();
  }
  return folded;
}

}  // namespace

std::optional<fs::path> ResolveGamePath(const fs::path& root, std::string_view relative) {
  fs::path current = root.empty() ? fs::path(".") : root;
  size_t i = 0;
  bool any = false;
  // The loop also runs when i equals the size, so the last part is handled. For "a\\b" it takes
  // "a" (end 1, i 2), then "b" (end 3, i 4), and stops. Doubled or trailing separators give empty
  // parts, which are skipped.
  while (i <= relative.size()) {
    size_t end = FindFirstShiftJisOf(relative, "\\/", i);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(i, end - i);
    i = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;  // game paths never leave the game folder
    auto found = FindComponent(current, part);
    if (!found) return std::nullopt;
    current = *found;
    any = true;
  }
  // A path with no real component, such as "", "." or "\\", gives nothing rather than the root.
  if (!any) return std::nullopt;
  return current;
}

bool ReadWholeFile(const fs::path& file, std::vector<uint8_t>& out) {
  std::error_code ec;
  // Folders and other non-regular files are refused. A 0-byte file gives an empty vector and true;
  // on a failed read, out may already be resized.
  if (!fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0);
  out.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return false;
  return true;
}

void SyncFolder(const fs::path& folder) {
  // An empty folder means the current one. A folder that cannot be opened is left unsynced without
  // an error.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

AtomicFile::~AtomicFile() {
  Discard();
}

// Runs again harmlessly: the file is closed at most once and the temporary is removed at most
// once. After a successful Commit, temp_ is empty, so the renamed target stays.
void AtomicFile::Discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

namespace {

// "NAME.tmpXXXXXX" as mkstemp fills the pattern AtomicFile gives it.
bool IsAtomicTemporaryName(std::string_view name) {
  constexpr std::string_view kMark = ".tmp";
  // At least one character must come before ".tmp" and the six-character tail: "a.tmpAB12cd"
  // passes, ".tmpAB12cd" does not.
  if (name.size() <= kMark.size() + 6) return false;
  const std::string_view tail = name.substr(name.size() - 6);
  if (name.substr(name.size() - 6 - kMark.size(), kMark.size()) != kMark) return false;
  for (char c : tail) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool LeadsInside(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  if (ec) return false;
  const fs::path base = fs::canonical(root, ec);
  if (ec) return false;
  // Components are compared, not characters, so "/games2" is not inside "/games". Both paths must
  // exist for canonical to succeed.
  return std::mismatch(base.begin(), base.end(), real.begin(), real.end()).first == base.end();
}

bool ListFilesInTree(const fs::path& folder, const fs::path& tree, std::vector<fs::path>& files,
                     std::vector<fs::path>& skipped, std::string& error) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // A link leading inside the tree falls through to is_regular_file, which follows it. Links to
    // folders, and other entries, are left out of both lists. Both lists are appended to, never
    // cleared.
    if (it->is_symlink(kind) && !LeadsInside(it->path(), tree)) {
      skipped.push_back(it->path());
    } else if (it->is_regular_file(kind)) {
      files.push_back(it->path());
    }
  }
  if (ec) error = folder.string() + ": cannot read the folder (" + ec.message() + ")";
  return !ec;
}

int RemoveStaleTemporaries(const fs::path& folder) {
  constexpr time_t kStaleSeconds = 3600;
  const time_t now = ::time(nullptr);
  int removed = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    struct stat st {};
    // lstat looks at the entry itself, so a link is judged and removed, never followed.
    if (!IsAtomicTemporaryName(entry.path().filename().string()) ||
        ::lstat(entry.path().c_str(), &st) != 0) {
      continue;
    }
    // Folders, entries of other users and anything touched within the last 3600 seconds stay.
    if (S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || now - st.st_mtime < kStaleSeconds) {
      continue;
    }
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool AtomicFile::Open(const fs::path& target, std::string& error) {
  // Any earlier temporary is discarded, so reopening an AtomicFile starts over.
  Discard();
  target_ = target;
  failed_ = false;
  std::string pattern = target.string() + ".tmpXXXXXX";
  // mkstemp replaces the XXXXXX of pattern in place, so pattern then holds the temporary's real
  // name.
  const int fd = ::mkstemp(pattern.data());  // O_CREAT | O_EXCL: never an existing path
  if (fd < 0) {
    error = target.string() + ": cannot write (" + std::strerror(errno) + ")";
    return false;
  }
  temp_ = pattern;
  // mkstemp makes the file private; the finished file keeps the target's mode, or gets the
  // usual mode of a new file.
  struct stat old {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so the old mask is put back at once. With mask 022 the
    // new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    Discard();
    error = target.string() + ": cannot write";
    return false;
  }
  return true;
}

bool AtomicFile::Write(const void* data, size_t size) {
  if (file_ == nullptr || failed_) return false;
  // After the first failure every later write is refused; a 0-byte write always succeeds.
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
  return !failed_;
}

bool AtomicFile::Commit(std::string& error) {
  if (file_ == nullptr) return error = target_.string() + ": write failed", false;
  // Each call runs even when an earlier step failed, because the call comes before && ok, so the
  // file is always synced and closed.
  bool ok = !failed_ && std::fflush(file_) == 0;
  ok = ::fsync(::fileno(file_)) == 0 && ok;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  // On a failed rename, or any earlier failure, Discard removes the temporary and the target keeps
  // its old content.
  if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) {
    temp_.clear();
    SyncFolder(target_.parent_path());
    return true;
  }
  Discard();
  error = target_.string() + ": write failed";
  return false;
}

bool WriteFileAtomically(const fs::path& file, const void* data, size_t size, std::string& error) {
  AtomicFile out;
  if (!out.Open(file, error)) return false;
  // Write's result can be ignored, because Commit fails when any write failed.
  out.Write(data, size);
  return out.Commit(error);
}

bool WriteNewFile(const fs::path& file, const void* data, size_t size, std::string& error) {
  // O_EXCL together with O_NOFOLLOW makes an existing file or link of that name an error.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = file.string() + ": cannot create (" + std::strerror(errno) + ")";
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    // A write interrupted by a signal is retried. A write of 0 bytes stops the loop, and the size
    // mismatch then counts as a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = ::close(fd) == 0 && done == size;
  if (!ok) {
    ::unlink(file.c_str());
    error = file.string() + ": write failed";
  }
  return ok;
}

}  // namespace vesk
