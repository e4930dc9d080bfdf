// Engine: the one object that owns all engine state. Every operation takes Engine& first, so a
// test builds a whole engine on the headless platform in a few lines and two can share a process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archive/archives.h"
#include "archive/assets.h"
#include "backlog/backlog_state.h"
#include "battle/battle_state.h"
#include "choice/choice_state.h"
#include "core/developer_log.h"
#include "core/pending.h"
#include "core/random.h"
#include "core/report.h"
#include "core/screens.h"
#include "core/state.h"
#include "core/unimplemented_log.h"
#include "dialog/dialog_state.h"
#include "extras/extras_state.h"
#include "flowchart/flow_chart_state.h"
#include "graphics/graphics_state.h"
#include "graphics/sprite_state.h"
#include "graphics/transitions.h"
#include "menus/menu_state.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "saves/save_state.h"
#include "savescreen/save_screen_state.h"
#include "screenmode/screenshot_state.h"
#include "script/interpreter_state.h"
#include "script/variables.h"
#include "settings/settings_state.h"
#include "sound/sound_state.h"
#include "sound/wady_stream.h"
#include "staffroll/roll_state.h"
#include "startup/engine_settings.h"
#include "startup/startup_state.h"
#include "symbols/symbol_state.h"
#include "system/system_definition.h"
#include "system/system_messages.h"
#include "text/backlog_lists.h"
#include "text/font_state.h"
#include "text/message_state.h"
#include "window/window_state.h"

namespace vesk {

struct LiveReload;
struct DeveloperOverlay;

// How `vesk play` was asked to run: the outputs a test or a smoke run reads.
struct RunOptions {
  bool headless = false;
  int64_t maxFrames = 0;  // 0 = until the window closes
  std::string dumpVars;   // "V1-V13,S800,..."
  std::filesystem::path dumpState;
  bool seedGiven = false;
  uint32_t seed = 0;
  bool reportUnimplemented = false;  // print the UnimplementedLog at exit
  std::filesystem::path textOut;     // each completed message page as JSON; "-" = stdout
  bool verbose = false;              // -v: progress of start-up work on the terminal
  bool integerScaling = false;       // scale the window's picture by whole numbers only
};

struct Engine {
  std::filesystem::path gameDir;  // the game's working folder
  RunOptions options;
  Platform platform;
  SystemState sys;
  GameState game;
  VariableStore vars;
  RandomGenerator random;  // behind Q variables and every other random choice
  ReportLog reports;
  InstanceLock instanceLock;
  ArchiveSet archives;
  AssetState assets;
  EngineSettings settings;  // "_CONFIG.VSK" and the registry values read at start
  Registry registry;        // the per-user registry INI file
  ScreenTable screens;      // which screen owns input and drawing, by game mode and overlay
  PendingOps pending;       // operations of parts not built yet
  // The one call up into the shell: a whole frame (input, sound, picture) for the loops that
  // animate something while a command waits (blocking sprite moves, shakes). The shell sets it
  // (FillDispatchTables); call it through ShellBlockingFrame.
  int (*runBlockingFrame)(Engine&) = nullptr;
  SoundState sound;   // sound channels, levels and definitions
  MusicStream music;  // the WADY music stream
  StartupState startup;
  SystemMessages systemMessages;      // "_sys_mes"
  SystemDefinition systemDefinition;  // "_system"
  DeveloperLog developerLog;
  InterpreterState interp;  // the four script slots and the control state of the steps
  UnimplementedLog unimplemented;
  SpriteSlotSettings sprites;
  GraphicsState graphics;  // layer images, picture caches
  EffectsState effects;    // transitions, shake, scroll, picture sequences
  ShakeState shake;
  ChoiceState choice;
  SymbolState symbols;  // the five emotion-symbol slots
  // `vesk play --dev`: the sources watched and recompiled while the game runs; null otherwise.
  std::shared_ptr<LiveReload> liveReload;
  // `vesk play --dev`: the F9 overlay and the F11 pause; null otherwise.
  std::shared_ptr<DeveloperOverlay> devOverlay;
  // Message window pictures, fade, face, name plate, quick buttons.
  WindowState window;
  FontState fonts;          // face, glyph atlas, small glyph cache, hiragana images
  MessageState message;     // the page of message text and its reveal
  BacklogPages backlog;     // past message pages
  BacklogView backlogView;  // the two backlog screens
  // F12: the picture asked for and the line saying where it went.
  ScreenshotState screenshot;
  SaveState saves;               // the global data's state, the thumbnail capture, the slot labels
  SaveScreenState saveScreen;    // the save and load screen while it is open
  DialogState dialog;            // the open yes/no question, notice or name entry
  SystemMenu systemMenu;         // the open popup menu
  SettingsState settingsScreen;  // the settings screen while it is open
  RollState roll;                // the staff roll while it runs
  FlowChartState flowChart;      // the flow chart, and where its last replay started
  ViewerState viewer;            // the extras viewer, its pages and the recollection's return
  BattleState battle;            // the battle mini-game while it runs
};

// One whole frame run by the shell from inside a waiting loop; returns framesBehind. An engine
// without a shell (a bare unit-test engine) runs no frame and is never behind.
inline int ShellBlockingFrame(Engine& e) {
  return e.runBlockingFrame ? e.runBlockingFrame(e) : 0;
}

}  // namespace vesk
