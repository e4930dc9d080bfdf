/*
 * Carries out the file steps of saving and reports each failure through Report. Every finished
 * write, rename or removal bumps a counter in e.saves, which a crash test compares with its limit
 * to end the process right after that step.
 */
#include "saves/save_files.h"

#include <cstdlib>
#include <system_error>

#include "core/engine.h"
#include "core/report.h"
#include "platform/files.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// The crash test's stop: no destructor, buffer flush or clean-up runs, as in a real crash.
void CountFileStep(Engine& e) {
  SaveState& s = e.saves;
  ++s.fileSteps;
  // With abortAfterFileSteps at 3, the third counted step ends the process; a limit of 0 or below
  // never does.
  if (s.abortAfterFileSteps > 0 && s.fileSteps >= s.abortAfterFileSteps) std::_Exit(86);
}

}  // namespace

bool WriteSaveFile(Engine& e, const fs::path& file, std::span<const uint8_t> bytes) {
  // SlotPath gives an empty path when there is no save folder.
  if (file.empty()) return Report(e, "save: saving is off (no usable save folder)"), false;
  AtomicFile out;
  std::string error;
  if (!out.Open(file, error)) return Report(e, "save: " + error), false;
  out.Write(bytes.data(), bytes.size());
  CountFileStep(e);  // a crash here leaves only a stray temporary file
  if (!out.Commit(error)) return Report(e, "save: " + error), false;
  CountFileStep(e);
  return true;
}

bool RenameSaveFile(Engine& e, const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return Report(e, "save: cannot rename " + from.string() + ": " + ec.message()), false;
  // The folder is synced before the step is counted, so a test stop here follows a finished
  // rename.
  SyncFolder(to.parent_path());
  CountFileStep(e);
  return true;
}

bool RemoveSaveFile(Engine& e, const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  if (ec) return Report(e, "save: cannot remove " + file.string() + ": " + ec.message()), false;
  SyncFolder(file.parent_path());
  CountFileStep(e);
  return true;
}

bool SaveFileExists(const fs::path& file) {
  std::error_code ec;
  // The error_code overload never throws: an unreadable path or a folder counts as absent.
  return fs::is_regular_file(file, ec);
}

}  // namespace vesk
