// What a click on a quick button, its keyboard shortcut or a system menu item does.
#include "menus/button_actions.h"

#include <string>
#include <string_view>

#include "backlog/backlog.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "dialog/dialog.h"
#include "extras/viewer.h"
#include "saves/saves.h"
#include "savescreen/save_screen.h"
#include "settings/settings.h"
#include "sound/sound.h"
#include "window/message_window.h"
#include "window/window_cells.h"

namespace vesk {
namespace {

namespace wc = window_cell;

constexpr int kClickSound = 9;
constexpr int kHideFadeMs = 1000;

int Permission(const Engine& e) {
  return e.vars.scene[kCellMenuPermission];
}
int PlayKind(const Engine& e) {
  return e.vars.scene[kCellPlayKind];
}

bool ClickAllowed(const Engine& e) {
  const GameState& g = e.game;
  const bool playing =
      g.gameMode == kModeScript || g.gameMode == kModeChoice || g.gameMode == kModeClickMap;
  return g.overlayScreen == kOverlayNone && playing && g.effectBusy == 0 && g.moviePlaying == 0 &&
         g.confirmOpen == 0 && g.sideMenuState != 3;
}

// Skipping goes off when on; it starts only where the skip setting lets it pass the current
// line (read text, or everything with SkipMode 2).
void ToggleSkip(Engine& e) {
  if (e.game.skipMode != 0) {
    SetSkipping(e, false, false);
    return;
  }
  const bool read = e.vars.scene[wc::kLineRead] != 0;
  if (!read && e.vars.settings[wc::kSkipMode] < 2) return;
  FadeOutVoice(e);
  SetSkipping(e, true, false);
}

// The auto level: with five-step buttons AutoSpeed is a step and its table gives the speed
// value; a slider value runs the other way (faster = shorter wait).
void ToggleAuto(Engine& e) {
  GameState& g = e.game;
  if (g.autoMode != 0) {
    g.autoMode = 0;
    return;
  }
  const int speed = e.vars.settings[wc::kAutoSpeed];
  const SpeedButtons& steps = e.systemDefinition.autoSpeed;
  if (steps.defined && speed >= 0 && size_t(speed) < steps.speeds.size()) {
    g.autoMode = steps.speeds[size_t(speed)] / 16 + 1;
  } else {
    g.autoMode = (255 - speed) / 16 + 1;
  }
}

void HideWindow(Engine& e) {
  UpdateMenuEnabling(e, 3);  // no saving while the window is hidden
  CloseWindow(e, kHideFadeMs);
  e.game.overlayScreen = kOverlayWindowHidden;
}

// "クイックセーブできませんでした。"
constexpr char kQuickSaveFailed[] =
    "\x83\x4E\x83\x43\x83\x62\x83\x4E\x83\x5A\x81\x5B\x83\x75\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82"
    "\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";

// The notice tells the player the quick save is there; a save that could not be made says so
// rather than claim it was saved.
void QuickSaveWithNotice(Engine& e) {
  if (Permission(e) != 0 || PlayKind(e) != 1) return;
  if (QuickSave(e)) return OpenDialog(e, kQuickSaveNotice);
  OpenDialog(e, kQuickSaveFailed, kCantSaveNotice);
}

void ReplayVoice(Engine& e) {
  const std::string& voice = e.interp.replayVoice;
  if (voice.empty()) return;
  PlayVoice(e, voice);
}

void AskToEnd(Engine& e) {
  if (PlayKind(e) == 2) return OpenDialog(e, kEndRecollectionDialog, EndRecollection);
  OpenDialog(e, kQuitDialog);
}

void OpenScreen(Engine& e, int action) {
  switch (action) {
    case kActionBacklog:
      return OpenPageBacklog(e);
    case kActionQuickLoad:
      if (Permission(e) <= 1) QuickLoad(e);
      return;
    case kActionSaveScreen:
      if (Permission(e) == 0) OpenSaveScreen(e, kSaveMode, false);
      return;
    case kActionLoadScreen:
      if (Permission(e) <= 1) OpenSaveScreen(e, kLoadMode, false);
      return;
    case kActionSettings:
      if (Permission(e) <= 2) OpenSettings(e);
      return;
    default:
      return;
  }
}

}  // namespace

void RunButtonAction(Engine& e, int action, std::string_view origin) {
  switch (action) {
    case kActionSkip:
      return ToggleSkip(e);
    case kActionHideWindow:
      return HideWindow(e);
    case kActionAuto:
      return ToggleAuto(e);
    case kActionQuickSave:
      return QuickSaveWithNotice(e);
    case kActionReplayVoice:
      return ReplayVoice(e);
    case 11:
    case 14:
    case 15:
      return AskToEnd(e);
    case 12:
    case 13:
      if (e.pending.titleButtonAction == nullptr) return NoteUnimplemented(e, origin);
      return e.pending.titleButtonAction(e, action);
    case kActionPanic:
      return ShowPanic(e);
    default:
      return OpenScreen(e, action);
  }
}

bool PressQuickButtons(Engine& e, int buttons) {
  const int k = e.game.hoveredQuickButton;
  if ((buttons & 1) == 0 || k < 1 || k > kQuickButtonCount) return false;
  if (!QuickButtonContains(e, k, e.sys.pointerX, e.sys.pointerY)) return false;
  ClickQuickButton(e, k);
  return true;
}

void ClickQuickButton(Engine& e, int button, std::string_view origin) {
  if (!ClickAllowed(e)) return;
  PlaySystemEffect(e, kClickSound);
  const std::string name = origin.empty() ? "quick button " + std::to_string(button) : "";
  RunButtonAction(e, button, origin.empty() ? std::string_view(name) : origin);
}

}  // namespace vesk
