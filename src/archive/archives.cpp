/*
 * Finds entries by name across a family's container slots, highest slot first, and reads their
 * bytes on demand. SearchOrder supplies the (slot, index) pairs that IndexOf and FindEntry walk,
 * so a slot number from FindEntry always leads IndexOf back to the same index. ReadIndexEntry
 * opens the container file anew on each call. LoadScriptEntry prefers script-typed entries of
 * append containers over the script containers.
 */
#include "archive/archives.h"

#include <cstdio>
#include <fstream>

#include "core/engine.h"

namespace vesk {

namespace {

template <size_t N>
void AddDescending(std::vector<std::pair<int, const ArchiveIndex*>>& out,
                   const std::array<ArchiveIndex, N>& slots) {
  // Walks from slot N-1 down to 0: for images, slot 9 ("vq_gra10.vsk") comes before slot 0
  // ("vq_gra.vsk").
  for (int slot = int(N) - 1; slot >= 0; --slot) out.emplace_back(slot, &slots[size_t(slot)]);
}

}  // namespace

std::vector<std::pair<int, const ArchiveIndex*>> SearchOrder(const ArchiveSet& set,
                                                             ArchiveFamily family) {
  std::vector<std::pair<int, const ArchiveIndex*>> order;
  switch (family) {
    case ArchiveFamily::kScript:
      AddDescending(order, set.scripts);
      break;
    case ArchiveFamily::kImage:
      AddDescending(order, set.images);
      break;
    case ArchiveFamily::kAppend:
      AddDescending(order, set.appends);
      break;
    case ArchiveFamily::kMusic:
      order.emplace_back(0, &set.music);
      break;
    case ArchiveFamily::kOggMarker:
      order.emplace_back(0, &set.oggMarker);
      break;
    case ArchiveFamily::kMovie:
      order.emplace_back(0, &set.movies);
      break;
    case ArchiveFamily::kPlatform:
      // Gives an empty order, so FindEntry returns nothing and IndexOf returns null for this
      // family.
      break;  // reached through folder-style paths instead
  }
  return order;
}

const ArchiveIndex* IndexOf(const ArchiveSet& set, ArchiveFamily family, int slot) {
  // Rebuilds the whole order on each call; a slot number the family lacks matches no pair.
  for (auto [s, index] : SearchOrder(set, family)) {
    if (s == slot) return index;
  }
  return nullptr;
}

std::optional<EntryRef> FindEntry(const ArchiveSet& set, ArchiveFamily family,
                                  std::string_view name, int type) {
  for (auto [slot, index] : SearchOrder(set, family)) {
    int i = FindInIndex(*index, name, type);
    if (i >= 0) return EntryRef{slot, i};
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadIndexEntry(Engine& e, const ArchiveIndex& index,
                                                   int entry) {
  // The entry number is checked against count before any of the parallel vectors is indexed.
  if (entry < 0 || entry >= index.count) return std::nullopt;
  const uint32_t size = index.sizes[size_t(entry)];
  std::ifstream in(index.path, std::ios::binary);
  std::vector<uint8_t> bytes(size);
  // A failed seek leaves the stream failed, and the check below reports it together with a short
  // read.
  in.seekg(std::streamoff(index.offsets[size_t(entry)]));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
    Report(e, index.path.string() + ": entry " + index.names[size_t(entry)] +
                  " cannot be read (file shortened or unreadable)");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::vector<uint8_t>> ReadEntry(Engine& e, ArchiveFamily family, int slot,
                                              int entry) {
  const ArchiveIndex* index = IndexOf(e.archives, family, slot);
  if (!index) return std::nullopt;
  return ReadIndexEntry(e, *index, entry);
}

std::optional<ScriptEntry> LoadScriptEntry(Engine& e, std::string_view name) {
  // Type kEntryScript keeps image and sound entries of the same name from matching.
  auto ref = FindEntry(e.archives, ArchiveFamily::kAppend, name, kEntryScript);
  ArchiveFamily family = ArchiveFamily::kAppend;
  if (!ref) {
    ref = FindEntry(e.archives, ArchiveFamily::kScript, name);
    family = ArchiveFamily::kScript;
  }
  if (!ref) return std::nullopt;
  // The slot comes from FindEntry over this same set and family, so IndexOf finds it here.
  const ArchiveIndex& index = *IndexOf(e.archives, family, ref->slot);
  auto bytes = ReadIndexEntry(e, index, ref->entry);
  if (!bytes) return std::nullopt;
  return ScriptEntry{std::move(*bytes), index.readFlagBases[size_t(ref->entry)]};
}

std::string MusicEntryName(int track) {
  char name[16];
  // "%02d" pads only to two digits: 7 gives "M07" and 123 gives "M123"; 16 bytes hold "M" plus any
  // int.
  std::snprintf(name, sizeof name, "M%02d", track);
  return name;
}

std::optional<MusicEntry> FindMusicEntry(const ArchiveSet& set, int track) {
  // Looks only in the music container, whatever musicSource says.
  int i = FindInIndex(set.music, MusicEntryName(track));
  if (i < 0) return std::nullopt;
  return MusicEntry{set.music.path, set.music.offsets[size_t(i)], set.music.sizes[size_t(i)]};
}

}  // namespace vesk
