#include "platform/files.h"

#include <unistd.h>

#include <cstdio>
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

bool WriteFileAtomically(const fs::path& file, const void* data, size_t size, std::string& error) {
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(::getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = file.string() + ": cannot write";
    return false;
  }
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = (std::fflush(f) == 0) && ok;
  ok = (::fsync(::fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) fs::rename(tmp, file, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    error = file.string() + ": write failed";
    return false;
  }
  return true;
}

}  // namespace vesk
