#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vesk {
namespace fs = std::filesystem;

std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToUpperAscii(a) == ToUpperAscii(b);
}

namespace {

std::optional<fs::path> FindComponent(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  fs::path exact = dir / std::string(name);
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsIgnoreCase(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> ResolveGamePath(const fs::path& root, std::string_view relative) {
  fs::path current = root.empty() ? fs::path(".") : root;
  size_t i = 0;
  bool any = false;
  while (i <= relative.size()) {
    size_t end = relative.find_first_of("\\/", i);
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
  if (!any) return std::nullopt;
  return current;
}

bool ReadWholeFile(const fs::path& file, std::vector<uint8_t>& out) {
  std::error_code ec;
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
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool AtomicFile::Open(const fs::path& target, std::string& error) {
  Discard();
  target_ = target;
  failed_ = false;
  std::string pattern = target.string() + ".tmpXXXXXX";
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
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
  return !failed_;
}

bool AtomicFile::Commit(std::string& error) {
  if (file_ == nullptr) return error = target_.string() + ": write failed", false;
  bool ok = !failed_ && std::fflush(file_) == 0;
  ok = ::fsync(::fileno(file_)) == 0 && ok;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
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
  out.Write(data, size);
  return out.Commit(error);
}

}  // namespace vesk
