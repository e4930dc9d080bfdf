/*
 * Carries out the window-menu item chosen since the last frame. TakeMenuChoice takes the item from
 * the platform and drops it while a presentation blocks it. Otherwise it opens the matching screen
 * or dialog, or changes the window size.
 */
#include "app/window_menu.h"

#include <string>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "dialog/dialog.h"
#include "extras/viewer.h"
#include "graphics/layers.h"
#include "play/play_state.h"
#include "savescreen/save_screen.h"
#include "screenmode/screen_mode.h"
#include "script/interpreter.h"
#include "settings/settings.h"

namespace vesk {
namespace {

void ChooseStandardSize(Engine& e) {
  // While a script picture is shown, nothing changes. Otherwise the item is removed and the scale
  // goes back to 1.
  if (e.game.scriptPictureShown) return;
  DeleteMenuItem(e.platform, kMenuStandardSize);
  e.sys.windowScale = 1.0;
  e.game.standardSizeItemShown = 0;
  SetWindowScale(e.platform, 1.0, -1.0);
}

void ChooseTitle(Engine& e) {
  // Outside the staff roll, going to the title needs a confirmation dialog. During the roll it
  // returns to the title at once.
  if (e.game.gameMode != kModeStaffRoll) return OpenDialog(e, kTitleDialog);
  ReturnToTitle(e);
}

bool BlockedByPresentation(const Engine& e, const std::string& item) {
  const GameState& g = e.game;
  // During an emotion block, a movie or a script picture, six items are swallowed: save, load,
  // settings, end and both size items.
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
  // A swallowed item still counts as chosen, so the caller gets true.
  if (BlockedByPresentation(e, item)) return true;
  if (item == kMenuSave) {
    OpenSaveScreen(e, kSaveMode, true);
  } else if (item == kMenuLoad) {
    OpenSaveScreen(e, kLoadMode, true);
    // The load screen starts with no mouse button counted as held.
    e.sys.mouseButtons = 0;
  } else if (item == kMenuSettings) {
    OpenSettings(e);
  } else if (item == kMenuEnd || item == kMenuQuitGame) {
    OpenDialog(e, kQuitDialog);
  } else if (item == kMenuEndRecollection) {
    OpenDialog(e, kEndRecollectionDialog, EndRecollection);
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
