// Saving and loading: the global data file shared by all saved games and one file per save slot,
// the rotating quick and automatic saves, and the screen capture a thumbnail falls back on.
// Every file is replaced whole (written beside its target and renamed), so a crash at any moment
// leaves the previous file in place.
#pragma once

#include <filesystem>
#include <string_view>

namespace vesk {

struct Engine;

// Slot 0: the global data only (merged into the file). Slot 1-200: the global data, then the
// slot file; only during a story. Refused while an emotion symbol blocks. False when nothing
// was written.
bool WriteSave(Engine& e, int slot);

// The global data from memory, replacing the file's bits (after a command cleared flags, which
// a merge would bring back).
bool WriteGlobalDataReplacing(Engine& e);

// Slot 0: reads the global data (a damaged file is kept as "save00.sav.bad" and the data starts
// from zero). Slot 1-200: restores the saved game; a file that is damaged or of another
// thumbnail size is left alone, a notice is shown and the running game goes on. False when
// nothing was loaded.
bool ReadSave(Engine& e, int slot);

// At shutdown: the global data, when it was read at start.
void WriteGlobalDataAtExit(Engine& e);

// False (nothing saved) while saving is not allowed or no quick-save page is set; the caller
// shows the notice.
bool QuickSave(Engine& e);
void QuickLoad(Engine& e);
// A choice is shown: the rotating automatic save, when the game allows it.
void AutoSave(Engine& e);

// S24 := 1 when no slot file exists, else 0.
void CountSaves(Engine& e);

// Keeps the last composed frame for the thumbnail of the next save.
void CaptureSaveScreen(Engine& e);

// Slots per page and pages of the save screen (the settings' 0 already replaced).
int SlotsPerPage(const Engine& e);
int SavePages(const Engine& e);

std::filesystem::path SlotPath(const Engine& e, int slot);

}  // namespace vesk
