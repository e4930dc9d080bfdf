// ReadSave of a slot: every check (the file's length, its header texts, the saved script) comes
// before anything of the running game is cleared, so a damaged or foreign file only shows a
// notice and the game goes on where it was.
#include <string>
#include <vector>

#include "archive/archives.h"
#include "core/engine.h"
#include "core/report.h"
#include "dialog/dialog.h"
#include "graphics/layers.h"
#include "platform/files.h"
#include "play/play_state.h"
#include "saves/global_data.h"
#include "saves/save_files.h"
#include "saves/save_restore.h"
#include "saves/saves.h"
#include "script/interpreter.h"

namespace vesk {
namespace {

// "このセーブデータは読み込めません。"
constexpr char kUnreadableSave[] =
    "\x82\xB1\x82\xCC\x83\x5A\x81\x5B\x83\x75\x83\x66\x81\x5B\x83\x5E\x82\xCD\x93\xC7\x82\xDD\x8D"
    "\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81\x42";

bool Refuse(Engine& e, int slot, const std::string& why) {
  Report(e, "save " + std::to_string(slot) + " is not loaded: " + why);
  OpenDialog(e, kUnreadableSave, kCantSaveNotice);
  return false;
}

bool CheckSlotFile(Engine& e, int slot, const std::vector<uint8_t>& bytes, LoadedSlot& out) {
  const size_t expected =
      SlotFileSize(e.settings.saveScreen.thumbnailWidth, e.settings.saveScreen.thumbnailHeight);
  if (bytes.size() != expected) {
    return Refuse(e, slot,
                  std::to_string(bytes.size()) + " bytes where this game's saves have " +
                      std::to_string(expected) + " (another thumbnail size, or a damaged file)");
  }
  std::string error;
  if (!ParseHeaderBlock(bytes, out.header, error)) return Refuse(e, slot, error);
  auto entry = LoadScriptEntry(e, out.header.script);
  if (!entry || !ReadCompiledScript(entry->bytes, out.script, error)) {
    return Refuse(e, slot, "its script " + out.header.script + " is not in the game");
  }
  out.readFlagBase = entry->readFlagBase;
  return true;
}

// The running scene goes: objects, characters, cached pictures, open screens.
void ClearRunningGame(Engine& e) {
  DeleteObject(e, -1);
  RemoveCharacter(e, -1);
  RefreshPresentation(e, false);
  RestoreScene(e);
  ResetPlayState(e);
}

}  // namespace

bool ReadSave(Engine& e, int slot) {
  if (slot == 0) return ReadGlobalSaveData(e);
  if (slot < 1 || slot > kSlotCount) return false;
  const std::filesystem::path path = SlotPath(e, slot);
  if (!SaveFileExists(path)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return Refuse(e, slot, "the file cannot be read");
  LoadedSlot loaded;
  if (!CheckSlotFile(e, slot, bytes, loaded)) return false;
  ClearRunningGame(e);
  const size_t banks = bytes.size() - kSlotBanksSize;
  LoadSlotBanks(std::span<const uint8_t>(bytes).subspan(banks), e.vars);
  RestoreSavedGame(e, loaded);
  e.saves.loadedAtRecord = static_cast<int64_t>(e.unimplemented.execution);
  return true;
}

}  // namespace vesk
