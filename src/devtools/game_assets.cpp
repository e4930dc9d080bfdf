#include "devtools/game_assets.h"

#include <algorithm>
#include <fstream>

#include "archive/archive_format.h"
#include "config/config_text.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace fs = std::filesystem;

const AssetFolder kAssetFolders[3] = {
    {"pictures", "vq_pg.vsk"},
    {"voices", "vq_cv.vsk"},
    {"effects", "vq_se.vsk"},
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

bool ListFiles(const fs::path& folder, std::vector<fs::path>& files, std::string& error) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) {
    error = folder.string() + ": " + ec.message();
    return false;
  }
  std::sort(files.begin(), files.end());
  return true;
}

// Header and index, then each file's bytes, through a temporary file renamed over the old one.
bool WriteContainer(const fs::path& container, const std::vector<fs::path>& files,
                    std::string& error) {
  std::vector<ArchiveEntrySpec> entries;
  for (const fs::path& f : files) {
    std::error_code ec;
    const uint64_t size = fs::file_size(f, ec);
    if (ec) {
      error = f.string() + ": " + ec.message();
      return false;
    }
    entries.push_back({UpperShiftJis(Utf8ToSjis(f.filename().string())), size, -1, 0});
  }
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].name == entries[i - 1].name) {
      error = files[i].string() + ": a second file named " + SjisToUtf8(entries[i].name);
      return false;
    }
  }
  std::vector<uint8_t> bytes;
  if (!BuildArchiveIndex(ArchiveFamily::kPlatform, entries, bytes, error)) return false;
  AtomicFile out;
  if (!out.Open(container, error)) return false;
  out.Write(bytes.data(), bytes.size());
  for (size_t i = 0; i < files.size(); ++i) {
    if (!ReadWholeFile(files[i], bytes) || bytes.size() != entries[i].size) {
      error = files[i].string() + ": cannot be read";
      return false;  // the AtomicFile removes its temporary file
    }
    out.Write(bytes.data(), bytes.size());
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

AssetResult PackAssetFolder(const fs::path& folder, const fs::path& container, size_t& count,
                            std::string& error) {
  std::vector<fs::path> files;
  if (!ListFiles(folder, files, error)) return AssetResult::kFailed;
  count = files.size();
  std::vector<fs::path> inputs = files;
  inputs.push_back(folder);  // a removed or renamed file changes only the folder
  if (NewerThanAll(container, inputs)) return AssetResult::kUpToDate;
  return WriteContainer(container, files, error) ? AssetResult::kWritten : AssetResult::kFailed;
}

}  // namespace vesk
