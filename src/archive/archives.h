// The game's resource containers: every index read once at start-up into ArchiveSet, entries
// found by name across the families' slots in precedence order and read on demand.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_format.h"

namespace vesk {

struct Engine;

// A voice, effect or PNG-picture container of the platform ("vq_cv.vsk", "vq_pg3.vsk", ...): a
// container of kind '3' holding plain files, or a plain folder of the same base name.
struct PlatformContainer {
  std::string folderPrefix;  // "vq_cv\\": what paths into this container start with
  bool exists = false;       // the container file or the folder is there
  ArchiveIndex index;        // the container file's entries (empty for a folder alone)
};

struct ArchiveSet {
  std::array<ArchiveIndex, 3> scripts;         // "vq_scr.vsk", "vq_scr2.vsk", "vq_scr3.vsk"
  std::array<ArchiveIndex, 10> images;         // "vq_gra.vsk", "vq_gra2.vsk" .. "vq_gra10.vsk"
  std::array<ArchiveIndex, 9> appends;         // slot k is "vq_apnd<k+1>.vsk"
  ArchiveIndex music;                          // "vq_bgm.vsk"
  ArchiveIndex oggMarker;                      // "vq_ogm.vsk"
  ArchiveIndex movies;                         // "vq_anim.vsk", possibly from the CD folder
  std::array<PlatformContainer, 10> voices;    // "vq_cv.vsk", "vq_cv2.vsk" ..
  std::array<PlatformContainer, 10> effects;   // "vq_se.vsk", ..
  std::array<PlatformContainer, 10> pictures;  // "vq_pg.vsk", ..
  // 1: music tracks come from "vq_bgm.vsk"; 0: Ogg files through the platform.
  int musicSource = 0;
};

// Reads every container's index from the game folder; the movie container is also looked for in
// the player's CD folder setting (e.settings.cdDir) when the game folder has none. False when
// "vq_scr.vsk" is missing: the game cannot start.
bool OpenArchives(Engine& e);

// Reads the index of "vq_scr.vsk" again after the developer build rewrote it; the old index
// stays when the file is gone.
bool ReopenScriptContainer(Engine& e);

// The indexes of a family in search order, highest slot first: (slot, index) pairs.
std::vector<std::pair<int, const ArchiveIndex*>> SearchOrder(const ArchiveSet& set,
                                                             ArchiveFamily family);

struct EntryRef {
  int slot = 0;
  int entry = 0;
};

// The first entry named `name` (any letter case) in the family's search order. With a type
// (append containers), only entries of that type match.
std::optional<EntryRef> FindEntry(const ArchiveSet& set, ArchiveFamily family,
                                  std::string_view name, int type = -1);

// The index of a family's slot; null for a slot the family does not have.
const ArchiveIndex* IndexOf(const ArchiveSet& set, ArchiveFamily family, int slot);

// Reads an entry's bytes with one seek and one read. Empty result, with a report, when the file
// cannot be read or has become shorter than the entry.
std::optional<std::vector<uint8_t>> ReadEntry(Engine& e, ArchiveFamily family, int slot, int entry);
std::optional<std::vector<uint8_t>> ReadIndexEntry(Engine& e, const ArchiveIndex& index, int entry);

// A compiled script's bytes and the read-flag bit of its line 0 (negative: lines not tracked).
struct ScriptEntry {
  std::vector<uint8_t> bytes;
  int32_t readFlagBase = -1;
};

// Finds a compiled script: append containers 9 down to 1 (entries of type script only), then
// the script containers third, second, first. Empty when none holds it.
std::optional<ScriptEntry> LoadScriptEntry(Engine& e, std::string_view name);

// Where music track `track` ("M%02d") lies in "vq_bgm.vsk", for the music player.
struct MusicEntry {
  std::filesystem::path container;
  uint32_t offset = 0;
  uint32_t size = 0;
};
std::optional<MusicEntry> FindMusicEntry(const ArchiveSet& set, int track);

// "M07" for 7, "M123" for 123.
std::string MusicEntryName(int track);

}  // namespace vesk
