#include "core/menu_enabling.h"

#include "core/engine.h"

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

}  // namespace vesk
