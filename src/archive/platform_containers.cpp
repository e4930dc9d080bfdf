// Voices, effects and PNG pictures reached by folder-style paths: a plain folder of the game
// wins, so a developer can drop files in while working; the container of kind '3' follows.
#include "archive/archives.h"
#include "archive/assets.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

const PlatformContainer* ContainerForFolder(const ArchiveSet& set, std::string_view folder) {
  for (const auto* family : {&set.voices, &set.effects, &set.pictures}) {
    for (const PlatformContainer& c : *family) {
      std::string_view prefix = c.folderPrefix;
      if (!prefix.empty() &&
          EqualsIgnoreCaseShiftJis(prefix.substr(0, prefix.size() - 1), folder)) {
        return &c;
      }
    }
  }
  return nullptr;
}

}  // namespace

bool ReadPlatformFile(Engine& e, std::string_view path, std::vector<uint8_t>& out) {
  auto plain = ResolveGamePath(e.gameDir, path);
  std::error_code ec;
  if (plain && fs::is_regular_file(*plain, ec)) return ReadWholeFile(*plain, out);
  const size_t cut = FindFirstShiftJisOf(path, "\\/");
  if (cut == std::string_view::npos) return false;
  const PlatformContainer* c = ContainerForFolder(e.archives, path.substr(0, cut));
  if (!c) return false;
  const int entry = FindInIndex(c->index, path.substr(cut + 1));
  if (entry < 0) return false;
  auto bytes = ReadIndexEntry(e, c->index, entry);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

}  // namespace vesk
