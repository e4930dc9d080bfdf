// The global data file "save00.sav": read once at start, merged into at every save and written
// back at shutdown.
#include <system_error>
#include <vector>

#include "core/engine.h"
#include "core/report.h"
#include "platform/files.h"
#include "saves/global_data.h"
#include "saves/save_files.h"
#include "saves/save_format.h"
#include "saves/saves.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

fs::path GlobalPath(const Engine& e) {
  return SlotPath(e, 0);
}

// A stray temporary file is what a crash during a save leaves; the target beside it is whole.
void RemoveStrayTemporaryFiles(const Engine& e) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(e.startup.saveFolder, ec)) {
    const std::string name = entry.path().filename().string();
    const size_t at = name.rfind(".sav.tmp");
    if (name.rfind("save", 0) == 0 && at != std::string::npos && name.size() == at + 14) {
      fs::remove(entry.path(), ec);
    }
  }
}

void StartFresh(Engine& e) {
  VariableStore& v = e.vars;
  v.readFlags.fill(0);
  v.seenFlags.fill(0);
  e.saves.extraBits.fill(0);
  v.e.fill(0);
  v.settings.fill(0);
  CopyOptionDefaults(e);
  e.saves.globalDataReady = true;
}

// The damaged file is kept as "save00.sav.bad" before anything replaces it. When even that copy
// cannot be made, the global data is not written back in this run, so the file stays as found.
void KeepDamagedFile(Engine& e, const std::vector<uint8_t>& bytes) {
  fs::path bad = GlobalPath(e);
  bad += ".bad";
  Report(e,
         "save00.sav is damaged (checksum); read marks and settings start from zero, the "
         "damaged file is kept as save00.sav.bad");
  e.saves.globalDataReady = WriteSaveFile(e, bad, bytes);
  ClearGlobalDataAfterDamage(e.vars, e.saves.extraBits);
}

// The file as the base of a merged write; a file that is missing or no longer passes its
// checksum gives zeros, so no damaged bits are merged in.
std::vector<uint8_t> ReadMergeBase(const Engine& e) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(GlobalPath(e), bytes) || !GlobalChecksumHolds(bytes)) bytes.clear();
  return bytes;
}

bool WriteGlobalData(Engine& e, bool merge) {
  if (!e.saves.globalDataReady) return false;
  std::vector<uint8_t> file = ReadMergeBase(e);
  StoreGlobalData(e.vars, e.saves.extraBits, merge, file);
  return WriteSaveFile(e, GlobalPath(e), file);
}

}  // namespace

bool ReadGlobalSaveData(Engine& e) {
  RemoveStrayTemporaryFiles(e);
  const fs::path path = GlobalPath(e);
  if (!SaveFileExists(path)) {
    StartFresh(e);
    return true;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    Report(e, "save00.sav cannot be read; it is left as it is and not written in this run");
    return false;
  }
  if (!GlobalChecksumHolds(bytes)) {
    KeepDamagedFile(e, bytes);
    return false;
  }
  MergeGlobalData(bytes, e.vars, e.saves.extraBits);
  e.saves.globalDataReady = true;
  return true;
}

bool WriteGlobalSaveData(Engine& e) {
  return WriteGlobalData(e, true);
}

bool WriteGlobalDataReplacing(Engine& e) {
  return WriteGlobalData(e, false);
}

void WriteGlobalDataAtExit(Engine& e) {
  WriteGlobalSaveData(e);
}

}  // namespace vesk
