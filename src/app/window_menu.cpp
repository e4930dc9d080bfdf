#include "app/window_menu.h"

#include <string>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "graphics/layers.h"
#include "play/play_state.h"
#include "screenmode/screen_mode.h"
#include "script/interpreter.h"

namespace vesk {
namespace {

// Dialog kinds the menu items open.
constexpr int kDialogEndGame = 2;
constexpr int kDialogReturnToTitle = 3;
constexpr int kDialogEndRecollection = 8;

void OpenDialog(Engine& e, int kind) {
  if (e.pending.openDialog) e.pending.openDialog(e, kind);
}

void ChooseStandardSize(Engine& e) {
  if (e.game.scriptPictureShown) return;
  DeleteMenuItem(e.platform, kMenuStandardSize);
  e.sys.windowScale = 1.0;
  e.game.standardSizeItemShown = 0;
  SetWindowScale(e.platform, 1.0, -1.0);
}

void ChooseTitle(Engine& e) {
  if (e.game.gameMode != kModeStaffRoll) return OpenDialog(e, kDialogReturnToTitle);
  ResetPlayState(e);
  e.vars.scene[kCellPlayKind] = 0;
  SetBackground(e, "S000", 0);
  LoadScript(e, "stitle", false);
}

bool BlockedByPresentation(const Engine& e, const std::string& item) {
  const GameState& g = e.game;
  if (!g.emotionBlocking && !g.moviePlaying && !g.scriptPictureShown) return false;
  for (const char* name :
       {kMenuSave, kMenuLoad, kMenuSettings, kMenuEnd, kMenuStandardSize, kMenuMaximise}) {
    if (item == name) return true;
  }
  return false;
}

}  // namespace

bool TakeMenuChoice(Engine& e) {
  std::string item = TakeMenuItemSelected(e.platform);
  if (item.empty()) return false;
  if (BlockedByPresentation(e, item)) return true;
  if (item == kMenuSave) {
    RunPending(e, e.pending.openSaveScreen);
  } else if (item == kMenuLoad) {
    RunPending(e, e.pending.openLoadScreen);
    e.sys.mouseButtons = 0;
  } else if (item == kMenuSettings) {
    RunPending(e, e.pending.openSettingsScreen);
  } else if (item == kMenuEnd || item == kMenuQuitGame) {
    OpenDialog(e, kDialogEndGame);
  } else if (item == kMenuEndRecollection) {
    OpenDialog(e, kDialogEndRecollection);
  } else if (item == kMenuTitle) {
    ChooseTitle(e);
  } else if (item == kMenuStandardSize) {
    ChooseStandardSize(e);
  } else if (item == kMenuMaximise && !e.game.scriptPictureShown) {
    SetScreenMode(e, kScreenMaximised);
  }
  return true;
}

}  // namespace vesk
