// Slot numbers and pages, the count of existing saves, and the rotating quick and automatic
// saves: ten slots of one page, the newest always first.
#include <algorithm>
#include <filesystem>

#include "core/engine.h"
#include "core/report.h"
#include "saves/save_files.h"
#include "saves/saves.h"
#include "script/interpreter_cells.h"

namespace vesk {
namespace {

constexpr int kRotatingSlots = 10;

// First slot of a page counted from 1; 0 when the page is not set.
int FirstSlotOfPage(const Engine& e, int page) {
  return page <= 0 ? 0 : (page - 1) * SlotsPerPage(e) + 1;
}

// Shifts the page's saves one place down, the newest first; the oldest of ten full slots is
// replaced by the one before it. Every step is one rename, so an interrupted rotation leaves
// whole files only (at worst the oldest save gone).
bool Rotate(Engine& e, int first) {
  int free = first + kRotatingSlots - 1;
  for (int slot = first; slot < first + kRotatingSlots - 1; ++slot) {
    if (!SaveFileExists(SlotPath(e, slot))) {
      free = slot;
      break;
    }
  }
  if (free > kSlotCount) return false;
  for (int slot = free; slot > first; --slot) {
    if (!SaveFileExists(SlotPath(e, slot - 1))) continue;
    if (!RenameSaveFile(e, SlotPath(e, slot - 1), SlotPath(e, slot))) return false;
    e.saves.slotLabels[size_t(slot)] = e.saves.slotLabels[size_t(slot - 1)];
    e.saves.slotUsed[size_t(slot)] = true;
  }
  e.saves.slotUsed[size_t(first)] = false;
  return true;
}

bool SaveRotating(Engine& e, int page) {
  const int first = FirstSlotOfPage(e, page);
  if (e.vars.scene[kCellPlayKind] != 1 || e.game.emotionBlocking != 0) return false;
  if (first < 1 || first > kSlotCount || !Rotate(e, first)) return false;
  CaptureSaveScreen(e);
  return WriteSave(e, first);
}

}  // namespace

int SlotsPerPage(const Engine& e) {
  const SaveScreenLayout& l = e.settings.saveScreen;
  return std::max(1, l.slotsPerRow * l.rowsPerPage);
}

int SavePages(const Engine& e) {
  return std::max(1, e.settings.saveScreen.pages);
}

std::filesystem::path SlotPath(const Engine& e, int slot) {
  if (e.startup.saveFolder.empty()) return {};  // saving is off: never a path in the current folder
  return e.startup.saveFolder / SlotFileName(slot);
}

void CountSaves(Engine& e) {
  bool any = false;
  for (int slot = 1; slot <= kSlotCount && !any; ++slot) any = SaveFileExists(SlotPath(e, slot));
  e.vars.scene[kCellNoSavesExist] = any ? 0 : 1;
}

bool QuickSave(Engine& e) {
  const int page = e.settings.saveScreen.quickSavePage;
  if (e.vars.scene[kCellMenuPermission] != 0 || e.game.savingDisabled != 0 || page == 0) {
    return false;
  }
  return SaveRotating(e, page);
}

void QuickLoad(Engine& e) {
  const int first = FirstSlotOfPage(e, e.settings.saveScreen.quickSavePage);
  if (first >= 1 && first <= kSlotCount) ReadSave(e, first);
}

void AutoSave(Engine& e) {
  const auto& s = e.vars.scene;
  const int page = e.settings.saveScreen.autoSavePage;
  if (s[kCellPlayKind] == 0 || s[kCellMenuPermission] > 0 || page == 0) return;
  // The step that runs right after a load shows the choice the save was made at.
  if (static_cast<int64_t>(e.unimplemented.execution) <= e.saves.loadedAtRecord + 1) return;
  SaveRotating(e, page);
}

}  // namespace vesk
