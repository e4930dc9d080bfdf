// What a click on a quick button (or its keyboard shortcut) does. Screens that belong to other
// parts not built yet are opened through the pending table; while an entry is empty the action is
// noted in the UnimplementedLog, so `vesk play --report-unimplemented` shows it instead of a silent
// click.
#include <string_view>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "platform/files.h"
#include "sound/sound.h"
#include "window/message_window.h"
#include "window/window_cells.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

namespace wc = window_cell;

constexpr int kClickSound = 9;
constexpr int kHideFadeMs = 1000;
constexpr int kDialogConfirm = 2;
constexpr int kDialogEndRecollection = 8;

void Open(Engine& e, void (*hook)(Engine&), std::string_view operation) {
  if (hook != nullptr) {
    hook(e);
  } else {
    NoteUnimplemented(e, operation);
  }
}

void OpenDialog(Engine& e, int kind) {
  if (e.pending.openDialog != nullptr) {
    e.pending.openDialog(e, kind);
  } else {
    NoteUnimplemented(e, "OpenDialog");
  }
}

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

void ReplayVoice(Engine& e) {
  const std::string& voice = e.interp.replayVoice;
  if (voice.empty()) return;
  PlayVoice(e, voice);
}

// "PANIC.BMP" in the game folder, its name matched without regard to case.
std::filesystem::path PanicPath(const Engine& e) {
  return ResolveGamePath(e.gameDir, "PANIC.BMP").value_or(e.gameDir / "PANIC.BMP");
}

// The panic screen: every sound stopped and "PANIC.BMP" from the game folder shown alone.
void ShowPanic(Engine& e) {
  WindowPicture& panic = e.window.panic;
  AdoptWindowPixels(e, panic, LoadBmpPixelsFile(e.platform, PanicPath(e)));
  if (!panic.loaded()) return;
  StopPlaySounds(e);
  e.game.overlayScreen = kOverlayPanic;
}

void RunAction(Engine& e, int k) {
  switch (k) {
    case 1:
      return ToggleSkip(e);
    case 2:
      return HideWindow(e);
    case 3:
      return Open(e, e.pending.openWindowBacklog, "OpenWindowBacklog");
    case 4:
      return ToggleAuto(e);
    case 7:
      if (Permission(e) == 0) Open(e, e.pending.openSaveScreen, "OpenSaveScreen");
      return;
    case 8:
      if (Permission(e) <= 1) Open(e, e.pending.openLoadScreen, "OpenLoadScreen");
      return;
    case 9:
      if (Permission(e) <= 2) Open(e, e.pending.openSettingsScreen, "OpenSettingsScreen");
      return;
    case 10:
      return ReplayVoice(e);
    case 11:
    case 14:
    case 15:
      return OpenDialog(e, PlayKind(e) == 2 ? kDialogEndRecollection : kDialogConfirm);
    case 12:
    case 13:
      if (e.pending.titleButtonAction == nullptr) return NoteUnimplemented(e, "TitleButtonAction");
      return e.pending.titleButtonAction(e, k);
    case 16:
      return ShowPanic(e);
    default:
      return;
  }
}

}  // namespace

int PressQuickButtons(Engine& e, int buttons) {
  const int k = e.game.hoveredQuickButton;
  if ((buttons & 1) == 0 || k < 1 || k > kQuickButtonCount) return 0;
  if (!QuickButtonContains(e, k, e.sys.pointerX, e.sys.pointerY)) return 0;
  return ClickQuickButton(e, k) ? k : -1;
}

bool ClickQuickButton(Engine& e, int button) {
  if (!ClickAllowed(e)) return false;
  PlaySystemEffect(e, kClickSound);
  RunAction(e, button);
  return true;
}

void ClosePanic(Engine& e) {
  ReleaseWindowPicture(e, e.window.panic);
}

void DrawPanic(Engine& e) {
  DrawWindowPicture(e, e.window.panic, 0, 0, 255);
}

}  // namespace vesk
