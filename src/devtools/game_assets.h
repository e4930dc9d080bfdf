// The parts of a game folder `vesk build` makes besides the script container: the settings file
// from its text form and the platform containers packed from plain folders of files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vesk {

// A source folder packed into a platform container of the game folder.
struct AssetFolder {
  const char* folder;     // in the game's source tree
  const char* container;  // in the game folder
  bool sounds;            // WAV files are encoded as Ogg Vorbis ("NAME.ogg") when packed
};

// pictures/ -> vq_pg.vsk (PNG pictures), voices/ -> vq_cv.vsk, effects/ -> vq_se.vsk.
extern const AssetFolder kAssetFolders[3];

enum class AssetResult { kWritten, kUpToDate, kFailed };

// Builds `out` (_CONFIG.VSK) from the settings text `ini` unless `out` is newer. On failure
// `errors` holds "FILE:LINE: message" lines and nothing is written.
AssetResult BuildSettingsFromText(const std::filesystem::path& ini,
                                  const std::filesystem::path& out,
                                  std::vector<std::string>& errors);

// Packs every file of `folder` (not its subfolders) into the platform container `container`,
// each entry named by its upper-cased file name, in name order; with `sounds`, a WAV file goes
// in encoded as Ogg Vorbis under "NAME.OGG". Skipped when the container is newer than the
// folder and every file in it. `count` receives the number of files. A symbolic link leading
// out of the game's sources (the folder's parent) is not packed but named in `skipped`.
AssetResult PackAssetFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& container, bool sounds, size_t& count,
                            std::vector<std::filesystem::path>& skipped, std::string& error);

}  // namespace vesk
