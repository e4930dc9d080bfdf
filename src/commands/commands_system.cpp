// Menus, screens, saves, extras and developer commands. SAVECTRL, TITLE, SAVE_THMB, DBG_MODE,
// WATCH and MAINTENANCE are carried out here; the screens belong to their own subsystems.
#include <string>

#include "battle/battle.h"
#include "commands/command_handlers.h"
#include "commands/reset_display.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/report.h"
#include "dialog/dialog.h"
#include "extras/viewer.h"
#include "flowchart/flow_chart.h"
#include "menus/system_menu.h"
#include "play/play_state.h"
#include "saves/saves.h"
#include "savescreen/save_screen.h"
#include "screenmode/screen_mode.h"
#include "settings/settings.h"
#include "sound/sound.h"
#include "staffroll/staff_roll.h"
#include "startup/gallery_list.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

Flow SaveControl(Engine& e, StepContext& ctx) {
  e.vars.scene[kCellMenuPermission] = ctx.U8();
  e.game.menuReady = 1;
  UpdateMenuEnabling(e, 0);
  return Flow::kNext;
}

Flow Title(Engine& e, StepContext& ctx) {
  e.interp.sceneTitle = std::string(ctx.Str());
  RefreshPresentation(e, false);
  ReleaseUnusedCaches(e);
  return Flow::kNext;
}

Flow SaveThumbnail(Engine& e, StepContext& ctx) {
  e.interp.thumbnailName = std::string(ctx.Str());
  return Flow::kNext;
}

Flow Web(Engine& e, StepContext& ctx) {
  const std::string target(ctx.Str());
  if (e.game.screenMode != kScreenWindow) SetScreenMode(e, kScreenWindow);
  std::string error;
  if (!target.empty() && !OpenWebAddress(e.platform, target, error)) Report(e, "WEB: " + error);
  return Flow::kYield;
}

Flow Config(Engine& e, StepContext&) {
  OpenSettings(e);
  return Flow::kYield;
}

Flow SetName(Engine& e, StepContext& ctx) {
  const std::string name(ctx.Str());
  OpenNameEntry(e, name, ctx.U8());
  return Flow::kYield;
}

Flow ExitGame(Engine& e, StepContext&) {
  WriteSave(e, 0);
  OpenDialog(e, kQuitDialog);
  return Flow::kYield;
}

Flow Load(Engine& e, StepContext& ctx) {
  const int n = ctx.U8();
  if (n > 0) {
    // A loaded game goes on in slot 0 at its restored position, not after this record.
    if (ReadSave(e, n)) {
      ctx.slotIndex = 0;
      ctx.slot = &e.interp.slots[0];
      ctx.pos = ctx.slot->pc;
    }
  } else {
    OpenSaveScreen(e, kLoadMode, false);
  }
  return Flow::kYield;
}

Flow Map(Engine& e, StepContext& ctx) {
  CloseSystemMenu(e);
  StartBattle(e, ctx.Str());
  return Flow::kYield;
}

Flow Viewer(Engine& e, StepContext& ctx) {
  const int page = ctx.U8();
  // The return from a recollection comes back after this command.
  ctx.slot->pc = ctx.pos;
  OpenViewer(e, page);
  return Flow::kYield;
}

Flow GalleryEntry(Engine& e, StepContext& ctx) {
  MarkPictureSeen(e, ctx.Str());
  return Flow::kNext;
}

// DICT and SPECIAL are hooks of one title with nothing behind them here: their arguments are
// read and nothing else happens.
Flow Dictionary(Engine&, StepContext& ctx) {
  ctx.W();
  return Flow::kNext;
}

Flow Special(Engine&, StepContext& ctx) {
  ctx.U8();
  return Flow::kYield;
}

Flow Emotion(Engine& e, StepContext& ctx) {
  const std::string name(ctx.Str());
  StartSymbol(e, name, ctx.U8(), false);
  return Flow::kNext;
}

// The chart remembers the position after this command (the way back from it), and CONTINUE
// moves the scenario to the position it remembered.
Flow FlowChart(Engine& e, StepContext& ctx) {
  const std::string argument(ctx.Str());
  ctx.slot->pc = ctx.pos;
  OpenFlowChart(e, argument);
  return Flow::kReturn1;
}

Flow RollMode(Engine& e, StepContext& ctx) {
  const int mode = ctx.U8();
  const int x = ctx.W();
  const int speed = ctx.W();
  const int lineHeight = ctx.U8();
  FadeOutVoice(e);
  if (mode == 0) {
    EndRoll(e);
  } else {
    StartRoll(e, x, speed, lineHeight);
  }
  // From here the roll steps the script (its text lines become roll lines).
  return Flow::kYield;
}

// The developer commands only record their arguments; nothing in the engine shows them.
Flow DebugMode(Engine& e, StepContext& ctx) {
  e.interp.developerMode = ctx.U8();
  return Flow::kNext;
}

Flow Watch(Engine& e, StepContext& ctx) {
  const int first = ctx.U8();
  if (first == 255 || first == 254) {
    e.interp.watchShown = first == 255 ? 1 : 0;
    return Flow::kNext;
  }
  const int variable = ctx.U16();
  if (first < static_cast<int>(e.interp.watchSlots.size())) e.interp.watchSlots[first] = variable;
  return Flow::kNext;
}

Flow Maintenance(Engine&, StepContext& ctx) {
  ctx.pos = ctx.recordEnd;
  return Flow::kNext;
}

constexpr CommandBinding kSystemCommands[] = {
    {44, "TITLE", Title},        {45, "SAVECTRL", SaveControl},    {47, "MAP", Map},
    {48, "DBG_MODE", DebugMode}, {50, "EXITGAME", ExitGame},       {51, "LOAD", Load},
    {53, "SETNAME", SetName},    {54, "CONFIG", Config},           {55, "VIEWER", Viewer},
    {57, "WATCH", Watch},        {66, "MAINTENANCE", Maintenance}, {70, "WEB", Web},
    {74, "SPECIAL", Special},    {76, "ROLLMODE", RollMode},       {77, "GRA_ENTRY", GalleryEntry},
    {95, "DICT", Dictionary},    {96, "SAVE_THMB", SaveThumbnail}, {109, "MANPU", Emotion},
    {110, "SELTREE", FlowChart},
};

}  // namespace

std::span<const CommandBinding> SystemCommands() {
  return kSystemCommands;
}

}  // namespace vesk
