// Movies and append-container voices are played by the platform from files, so their entries
// are copied out to the temporary folder first.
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

const fs::path& TempDir(Engine& e) {
  if (e.assets.tempDir.empty()) {
    const char* env = std::getenv("TMPDIR");
    e.assets.tempDir = (env && *env) ? fs::path(env) : fs::path("/tmp");
  }
  return e.assets.tempDir;
}

// Upper case, with the first ".MPG" removed: "op.mpg" names the entry OP.
std::string MediaEntryName(std::string_view name) {
  std::string upper = UpperShiftJis(name);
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
  std::vector<char> buffer(std::min<uint64_t>(pieceBytes, size));
  for (uint64_t left = size; left > 0;) {
    const size_t n = size_t(std::min<uint64_t>(left, pieceBytes));
    if (!in.read(buffer.data(), std::streamsize(n)) || !out.Write(buffer.data(), n)) break;
    left -= n;
    ++pieces;
  }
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
  if (entry < 0) return {};
  const fs::path path = TempDir(e) / (upper + ".mpg");
  e.assets.extractedMoviePath = path;
  std::error_code ec;
  if (fs::exists(path, ec)) return path;  // still there from an earlier play
  if (!CopyEntryOut(e, movies, entry, path)) return {};
  return path;
}

fs::path ExtractAppendSound(Engine& e, std::string_view name) {
  const std::string upper = MediaEntryName(name);
  for (int slot = int(e.archives.appends.size()) - 1; slot >= 0; --slot) {
    const ArchiveIndex& index = e.archives.appends[size_t(slot)];
    const int entry = FindInIndex(index, upper, kEntrySound);
    if (entry < 0) continue;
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
  if (!ec) e.assets.extractedMoviePath.clear();
}

}  // namespace vesk
