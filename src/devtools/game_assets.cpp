#include "devtools/game_assets.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "archive/archive_format.h"
#include "config/config_text.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"
#include "sound/sound_sources.h"

namespace vesk {
namespace fs = std::filesystem;

const AssetFolder kAssetFolders[3] = {
    {"pictures", "vq_pg.vsk", false},
    {"voices", "vq_cv.vsk", true},
    {"effects", "vq_se.vsk", true},
};

namespace {

// True when `out` exists and was written after every one of `inputs` last changed.
bool NewerThanAll(const fs::path& out, const std::vector<fs::path>& inputs) {
  std::error_code ec;
  const auto built = fs::last_write_time(out, ec);
  if (ec) return false;
  for (const fs::path& in : inputs) {
    const auto changed = fs::last_write_time(in, ec);
    if (ec || changed >= built) return false;
  }
  return true;
}

// The files of an asset folder; links leading out of the game's sources (the folder's parent)
// go to `skipped`.
bool ListFiles(const fs::path& folder, std::vector<fs::path>& files, std::vector<fs::path>& skipped,
               std::string& error) {
  if (!ListFilesInTree(folder, folder.parent_path(), files, skipped, error)) return false;
  std::sort(files.begin(), files.end());
  return true;
}

// A file as it goes into a container: its entry name and, for an encoded sound, its new bytes.
struct PackedFile {
  fs::path path;
  std::string name;  // Shift-JIS, upper case
  bool encoded = false;
  std::vector<uint8_t> bytes;  // the encoded form; a file packed as it is is read when written
};

bool PrepareFile(const fs::path& f, bool sounds, PackedFile& out, std::string& error) {
  const std::string fileName = f.filename().string();
  out.path = f;
  out.encoded = sounds && IsEncodedSoundSource(fileName);
  out.name = UpperShiftJis(Utf8ToSjis(out.encoded ? PackedSoundName(fileName) : fileName));
  if (!out.encoded) return true;
  std::vector<uint8_t> wav;
  if (!ReadWholeFile(f, wav)) return error = f.string() + ": cannot be read", false;
  if (EncodeSoundSource(wav, out.bytes, error)) return true;
  error = f.string() + ": " + error;
  return false;
}

bool PrepareFiles(const std::vector<fs::path>& files, bool sounds, std::vector<PackedFile>& out,
                  std::string& error) {
  std::map<std::string, const fs::path*> seen;
  for (const fs::path& f : files) {
    PackedFile p;
    if (!PrepareFile(f, sounds, p, error)) return false;
    const auto [at, fresh] = seen.emplace(p.name, &f);
    if (!fresh) {
      error = f.string() + ": a second file named " + SjisToUtf8(p.name) + " (after " +
              at->second->filename().string() + ")";
      return false;
    }
    out.push_back(std::move(p));
  }
  return true;
}

// Header and index, then each file's bytes, through a temporary file renamed over the old one.
bool WriteContainer(const fs::path& container, std::vector<PackedFile>& files, std::string& error) {
  std::vector<ArchiveEntrySpec> entries;
  for (const PackedFile& f : files) {
    std::error_code ec;
    const uint64_t size = f.encoded ? f.bytes.size() : fs::file_size(f.path, ec);
    if (ec) {
      error = f.path.string() + ": " + ec.message();
      return false;
    }
    entries.push_back({f.name, size, -1, 0});
  }
  std::vector<uint8_t> bytes;
  if (!BuildArchiveIndex(ArchiveFamily::kPlatform, entries, bytes, error)) return false;
  AtomicFile out;
  if (!out.Open(container, error)) return false;
  out.Write(bytes.data(), bytes.size());
  for (size_t i = 0; i < files.size(); ++i) {
    if (!files[i].encoded && (!ReadWholeFile(files[i].path, files[i].bytes) ||
                              files[i].bytes.size() != entries[i].size)) {
      error = files[i].path.string() + ": cannot be read";
      return false;  // the AtomicFile removes its temporary file
    }
    out.Write(files[i].bytes.data(), files[i].bytes.size());
    if (!files[i].encoded) files[i].bytes = {};
  }
  return out.Commit(error);
}

}  // namespace

AssetResult BuildSettingsFromText(const fs::path& ini, const fs::path& out,
                                  std::vector<std::string>& errors) {
  if (NewerThanAll(out, {ini})) return AssetResult::kUpToDate;
  std::vector<uint8_t> text;
  if (!ReadWholeFile(ini, text)) {
    errors.push_back(ini.string() + ": cannot be read");
    return AssetResult::kFailed;
  }
  SettingsBytes bytes{};
  const std::string_view view(reinterpret_cast<const char*>(text.data()), text.size());
  if (!BuildSettingsFile(view, ini.string(), bytes, errors)) return AssetResult::kFailed;
  std::string error;
  if (!WriteFileAtomically(out, bytes.data(), bytes.size(), error)) {
    errors.push_back(error);
    return AssetResult::kFailed;
  }
  return AssetResult::kWritten;
}

AssetResult PackAssetFolder(const fs::path& folder, const fs::path& container, bool sounds,
                            size_t& count, std::vector<fs::path>& skipped, std::string& error) {
  std::vector<fs::path> files;
  if (!ListFiles(folder, files, skipped, error)) return AssetResult::kFailed;
  count = files.size();
  std::vector<fs::path> inputs = files;
  inputs.push_back(folder);  // a removed or renamed file changes only the folder
  if (NewerThanAll(container, inputs)) return AssetResult::kUpToDate;
  std::vector<PackedFile> packed;
  if (!PrepareFiles(files, sounds, packed, error)) return AssetResult::kFailed;
  return WriteContainer(container, packed, error) ? AssetResult::kWritten : AssetResult::kFailed;
}

}  // namespace vesk
