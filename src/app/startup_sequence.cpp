// The start-up sequence in its fixed order. Steps of parts not built yet (their pending entry is
// empty) are passed over in their place; the log lines around them are still written so the log
// always shows how far start-up got.
#include "app/startup_sequence.h"

#include <unistd.h>

#include <fstream>

#include "app/main_loop.h"
#include "app/startup_steps.h"
#include "archive/archive_format.h"
#include "archive/assets.h"
#include "core/developer_log.h"
#include "core/engine.h"
#include "core/frame_pacing.h"
#include "core/menu_enabling.h"
#include "core/random.h"
#include "graphics/layers.h"
#include "platform/files.h"
#include "platform/optical_disc.h"
#include "play/reset_game_variables.h"
#include "saves/saves.h"
#include "screenmode/screen_mode.h"
#include "script/interpreter.h"
#include "sound/sound.h"
#include "startup/gallery_list.h"
#include "startup/set_definitions.h"
#include "startup/startup_log.h"
#include "system/system_definition.h"
#include "system/system_messages.h"
#include "text/font_setup.h"
#include "text/message_text.h"
#include "text/small_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

namespace text = startup_text;
namespace fs = std::filesystem;

constexpr int kKeyLeftShift = 42;
constexpr int kSlotMovieType = 52;
constexpr int kSlotTextSpeed = 58;
constexpr int kSlotAutoSpeed = 69;

int32_t& Slot(Engine& e, int n) {
  return e.vars.settings[static_cast<size_t>(n)];
}

void Fatal(Engine& e, const char* message) {
  ShowBlockingMessage(e, message);
  e.sys.quitRequested = 1;
}

// The player sees the blocking message; the terminal gets the file that is to blame.
void FailStart(Engine& e, const char* message, std::string failure) {
  e.startup.failure = std::move(failure);
  Fatal(e, message);
}

std::string ScriptContainerPath(const Engine& e) {
  const ArchiveIndex& index = e.archives.scripts[0];
  return (index.present ? index.path : e.gameDir / "vq_scr.vsk").string();
}

// Steps 2-3: the log switches, then the platform.
bool StartPlatform(Engine& e) {
  const EngineRegistryValues& engineValues = e.settings.engineValues;
  e.startup.log.enabled = e.settings.initLog != 0 || engineValues.logInit != 0;
  StartDeveloperLogs(e, engineValues.logErr != 0, engineValues.logSeq != 0);
  LogStartupStep(e, text::kInitStart);
  SetLibraryLogEnabled(e.platform, e.startup.log.enabled);
  if (!PlatformInit(e.platform)) {
    Report(e, "the platform could not be started (no window)");
    e.startup.failure = "the platform could not be started (no window)";
    return false;
  }
  LogStartupStep(e, text::kPlatformReady);
  return true;
}

// Steps 5-6: the working and save folders, and the CD folder kept only when it is a disc.
void PrepareFolders(Engine& e) {
  e.startup.workingFolder = e.gameDir;
  e.startup.saveFolder = e.gameDir / "save";
  std::error_code ec;
  fs::create_directories(e.startup.saveFolder, ec);
  // A game folder from elsewhere could ship "save" as a link into the player's own files, which
  // every save would then overwrite; such a folder is refused and nothing is saved this run.
  if (!LeadsInside(e.startup.saveFolder, e.gameDir)) {
    Report(e, "the save folder " + e.startup.saveFolder.string() +
                  (ec ? " cannot be created (" + ec.message() + ")"
                      : " is a link leading out of the game folder") +
                  ": saving is off for this run");
    e.startup.saveFolder.clear();
  }
  if (!IsOpticalDiscFolder(e.settings.cdDir)) e.settings.cdDir.clear();
}

// Step 7: the registry's movie type wins over the one kept in the global save data; -1 in the
// speed slots shows afterwards whether the save data held them.
void ReadGlobalData(Engine& e) {
  LogStartupStep(e, text::kGlobalData);
  Slot(e, kSlotTextSpeed) = -1;
  Slot(e, kSlotAutoSpeed) = -1;
  const int32_t movieType = Slot(e, kSlotMovieType);
  ReadSave(e, 0);
  Slot(e, kSlotMovieType) = movieType;
}

// Step 8: holding left Shift at start is the way out of a full-screen mode that does not work
// on the player's machine. The key is read twice, around a message pump, so a press that the
// platform reports late still counts.
bool ShiftSafetyExit(Engine& e) {
  bool held = IsKeyDown(e.platform, kKeyLeftShift);
  if (!held) {
    PumpMessages(e.platform);
    held = IsKeyDown(e.platform, kKeyLeftShift);
  }
  if (!held) return false;
  e.game.screenMode = 0;
  e.settings.screenMode = 0;
  WriteRegistryInt(e.registry, GameRegistryKey(e.settings), "CFG_SCR", 0);
  Fatal(e, text::kFullScreenReset);
  return true;
}

// Steps 9-10.
void ApplyScreenModeAndFolders(Engine& e) {
  LogStartupStep(e, text::kScreenMode);
  if (e.settings.screenMode != 0) {
    e.game.screenMode = kScreenWindow;
    SetScreenMode(e, e.settings.screenMode);
  }
  OpenMediaFolder(e);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    e.startup.exeFolder = exe.parent_path();
    e.startup.exeName = exe.filename().string();
  }
}

// Step 11.
void StartSound(Engine& e) {
  LogStartupStep(e, text::kSoundStart);
  if (!InitSound(e)) LogStartupStep(e, text::kSoundFailed);
}

// Remembers which append containers passed their header test (scene cells S41-S49).
void NoteAcceptedAppends(Engine& e) {
  for (size_t k = 0; k < e.archives.appends.size(); ++k) {
    const ArchiveIndex& index = e.archives.appends[k];
    std::array<uint8_t, kArchiveHeaderSize> head{};
    std::ifstream in(index.path, std::ios::binary);
    e.startup.appendAccepted[k] = index.present &&
                                  in.read(reinterpret_cast<char*>(head.data()), head.size()) &&
                                  ArchiveHeaderAccepted(ArchiveFamily::kAppend, head);
  }
}

// Step 12.
bool OpenContainers(Engine& e) {
  LogStartupStep(e, text::kArchivesStart);
  if (!OpenArchives(e)) {
    FailStart(e, text::kFilesMissing, ScriptContainerPath(e) + ": missing");
    return false;
  }
  NoteAcceptedAppends(e);
  LogStartupStep(e, text::kArchivesDone);
  return true;
}

// Step 14: the dialog texts, the system definition (with the first-run sound levels, some of
// whose defaults it gives) and the window menu; speed slots the
// global data did not hold take their defaults (as replaced by the system definition), and
// speed buttons the definition places take effect on the message speed at once.
void ReadSystemDefinitions(Engine& e) {
  ReadSystemMessages(e);
  ReadSystemDefinition(e);
  FillFirstRunLevels(e);
  const SystemDefinition& d = e.systemDefinition;
  if (d.textSpeed.defined || d.autoSpeed.defined) ApplyMessageSpeed(e);
  BuildWindowMenu(e, true);
  if (Slot(e, kSlotTextSpeed) == -1) Slot(e, kSlotTextSpeed) = e.settings.optionDefaults.textSpeed;
  if (Slot(e, kSlotAutoSpeed) == -1) Slot(e, kSlotAutoSpeed) = e.settings.optionDefaults.autoSpeed;
}

// Step 13: the four script slots exist with the engine (InterpreterState); only the log line
// marks the step.
void CreateScriptSlots(Engine& e) {
  LogStartupStep(e, text::kBuffers);
}

// Step 15.
bool LoadStartScript(Engine& e) {
  LogStartupStep(e, text::kStartScript);
  if (LoadScriptIntoSlot(e, "_start", 0)) return true;
  // An index that could not be read leaves no entries: the container is to blame, not a
  // missing script.
  const bool unreadable = e.archives.scripts[0].count == 0;
  FailStart(e, text::kFilesMissing,
            ScriptContainerPath(e) + (unreadable ? ": cannot be read as a script container"
                                                 : ": holds no start script _START"));
  return false;
}

// Steps 16-22: fonts, window parts, gallery, the scene, script mode and the new-game reset.
// The glyph bitmap and work buffers are made with the atlas, and handles of cached pictures,
// movies and glyphs start out empty (-1) in each subsystem's state. RestoreScene runs here with
// the game mode still 0 and every cache just emptied: it rebuilds no layer and reloads no object,
// so what it leaves is an empty scene with empty body and part caches.
void PreparePresentation(Engine& e) {
  LogStartupStep(e, text::kFont1);
  LogStartupStep(e, text::kWindowParts);
  LoadWindowParts(e);
  ChooseFont(e);
  LogStartupStep(e, text::kFont2);
  LoadOrBuildFontSet(e);
  MakeSharedGlyphImages(e);
  LogStartupStep(e, text::kGallery);
  PrepareGallery(e);
  DropPictureCaches(e);
  RestoreScene(e);
  e.game.gameMode = kModeScript;
  ResetGameVariables(e);
  LogStartupStep(e, text::kFont3);
  BuildSmallGlyphCache(e);
  // The title hook that follows does nothing in this engine.
  LogStartupStep(e, text::kTitleInit);
}

// Steps 23-26.
void ReadSetDefinitions(Engine& e) {
  e.startup.sets = SetDefinitions{};
  LogStartupStep(e, text::kSpriteSets);
  LoadSetDefinitions(e, kSpriteSets);
  LogStartupStep(e, text::kBackgroundSets);
  LoadSetDefinitions(e, kBackgroundSets);
  SetLibraryLogEnabled(e.platform, false);
  LogStartupStep(e, text::kInitDone);
}

}  // namespace

bool RunStartupSequence(Engine& e) {
  SeedRandomAtStartup(e);
  if (!StartPlatform(e)) return false;
  ChoosePacingMode(e);
  PrepareFolders(e);
  ReadGlobalData(e);
  if (ShiftSafetyExit(e)) return false;
  ApplyScreenModeAndFolders(e);
  StartSound(e);
  if (!OpenContainers(e)) return false;
  CreateScriptSlots(e);
  ReadSystemDefinitions(e);
  if (!LoadStartScript(e)) return false;
  PreparePresentation(e);
  ReadSetDefinitions(e);
  return true;
}

}  // namespace vesk
