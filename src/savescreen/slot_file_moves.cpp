// Copying, moving, swapping and deleting slot files for the save screen. Every step is one
// whole-file write or one rename in the save folder, so no slot is ever half written. A swap
// takes three renames through a temporary name that records both slots ("swap005to009.sav":
// the file of slot 5 on its way to slot 9); the next opening of the screen finishes or undoes
// a swap that was interrupted, so a crash costs no save.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/engine.h"
#include "core/report.h"
#include "platform/files.h"
#include "saves/save_files.h"
#include "saves/save_format.h"
#include "saves/saves.h"
#include "savescreen/save_screen_internal.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

fs::path SwapPath(const Engine& e, int from, int to) {
  char name[32];
  std::snprintf(name, sizeof name, "swap%03dto%03d.sav", from, to);
  return e.startup.saveFolder / name;
}

// The two slots of a swap's temporary name; false for any other name.
bool ParseSwapName(const std::string& name, int& from, int& to) {
  char tail = 0;
  if (name.size() != 16 || std::sscanf(name.c_str(), "swap%3dto%3d.sa%c", &from, &to, &tail) != 3) {
    return false;
  }
  return tail == 'v' && from >= 1 && from <= kSlotCount && to >= 1 && to <= kSlotCount &&
         from != to;
}

bool Exists(const Engine& e, int slot) {
  return SaveFileExists(SlotPath(e, slot));
}

// Both slots are used: from -> temporary, to -> from, temporary -> to.
bool SwapSlotFiles(Engine& e, int from, int to) {
  const fs::path swap = SwapPath(e, from, to);
  if (SaveFileExists(swap)) {
    Report(e, "save: " + swap.string() + " is in the way of the swap; slots left as they are");
    return false;
  }
  if (!RenameSaveFile(e, SlotPath(e, from), swap)) return false;
  if (!RenameSaveFile(e, SlotPath(e, to), SlotPath(e, from))) {
    RenameSaveFile(e, swap, SlotPath(e, from));
    return false;
  }
  return RenameSaveFile(e, swap, SlotPath(e, to));
}

// The temporary file of slot `from` on its way to `to`: with `to` gone the second rename was
// done and the third finishes the swap; with `from` gone only the first was, and putting the
// file back undoes it. Either way one rename leaves both slots whole.
void RecoverSwap(Engine& e, const fs::path& swap, int from, int to) {
  if (!Exists(e, to)) {
    RenameSaveFile(e, swap, SlotPath(e, to));
    Report(e, "save: an interrupted swap of slots " + std::to_string(from) + " and " +
                  std::to_string(to) + " was finished");
  } else if (!Exists(e, from)) {
    RenameSaveFile(e, swap, SlotPath(e, from));
    Report(e, "save: an interrupted swap of slots " + std::to_string(from) + " and " +
                  std::to_string(to) + " was undone");
  } else {
    Report(e, "save: " + swap.string() + " is left alone: both of its slots hold a save");
  }
}

}  // namespace

bool CopySlotFile(Engine& e, int from, int to) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(SlotPath(e, from), bytes)) {
    Report(e, "save: slot " + std::to_string(from) + " cannot be read; not copied");
    return false;
  }
  // Written beside the target and renamed over it: the old target stays until the copy is whole.
  return WriteSaveFile(e, SlotPath(e, to), bytes);
}

bool MoveSlotFile(Engine& e, int from, int to) {
  if (!Exists(e, from)) return false;
  if (Exists(e, to)) return SwapSlotFiles(e, from, to);
  return RenameSaveFile(e, SlotPath(e, from), SlotPath(e, to));
}

bool DeleteSlotFile(Engine& e, int slot) {
  return RemoveSaveFile(e, SlotPath(e, slot));
}

void RecoverInterruptedSwaps(Engine& e) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(e.startup.saveFolder, ec)) {
    found.push_back(entry.path());
  }
  for (const fs::path& path : found) {
    int from = 0, to = 0;
    if (ParseSwapName(path.filename().string(), from, to) && SaveFileExists(path)) {
      RecoverSwap(e, path, from, to);
    }
  }
}

}  // namespace vesk
