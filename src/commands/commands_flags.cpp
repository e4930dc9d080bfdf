// Expression statements, the bulk flag commands and the commands that reset or end a
// playthrough (GAMEINIT, GAMECLR, TITLEMODE).
#include <algorithm>
#include <string>
#include <vector>

#include "commands/command_handlers.h"
#include "commands/reset_display.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "graphics/layers.h"
#include "play/play_state.h"
#include "play/reset_game_variables.h"
#include "saves/saves.h"
#include "script/flag_commands.h"
#include "script/interpreter_cells.h"
#include "script/interpreter_control.h"
#include "script/variables.h"
#include "sound/sound.h"
#include "startup/gallery_list.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// Flags of the common save data changed: the file follows at once. Cleared bits must replace
// the file's, since the usual merge would set them again.
void WriteCommonData(Engine& e, bool cleared) {
  // A write that clears bits goes through the replacing write. Every other write uses WriteSave
  // with 0, which merges as usual.
  if (cleared) {
    WriteGlobalDataReplacing(e);
  } else {
    WriteSave(e, 0);
  }
}

Flow Statement(Engine& e, StepContext& ctx) {
  ctx.Statement(e);
  return Flow::kNext;
}

Flow FlagSet(Engine& e, StepContext& ctx) {
  const uint8_t bank = ctx.U8();
  const uint16_t from = ctx.U16();
  const uint16_t to = ctx.U16();
  const uint16_t value = ctx.U16();
  FlagSetCommand(e, bank, from, to, value);
  // Only bank E is written to the file. A range with from above to writes nothing, and a value of
  // 0 counts as clearing.
  if (bank == kFlagBankE && from <= to) WriteCommonData(e, value == 0);
  return Flow::kNext;
}

Flow FlagSet2(Engine& e, StepContext& ctx) {
  const uint8_t bank = ctx.U8();
  const int count = ctx.U8();
  const int16_t start = ctx.W();
  std::vector<int16_t> values;
  for (int i = 0; i < count; ++i) values.push_back(ctx.W());
  FlagSet2Command(e, bank, start, values);
  // Any zero among the values may clear a bit, so the whole write replaces. For example, values
  // {1, 0, 3} take the replacing path.
  const bool clears = std::find(values.begin(), values.end(), 0) != values.end();
  // A count of zero changes nothing, so nothing is written.
  if (bank == kFlagBankE && !values.empty()) WriteCommonData(e, clears);
  return Flow::kNext;
}

Flow ReadFlag(Engine& e, StepContext& ctx) {
  const uint8_t mode = ctx.U8();
  const int32_t from = ctx.D();
  const int32_t to = ctx.D();
  ReadFlagCommand(e, mode, from, to);
  // The file is written on every READFLAG, whatever the range, and mode 0 is treated as clearing.
  WriteCommonData(e, mode == 0);
  return Flow::kNext;
}

Flow SeenFlag(Engine& e, StepContext& ctx) {
  const int mode = ctx.U8();
  const std::string first(ctx.Str());
  const std::string last(ctx.Str());
  // Written only when SeenFlagCommand reports a change.
  if (SeenFlagCommand(e, uint8_t(mode), first, last, e.startup.galleryList)) {
    WriteCommonData(e, mode == 0);
  }
  return Flow::kNext;
}

Flow GameInit(Engine& e, StepContext&) {
  ResetGameVariables(e);
  CountSaves(e);
  return Flow::kNext;
}

Flow GameClear(Engine& e, StepContext&) {
  // The cleared flag is set and saved before the play state and display are reset. The yield ends
  // the frame's stepping here.
  SetBit(e.vars.e, kGameClearedFlag, true);
  WriteSave(e, 0);
  ResetPlayState(e);
  ResetDisplay(e);
  return Flow::kYield;
}

void StopLoopsAndOverlay(Engine& e) {
  StopLoopEffect(e, 255);
  FadeOutEffect(e);
  SetOverlay(e, "", 0);
}

// Leaves skipping and the window as a fresh screen expects them, with play kind and menu
// permission given.
void EnterScreen(Engine& e, int playKind, int permission) {
  // Every screen change turns skipping off and hides the message window. The play kind and menu
  // permission vary by mode.
  auto& s = e.vars.scene;
  s[kCellPlayKind] = playKind;
  SetSkipping(e, false, false);
  s[kCellWindowShown] = 0;
  s[kCellMenuPermission] = permission;
}

Flow TitleMode(Engine& e, StepContext& ctx) {
  const int mode = ctx.U8();
  // Modes 0 and 3 reset the game variables. Mode 1 also recounts the saves and resets the window
  // style. Mode 2 changes only the screen cells.
  switch (mode) {
    case 0:
      ResetGameVariables(e);
      EnterScreen(e, 1, 0);
      break;
    case 1:
      ResetGameVariables(e);
      CountSaves(e);
      SetWindowStyle(e, 0);
      EnterScreen(e, 0, 1);
      StopLoopsAndOverlay(e);
      // A game started from the title may return to it again.
      if (e.game.titleReturnLocked == 1) e.game.titleReturnLocked = 0;
      UpdateMenuEnabling(e, 0);
      break;
    case 2:
      EnterScreen(e, 0, 1);
      break;
    case 3:
      ResetGameVariables(e);
      EnterScreen(e, 0, 3);
      PlayMusic(e, 0);
      StopLoopsAndOverlay(e);
      UpdateMenuEnabling(e, 0);
      break;
    default:
      break;
  }
  // Stored for every mode, including ones the switch ignores.
  e.game.titleMode = mode;
  return Flow::kNext;
}

Flow FullOpen(Engine& e, StepContext&) {
  // The unlock is written to the file at once, through the merging write.
  UnlockAllExtras(e);
  WriteSave(e, 0);
  return Flow::kNext;
}

constexpr CommandBinding kFlagCommands[] = {
    {6, "!", Statement},         {40, "GAMEINIT", GameInit},  {49, "GAMECLR", GameClear},
    {102, "READFLAG", ReadFlag}, {103, "SEENFLAG", SeenFlag}, {111, "FLAGSET", FlagSet},
    {112, "FLAGSET2", FlagSet2}, {113, "FULLOPEN", FullOpen}, {115, "TITLEMODE", TitleMode},
};

}  // namespace

std::span<const CommandBinding> FlagCommands() {
  return kFlagCommands;
}

}  // namespace vesk
