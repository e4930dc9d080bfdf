// The items of the system menus: their labels, which are enabled, and what each one does.
#include <array>

#include "core/engine.h"
#include "dialog/dialog.h"
#include "extras/viewer.h"
#include "menus/button_actions.h"
#include "menus/menu_internal.h"
#include "screenmode/screen_mode.h"
#include "sound/sound.h"
#include "window/window_cells.h"

namespace vesk {
namespace {

// "窓消", "スキップ", "オート", "ログ", "Ｑセーブ", "Ｑロード"
constexpr std::array<const char*, 6> kContextLabels = {
    "\x91\x8B\x8F\xC1", "\x83\x58\x83\x4C\x83\x62\x83\x76", "\x83\x49\x81\x5B\x83\x67",
    "\x83\x8D\x83\x4F", "\x82\x70\x83\x5A\x81\x5B\x83\x75", "\x82\x70\x83\x8D\x81\x5B\x83\x68",
};
// "ゲーム終了", "タイトルヘ", "セーブ", "ロード", "設定", "ウィンドウ", "回想を終了"
constexpr std::array<const char*, 7> kTopBarLabels = {
    "\x83\x51\x81\x5B\x83\x80\x8F\x49\x97\xB9",
    "\x83\x5E\x83\x43\x83\x67\x83\x8B\x83\x77",
    "\x83\x5A\x81\x5B\x83\x75",
    "\x83\x8D\x81\x5B\x83\x68",
    "\x90\xDD\x92\xE8",
    "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45",
    "\x89\xF1\x91\x7A\x82\xF0\x8F\x49\x97\xB9",
};

// The button action of each context menu item, and the name its unbuilt screens count under.
constexpr int kContextActions[6] = {kActionHideWindow, kActionSkip,      kActionAuto,
                                    kActionBacklog,    kActionQuickSave, kActionQuickLoad};
// Entry i names item i + 1, in step with kContextActions and kContextLabels, so the three tables
// must keep the same order.
constexpr const char* kContextOrigins[6] = {"context menu: hide",       "context menu: skip",
                                            "context menu: auto",       "context menu: backlog",
                                            "context menu: quick save", "context menu: quick load"};

int Permission(const Engine& e) {
  return e.vars.scene[kCellMenuPermission];
}
int PlayKind(const Engine& e) {
  return e.vars.scene[kCellPlayKind];
}

// Item numbers index itemEnabled directly, from 1; listed items go false and the others are left
// as they are.
void Off(SystemMenu& m, std::initializer_list<int> items) {
  for (int i : items) m.itemEnabled[size_t(i)] = false;
}

// The permission levels add up: 1 takes away quick save (item 5), and 2 takes away quick load
// (item 6) as well. Skip (item 2) goes off by the same read/SkipMode test ToggleSkip applies
// before starting, and also while titleReturnLocked is 1.
void EnableContextItems(const Engine& e, SystemMenu& m) {
  if (Permission(e) >= 1) Off(m, {5});
  if (Permission(e) >= 2) Off(m, {6});
  const bool read = e.vars.scene[window_cell::kLineRead] != 0;
  if (!read && e.vars.settings[window_cell::kSkipMode] < 2) Off(m, {2});
  if (e.game.titleReturnLocked == 1) Off(m, {2});
}

void EnableTopBarItems(const Engine& e, SystemMenu& m) {
  // Level 1 takes away save (3), 2 takes away load (4) too, and 3 takes away settings (5) too,
  // matching the limits OpenScreen checks.
  if (Permission(e) >= 1) Off(m, {3});
  if (Permission(e) >= 2) Off(m, {4});
  if (Permission(e) >= 3) Off(m, {5});
  if (e.game.titleReturnLocked == 1) Off(m, {2});
  const int overlay = e.game.overlayScreen;
  // With the settings or save/load screen open, items 3 to 7 go off whatever the permission.
  if (overlay == kOverlaySettings || overlay == kOverlaySaveLoad) Off(m, {3, 4, 5, 6, 7});
}

void EnableSideItems(const Engine& e, SystemMenu& m) {
  // Items 4 and 5 start off; only the viewer (5) and a recollection (4) turn them back on below.
  Off(m, {4, 5});
  if (e.game.titleReturnLocked == 1) Off(m, {3});
  if (Permission(e) >= 1) Off(m, {6, 8});
  if (Permission(e) >= 2) Off(m, {7, 9});
  if (Permission(e) >= 3) Off(m, {13});
  if (e.game.gameMode == kModeBattle) Off(m, {10, 11, 12});
  if (e.game.gameMode == kModeViewer) {
    Off(m, {2, 3, 4, 13});
    m.itemEnabled[5] = true;
  }
  // This comes after the viewer block, so with PlayKind 2 in the viewer item 4 ends up enabled.
  if (PlayKind(e) == 2) m.itemEnabled[4] = true;
  if (PlayKind(e) == 0) Off(m, {10, 11, 12});
  const int overlay = e.game.overlayScreen;
  // A hidden window or the panic screen takes away save, load, both quick items and settings.
  if (overlay == kOverlayWindowHidden || overlay == kOverlayPanic) Off(m, {6, 7, 8, 9, 13});
}

// Side item 4: the viewer goes back to the title; a recollection asks first.
void LeaveExtras(Engine& e) {
  // Outside the viewer and a recollection the item does nothing.
  if (e.game.gameMode == kModeViewer) return ReturnToTitle(e);
  if (PlayKind(e) == 2) OpenDialog(e, kEndRecollectionDialog, EndRecollection);
}

// Side item 5 leaves the viewer as its right click does.
void LeaveViewerByMenu(Engine& e) {
  if (e.game.gameMode != kModeViewer) return;
  FadeOutMusic(e, 500);
  LeaveViewer(e);
}

// Resets the stored scale to 1.0 before asking the platform for it.
void StandardScale(Engine& e) {
  e.sys.windowScale = 1.0;
  SetWindowScale(e.platform, 1.0, -1.0);
}

}  // namespace

std::string_view MenuItemLabel(int kind, int item) {
  if (kind == kContextMenu && item >= 1 && item <= 6) return kContextLabels[size_t(item - 1)];
  if (kind == kTopBar && item >= 1 && item <= 7) return kTopBarLabels[size_t(item - 1)];
  return {};
}

int MenuItemCount(const Engine& e, int kind) {
  switch (kind) {
    case kContextMenu:
      // Without a quick save page the last two items, quick save and quick load, are left out,
      // giving 4 items.
      return e.settings.saveScreen.quickSavePage != 0 ? 6 : 4;
    case kTopBar:
      // Item 7 ends a recollection, so it is shown only when PlayKind is 2.
      return PlayKind(e) == 2 ? 7 : 6;
    case kSideMenu:
      return kSideItemCount;
    default:
      return 0;
  }
}

// m.kind and m.itemCount must be set first: every slot is cleared, 1..itemCount are enabled, then
// the kind's rules take items away, and slot 0 stays false.
void EnableMenuItems(Engine& e, SystemMenu& m) {
  m.itemEnabled.fill(false);
  for (int i = 1; i <= m.itemCount; ++i) m.itemEnabled[size_t(i)] = true;
  if (m.kind == kContextMenu) EnableContextItems(e, m);
  if (m.kind == kTopBar) EnableTopBarItems(e, m);
  if (m.kind == kSideMenu) EnableSideItems(e, m);
}

void PerformContextItem(Engine& e, int item) {
  // Item n runs entry n - 1 of kContextActions under the matching origin; other numbers do
  // nothing.
  if (item < 1 || item > 6) return;
  RunButtonAction(e, kContextActions[item - 1], kContextOrigins[item - 1]);
}

void PerformTopBarItem(Engine& e, int item) {
  switch (item) {
    case 1:
      return OpenDialog(e, kQuitDialog);
    case 2:
      return OpenDialog(e, kTitleDialog);
    case 3:
      return RunButtonAction(e, kActionSaveScreen, "top bar: save");
    case 4:
      return RunButtonAction(e, kActionLoadScreen, "top bar: load");
    case 5:
      return RunButtonAction(e, kActionSettings, "top bar: settings");
    case 6:
      // Item 6 switches to windowed mode; whether that succeeded is not used.
      return static_cast<void>(SetScreenMode(e, kScreenWindow));
    case 7:
      return OpenDialog(e, kEndRecollectionDialog, EndRecollection);
    default:
      return;
  }
}

void PerformSideItem(Engine& e, int item) {
  switch (item) {
    case 2:
      return OpenDialog(e, kQuitDialog);
    case 3:
      return OpenDialog(e, kTitleDialog);
    case 4:
      return LeaveExtras(e);
    case 5:
      return LeaveViewerByMenu(e);
    case 6:
      return RunButtonAction(e, kActionSaveScreen, "side menu: save");
    case 7:
      return RunButtonAction(e, kActionLoadScreen, "side menu: load");
    case 8:
      return RunButtonAction(e, kActionQuickSave, "side menu: quick save");
    case 9:
      return RunButtonAction(e, kActionQuickLoad, "side menu: quick load");
    case 10:
      return RunButtonAction(e, kActionBacklog, "side menu: backlog");
    case 11:
      return RunButtonAction(e, kActionAuto, "side menu: auto");
    case 12:
      return RunButtonAction(e, kActionSkip, "side menu: skip");
    case 13:
      return RunButtonAction(e, kActionSettings, "side menu: settings");
    case 14:
    case 15:
    case 16:
      // Items 14, 15 and 16 ask for screen modes 0, 1 and 2.
      return static_cast<void>(SetScreenMode(e, item - 14));
    case 17:
      return StandardScale(e);
    // Item 1 and any other number fall here and do nothing.
    default:
      return;
  }
}

}  // namespace vesk
