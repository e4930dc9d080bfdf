#include "app/window_menu.h"

#include <string>

#include "app/engine.h"
#include "app/play_state.h"

namespace vesk {
namespace {

void Grey(Engine& e, const char* name) {
  EnableMenuItem(e.platform, name, false);
}

int PlayKind(const Engine& e) {
  return e.vars.scene[kCellPlayKind];
}
int Permission(const Engine& e) {
  return e.vars.scene[kCellMenuPermission];
}

void GreyForBuild(Engine& e) {
  const GameState& g = e.game;
  if (g.menuReady == 0) Grey(e, kMenuQuitGame);
  if (g.overlayScreen == kOverlaySettings || g.menuReady == 0) {
    for (const char* item : {kMenuLoad, kMenuSave, kMenuSettings, kMenuEnd, kMenuMaximise,
                             kMenuEndRecollection, kMenuStandardSize, kMenuTitle}) {
      Grey(e, item);
    }
    return;
  }
  int level = Permission(e);
  if (PlayKind(e) == 1) {
    if (level >= 1) Grey(e, kMenuSave);
    if (level >= 2) Grey(e, kMenuLoad);
    if (level == 3) {
      for (const char* item : {kMenuSettings, kMenuEnd, kMenuMaximise}) Grey(e, item);
    }
  } else {
    if (level == 2 || level == 3) Grey(e, kMenuLoad);
    Grey(e, kMenuSave);
  }
  if (g.titleReturnLocked == 1) Grey(e, kMenuTitle);
}

// The flags of UpdateMenuEnabling: quit, save, load, the settings group and title return.
struct MenuFlags {
  bool quit = true, save = true, load = true, group = true, title = true;
  void ClearSystem() { title = group = save = load = false; }
  void ApplyLevel(int level) {
    if (level == 1) save = false;
    if (level == 2) save = load = false;
    if (level == 3) ClearSystem();
  }
};

void ApplyMenuFlags(Engine& e, const MenuFlags& f) {
  EnableMenuItem(e.platform, kMenuQuitGame, f.quit);
  EnableMenuItem(e.platform, kMenuSave, f.save);
  EnableMenuItem(e.platform, kMenuLoad, f.load);
  for (const char* item :
       {kMenuSettings, kMenuEnd, kMenuEndRecollection, kMenuMaximise, kMenuStandardSize}) {
    EnableMenuItem(e.platform, item, f.group);
  }
  EnableMenuItem(e.platform, kMenuTitle, f.title);
}

void ChooseStandardSize(Engine& e) {
  if (e.game.scriptPictureShown) return;
  DeleteMenuItem(e.platform, kMenuStandardSize);
  e.sys.windowScale = 1.0;
  e.game.standardSizeItemShown = 0;
  SetWindowScale(e.platform, 1.0, -1.0);
}

void ChooseTitle(Engine& e) {
  if (e.game.gameMode != kModeStaffRoll) return CallHook(e, e.hooks.confirmReturnToTitle);
  ResetPlayState(e);
  e.vars.scene[kCellPlayKind] = 0;
  if (e.hooks.showBackground) e.hooks.showBackground(e, "S000");
  if (e.hooks.loadScript) e.hooks.loadScript(e, "stitle");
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

bool MenuBarEnabled(const Engine& e) {
  return e.game.screenMode == 0 && !e.game.sideMenuEnabled;
}

void BuildWindowMenu(Engine& e, bool create) {
  ResetMenu(e.platform);
  if (!create || !MenuBarEnabled(e)) return;
  for (const char* item :
       {kMenuQuitGame, kMenuTitle, kMenuSave, kMenuLoad, kMenuSettings, kMenuMaximise}) {
    AddMenuItem(e.platform, "", item);
  }
  if (e.sys.windowScale != 1.0) AddMenuItem(e.platform, "", kMenuStandardSize);
  if (PlayKind(e) == 2) AddMenuItem(e.platform, kMenuEnd, kMenuEndRecollection);
  GreyForBuild(e);
}

void UpdateMenuEnabling(Engine& e, int context) {
  const GameState& g = e.game;
  MenuFlags f;
  if (g.overlayScreen == kOverlaySettings || g.menuReady == 0) f.quit = false;
  if (context == 1) f.save = false;
  if (context == 2) f.save = f.load = false;
  if (context == 3) f.ClearSystem();
  f.ApplyLevel(Permission(e));
  if (g.overlayScreen > 1) f.ClearSystem();
  if (g.overlayScreen == kOverlaySaveLoad) f.title = true;
  if (g.titleReturnLocked == 1) f.title = false;
  ApplyMenuFlags(e, f);
  e.game.savingDisabled = f.save ? 0 : 1;
  e.game.hoveredQuickButton = -1;
}

bool TakeMenuChoice(Engine& e) {
  std::string item = TakeMenuItemSelected(e.platform);
  if (item.empty()) return false;
  if (BlockedByPresentation(e, item)) return true;
  if (item == kMenuSave) {
    CallHook(e, e.hooks.openSaveScreen);
  } else if (item == kMenuLoad) {
    CallHook(e, e.hooks.openLoadScreen);
    e.sys.mouseButtons = 0;
  } else if (item == kMenuSettings) {
    CallHook(e, e.hooks.openSettingsScreen);
  } else if (item == kMenuEnd || item == kMenuQuitGame) {
    CallHook(e, e.hooks.confirmEndGame);
  } else if (item == kMenuEndRecollection) {
    CallHook(e, e.hooks.confirmEndRecollection);
  } else if (item == kMenuTitle) {
    ChooseTitle(e);
  } else if (item == kMenuStandardSize) {
    ChooseStandardSize(e);
  } else if (item == kMenuMaximise && !e.game.scriptPictureShown && e.hooks.setScreenMode) {
    e.hooks.setScreenMode(e, 2);
  }
  return true;
}

}  // namespace vesk
