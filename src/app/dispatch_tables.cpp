/*
 * Builds the engine's two run-time dispatch tables at start-up. FillScreenTable resets the screen
 * table, then assigns the routes of each screen that owns input or drawing. A mode or overlay not
 * named there, such as the script mode or the hidden-window overlay, keeps the defaults of a fresh
 * table. FillDispatchTables then adds the command table and the blocking-frame callback.
 */
#include "app/dispatch_tables.h"

#include "app/main_loop.h"
#include "backlog/backlog.h"
#include "battle/battle.h"
#include "choice/choice.h"
#include "commands/command_handlers.h"
#include "core/engine.h"
#include "dialog/dialog.h"
#include "extras/viewer.h"
#include "flowchart/flow_chart.h"
#include "menus/system_menu.h"
#include "savescreen/save_screen.h"
#include "settings/settings.h"
#include "staffroll/staff_roll.h"
#include "window/message_window.h"

namespace vesk {
namespace {

void FillScreenTable(ScreenTable& t) {
  // Resetting first means a second call starts from a fresh table and keeps no routes from an
  // earlier fill.
  t = ScreenTable{};
  t.mode[kModeBattle] = BattleScreen();
  t.mode[kModeChoice] = ChoiceScreen();
  t.mode[kModeClickMap] = ClickMapScreen();
  t.mode[kModeStaffRoll] = StaffRollScreen();
  t.mode[kModeFlowChart] = FlowChartScreen();
  t.mode[kModeViewer] = ViewerScreen();
  t.overlay[kOverlayBacklogFull] = ListBacklogScreen();
  t.overlay[kOverlayBacklogWindow] = PageBacklogScreen();
  t.overlay[kOverlaySaveLoad] = SaveScreenRoutes();
  t.overlay[kOverlaySettings] = SettingsScreen();
  // The panic overlay and the dialog are filled field by field, so their other routes keep the
  // reset value.
  t.overlay[kOverlayPanic].draw = DrawPanic;
  t.overlay[kOverlayPanic].close = ClosePanic;
  t.overlay[kOverlayTitleHook] = TitleHookScreen();
  t.sideMenu = SystemMenuScreen();
  t.dialog.press = ClickDialog;
  t.dialog.move = HoverDialog;
  t.dialog.draw = DrawDialog;
  t.dialog.close = CloseDialog;
}

}  // namespace

void FillDispatchTables(Engine& e) {
  FillScreenTable(e.screens);
  RegisterCommands(e);
  e.runBlockingFrame = RunBlockingFrame;
}

}  // namespace vesk
