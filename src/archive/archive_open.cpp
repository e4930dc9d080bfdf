// Start-up reading of every container index (OpenArchives) in the fixed order the families are
// opened: append, script, image, music, Ogg marker, platform containers, movies.
#include <algorithm>
#include <array>
#include <fstream>

#include "archive/archives.h"
#include "core/engine.h"
#include "platform/files.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

// Reads the header and the index table of one container file into `index`. A header that fails
// the family's test leaves the index empty without a word, as patches of another family may
// share a name; a truncated or inconsistent index is reported.
void ReadContainerIndex(Engine& e, const fs::path& file, ArchiveFamily family,
                        ArchiveIndex& index) {
  index.path = file;
  index.present = true;
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  uint64_t fileSize = fs::file_size(file, ec);
  if (!in || ec) {
    Report(e, file.string() + ": cannot be read");
    return;
  }
  std::array<uint8_t, kArchiveHeaderSize> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    Report(e, file.string() + ": shorter than a container header");
    return;
  }
  if (!ArchiveHeaderAccepted(family, head)) return;
  ArchiveHeader header = ReadArchiveHeader(head);
  uint64_t tableSize = uint64_t(header.entrySize) * header.entryCount;
  std::vector<uint8_t> table(std::min<uint64_t>(tableSize, fileSize - kArchiveHeaderSize));
  in.read(reinterpret_cast<char*>(table.data()), std::streamsize(table.size()));
  table.resize(size_t(in.gcount()));
  std::vector<std::string> problems;
  ParseArchiveTable(family, header, table, fileSize, index, problems);
  for (const std::string& p : problems) Report(e, p);
}

std::optional<fs::path> FindInGame(const Engine& e, const std::string& name) {
  auto found = ResolveGamePath(e.gameDir, name);
  std::error_code ec;
  if (found && fs::is_regular_file(*found, ec)) return found;
  return std::nullopt;
}

bool OpenOne(Engine& e, const std::string& name, ArchiveFamily family, ArchiveIndex& index) {
  auto file = FindInGame(e, name);
  if (!file) return false;
  ReadContainerIndex(e, *file, family, index);
  return true;
}

// Slot 0 has no number; slot k is numbered k + 1 ("vq_gra.vsk", "vq_gra2.vsk", ...).
std::string SlotFileName(std::string_view base, int slot) {
  std::string name(base);
  if (slot > 0) name += std::to_string(slot + 1);
  return name + ".vsk";
}

void OpenPlatformFamily(Engine& e, std::string_view base,
                        std::array<PlatformContainer, 10>& family) {
  for (int slot = 0; slot < int(family.size()); ++slot) {
    PlatformContainer& c = family[size_t(slot)];
    std::string file = SlotFileName(base, slot);
    std::string folder = file.substr(0, file.size() - 4);
    c.folderPrefix = folder + "\\";
    bool hasFile = OpenOne(e, file, ArchiveFamily::kPlatform, c.index);
    auto dir = ResolveGamePath(e.gameDir, folder);
    std::error_code ec;
    c.exists = hasFile || (dir && fs::is_directory(*dir, ec));
  }
}

// The movie container is looked for under the CD folder only when the game folder has none.
void OpenMovies(Engine& e, std::string_view cdDir) {
  const std::string name = "vq_anim.vsk";
  if (OpenOne(e, name, ArchiveFamily::kMovie, e.archives.movies) || cdDir.empty()) return;
  auto onCd = ResolveGamePath(fs::path(std::string(cdDir)), name);
  std::error_code ec;
  if (onCd && fs::is_regular_file(*onCd, ec)) {
    ReadContainerIndex(e, *onCd, ArchiveFamily::kMovie, e.archives.movies);
  }
}

}  // namespace

bool OpenArchives(Engine& e) {
  ArchiveSet& set = e.archives;
  set = ArchiveSet{};
  for (int slot = 0; slot < int(set.appends.size()); ++slot) {
    OpenOne(e, "vq_apnd" + std::to_string(slot + 1) + ".vsk", ArchiveFamily::kAppend,
            set.appends[size_t(slot)]);
  }
  for (int slot = 0; slot < int(set.scripts.size()); ++slot) {
    bool opened =
        OpenOne(e, SlotFileName("vq_scr", slot), ArchiveFamily::kScript, set.scripts[size_t(slot)]);
    if (!opened && slot == 0) return false;
  }
  for (int slot = 0; slot < int(set.images.size()); ++slot) {
    OpenOne(e, SlotFileName("vq_gra", slot), ArchiveFamily::kImage, set.images[size_t(slot)]);
  }
  if (OpenOne(e, "vq_bgm.vsk", ArchiveFamily::kMusic, set.music)) set.musicSource = 1;
  // The Ogg marker wins when both exist.
  if (OpenOne(e, "vq_ogm.vsk", ArchiveFamily::kOggMarker, set.oggMarker)) set.musicSource = 0;
  OpenPlatformFamily(e, "vq_cv", set.voices);
  OpenPlatformFamily(e, "vq_se", set.effects);
  OpenPlatformFamily(e, "vq_pg", set.pictures);
  OpenMovies(e, e.settings.cdDir);
  return true;
}

bool ReopenScriptContainer(Engine& e) {
  ArchiveIndex fresh;
  if (!OpenOne(e, SlotFileName("vq_scr", 0), ArchiveFamily::kScript, fresh)) return false;
  e.archives.scripts[0] = std::move(fresh);
  return true;
}

}  // namespace vesk
