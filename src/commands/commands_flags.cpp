// Expression statements, the bulk flag commands and the commands that reset or end a
// playthrough (GAMEINIT, GAMECLR, TITLEMODE).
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
#include "script/flag_commands.h"
#include "script/interpreter_cells.h"
#include "script/interpreter_control.h"
#include "script/variables.h"
#include "sound/sound.h"
#include "window/message_window.h"

namespace vesk {
namespace {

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
  return Flow::kNext;
}

Flow FlagSet2(Engine& e, StepContext& ctx) {
  const uint8_t bank = ctx.U8();
  const int count = ctx.U8();
  const int16_t start = ctx.W();
  std::vector<int16_t> values;
  for (int i = 0; i < count; ++i) values.push_back(ctx.W());
  FlagSet2Command(e, bank, start, values);
  return Flow::kNext;
}

Flow ReadFlag(Engine& e, StepContext& ctx) {
  const uint8_t mode = ctx.U8();
  const int32_t from = ctx.D();
  const int32_t to = ctx.D();
  ReadFlagCommand(e, mode, from, to);
  return Flow::kNext;
}

Flow SeenFlag(Engine& e, StepContext& ctx) {
  const int mode = ctx.U8();
  const std::string first(ctx.Str());
  const std::string last(ctx.Str());
  Route(e, "SEENFLAG", e.pending.seenFlags, mode, first, last);
  return Flow::kNext;
}

Flow GameInit(Engine& e, StepContext&) {
  ResetGameVariables(e);
  Route(e, "GAMEINIT", e.pending.countSaves);
  return Flow::kNext;
}

Flow GameClear(Engine& e, StepContext&) {
  SetBit(e.vars.e, kGameClearedFlag, true);
  Route(e, "GAMECLR", e.pending.saveGame, 0);
  ResetPlayState(e);
  ResetDisplay(e, "GAMECLR");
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
  auto& s = e.vars.scene;
  s[kCellPlayKind] = playKind;
  SetSkipping(e, false, false);
  s[kCellWindowShown] = 0;
  s[kCellMenuPermission] = permission;
}

Flow TitleMode(Engine& e, StepContext& ctx) {
  const int mode = ctx.U8();
  switch (mode) {
    case 0:
      ResetGameVariables(e);
      EnterScreen(e, 1, 0);
      break;
    case 1:
      ResetGameVariables(e);
      Route(e, "TITLEMODE", e.pending.countSaves);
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
  e.game.titleMode = mode;
  return Flow::kNext;
}

Flow FullOpen(Engine& e, StepContext&) {
  Route(e, "FULLOPEN", e.pending.applyShowAllList);
  RunPending(e, e.pending.writeGlobalSaveData);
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
