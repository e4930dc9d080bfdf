// The dialog's answers: hover over its buttons and the player's clicks.
#include "core/engine.h"
#include "dialog/dialog.h"
#include "dialog/dialog_internal.h"
#include "play/play_state.h"
#include "sound/sound.h"

namespace vesk {
namespace {

// Sound numbers passed to PlaySystemEffect for a yes, a no or cancel, and moving onto a button;
// the blink lasts 20 frames, and DrawDialog closes the dialog when its counter reaches 0.
constexpr int kYesSound = 1, kNoSound = 2, kHoverSound = 4;
constexpr int kBlinkFrames = 20;

// The box is half-open: a button at x 100 with buttonW 50 covers x 100 to 149.
bool Inside(const DialogState& d, int x, int y, int bx, int by) {
  return x >= bx && y >= by && x < bx + d.buttonW && y < by + d.buttonH;
}

int ButtonAt(const DialogState& d, int x, int y) {
  // The yes place is tested first, so where the two boxes overlap a press counts as yes.
  if (HasYesButton(d) && Inside(d, x, y, d.yesX, d.yesY)) return kYesButton;
  if (HasNoPlaceButton(d) && Inside(d, x, y, d.noX, d.noY)) return kNoAnswerButton;
  return kNoButton;
}

void Quit(Engine& e) {
  ResetPlayState(e);
  // The shutdown gives the desktop its screen back and keeps the saved mode for the next start.
  e.sys.quitRequested = 1;
}

void AnswerYes(Engine& e) {
  DialogState& d = e.dialog;
  // Clicks are ignored while this counter is above 0, so only one answer is taken.
  d.blinkFrames = kBlinkFrames;
  switch (d.kind) {
    case kQuitDialog:
      Quit(e);
      break;
    case kTitleDialog:
      // Returning to the title is locked, and scene cell kCellMenuPermission is set to 2, before
      // the title script is loaded.
      e.game.titleReturnLocked = 1;
      e.vars.scene[kCellMenuPermission] = 2;
      ReturnToTitle(e);
      break;
    default:
      if (d.onYes != nullptr) d.onYes(e);
      break;
  }
  PlaySystemEffect(e, kYesSound);
}

void AnswerNoPlace(Engine& e) {
  // In the name entry the no-place button is OK, so it accepts the typed name instead of closing.
  if (e.dialog.kind == kNameEntryDialog) return AcceptName(e);
  PlaySystemEffect(e, kNoSound);
  CloseDialog(e);
}

}  // namespace

bool HasYesButton(const DialogState& d) {
  return d.kind != kNameEntryDialog && d.kind != kQuickSaveNotice && d.kind != kCantSaveNotice;
}

bool HasNoPlaceButton(const DialogState& d) {
  return d.kind != kQuickSaveNotice;
}

void HoverDialog(Engine& e) {
  DialogState& d = e.dialog;
  if (d.kind == 0) return;
  const int now = ButtonAt(d, e.sys.pointerX, e.sys.pointerY);
  // The sound plays only when the pointer moves onto a different button, not when it leaves one.
  if (now != d.hovered && now != kNoButton) PlaySystemEffect(e, kHoverSound);
  d.hovered = now;
}

bool ClickDialog(Engine& e, int buttons) {
  DialogState& d = e.dialog;
  // Every press is reported as handled, so nothing under the modal dialog sees it.
  if (d.kind == 0 || d.blinkFrames > 0) return true;
  // A press during the opening animation skips straight to the full panel.
  if (d.openingFrame < kOpeningFrames) d.openingFrame = kOpeningFrames;
  // Bit 2 (the second button) cancels every kind; in the name entry this closes without storing a
  // name.
  if (buttons & 2) {
    PlaySystemEffect(e, kNoSound);
    CloseDialog(e);
    return true;
  }
  if ((buttons & 1) == 0) return true;
  switch (ButtonAt(d, e.sys.pointerX, e.sys.pointerY)) {
    case kYesButton:
      AnswerYes(e);
      break;
    case kNoAnswerButton:
      AnswerNoPlace(e);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace vesk
