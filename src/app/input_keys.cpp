// Keyboard shortcuts.
#include <string_view>

#include "app/input_routing.h"
#include "backlog/backlog.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "devtools/dev_overlay.h"
#include "devtools/live_reload.h"
#include "menus/button_actions.h"
#include "screenmode/screen_mode.h"
#include "screenmode/screenshot.h"
#include "sound/sound.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// The indexes used below are 0 for the W key, 1 for quick save and load, 2 for auto, 3 for voice
// replay, 4 for the arrows, and 5 for Page Up and Page Down.
bool KeyDisabled(const Engine& e, int n) {
  return e.settings.shortcutKeyDisabled[n] != 0;
}
// Any nonzero play kind counts as a story; only quick save asks for kind 1 exactly.
bool InStory(const Engine& e) {
  return e.vars.scene[kCellPlayKind] != 0;
}

void ShowHiddenWindow(Engine& e) {
  UpdateMenuEnabling(e, 0);
  OpenWindow(e, 500);
  e.game.overlayScreen = kOverlayNone;
}

// Sets wheelNotches as well as passing the count, and answers true so callers can return the
// result directly.
bool ScrollWindowBacklog(Engine& e, int notches) {
  e.sys.wheelNotches = notches;
  PageBacklogWheel(e, notches);
  return true;
}

bool OnPageUp(Engine& e) {
  if (e.game.overlayScreen == kOverlayBacklogWindow) return ScrollWindowBacklog(e, 2);
  int mode = e.game.gameMode;
  // A mode outside the kModeScript to kModeClickMap range swallows the key: it returns true, but
  // no backlog opens.
  if (mode < kModeScript || mode > kModeClickMap) return true;
  OpenPageBacklog(e);
  return true;
}

bool OnSpace(Engine& e) {
  // A hidden window comes back first; otherwise Space hides the window only while the scene cell
  // says it is shown.
  if (e.game.overlayScreen == kOverlayWindowHidden) {
    ShowHiddenWindow(e);
  } else if (e.vars.scene[kCellWindowShown] != 0) {
    ClickQuickButton(e, kActionHideWindow, "key SPACE");
  }
  return true;
}

bool OnCtrlPress(Engine& e) {
  // Holding Ctrl keeps skipping on until OnKeyRelease turns it off again.
  FadeOutVoice(e);
  SetSkipping(e, true, true);
  return true;
}

// A button action that needs the key enabled (`disable` < 0: always enabled) and a story.
bool StoryAction(Engine& e, int disable, bool storyOk, int action, std::string_view key) {
  if ((disable >= 0 && KeyDisabled(e, disable)) || !storyOk) return false;
  ClickQuickButton(e, action, key);
  return true;
}

bool OnArrow(Engine& e, int notches) {
  // The arrows act as a wheel turn. Up stores 2 notches, so OnWheel takes the backlog path; Down
  // stores -2 and advances a wait. The key counts as handled whatever OnWheel returns.
  if (KeyDisabled(e, 4) || !InStory(e)) return false;
  e.sys.wheelNotches = notches;
  OnWheel(e);
  return true;
}

bool OnPageDown(Engine& e) {
  // Page Down only scrolls a window backlog that is already open; it never opens one.
  if (e.game.overlayScreen == kOverlayBacklogWindow) ScrollWindowBacklog(e, -2);
  return true;
}

// The developer keys work whatever screen is open: they look at the game, not into it.
bool OnDeveloperKey(Engine& e, int key) {
  switch (key) {
    case kKeyF9:
      return ToggleDeveloperOverlay(e);
    case kKeyF10:
      return RequestDeveloperStep(e);
    case kKeyF11:
      return ToggleDeveloperPause(e);
    default:
      return false;
  }
}

}  // namespace

bool OnKeyPress(Engine& e, int key) {
  if (OnDeveloperKey(e, key)) return true;
  // Once past the developer keys, an open confirmation box or side-menu state 3 swallows every
  // key.
  if (e.game.confirmOpen == 1 || e.game.sideMenuState == 3) return true;
  bool story = InStory(e);
  switch (key) {
    case kKeyEscape:
      // Escape and Enter reuse the pointer routing as button masks 2 and 1; mask 1 is the bit that
      // advances waits in PressWaits.
      OnButtonPress(e, 2);
      return true;
    case kKeyBackspace:
      return StoryAction(e, -1, story, kActionBacklog, "key BACK");
    case kKeyW:
      if (KeyDisabled(e, 0)) return false;
      SetScreenMode(e, e.game.screenMode == kScreenMaximised ? kScreenWindow : kScreenMaximised);
      return true;
    case kKeyR:
      return StoryAction(e, 3, story, kActionReplayVoice, "key R");
    case kKeyEnter:
    case kKeyPadEnter:
      OnButtonPress(e, 1);
      return true;
    case kKeyLeftCtrl:
    case kKeyRightCtrl:
      return OnCtrlPress(e);
    case kKeyA:
      return StoryAction(e, 2, story, kActionAuto, "key A");
    case kKeyS:
      return StoryAction(e, 1, e.vars.scene[kCellPlayKind] == 1, kActionQuickSave, "key S");
    case kKeyL:
      // storyOk is true here, so quick load also works outside a story.
      return StoryAction(e, 1, true, kActionQuickLoad, "key L");
    case kKeySpace:
      return story && OnSpace(e);
    case kKeyUp:
      return OnArrow(e, 2);
    case kKeyDown:
      return OnArrow(e, -2);
    case kKeyPageUp:
      return !KeyDisabled(e, 5) && story && OnPageUp(e);
    case kKeyPageDown:
      return !KeyDisabled(e, 5) && story && OnPageDown(e);
    case kKeyF5:
      return RequestScriptReload(e);
    case kKeyF12:
      RequestScreenshot(e);
      return true;
    default:
      return false;
  }
}

bool OnKeyRelease(Engine& e, int key) {
  if (key != kKeyLeftCtrl && key != kKeyRightCtrl) return false;
  SetSkipping(e, false, false);
  return true;
}

}  // namespace vesk
