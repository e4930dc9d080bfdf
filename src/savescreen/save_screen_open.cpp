// Opening and closing the save and load screen and loading its pictures.
#include <string>

#include "archive/assets.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "graphics/transitions.h"
#include "platform/registry.h"
#include "saves/saves.h"
#include "savescreen/save_screen_internal.h"
#include "sound/sound.h"
#include "text/message_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// The sound effects played on opening and closing, the transition used when the screen is not
// opened from the menu, and the scene variable cell cleared on every opening.
constexpr int kOpenSound = 5, kCloseSound = 6;
constexpr int kOpenTransition = 2;
constexpr int kCellSkipKey = 8;

// Releasing first means a missing image leaves the picture empty rather than holding an older one.
// False when the image is absent or fails to load, which lets callers fall back to another name.
bool LoadOptional(Engine& e, WindowPicture& pic, const std::string& name) {
  ReleaseWindowPicture(e, pic);
  return ImageExists(e, name) && LoadWindowPicture(e, pic, name);
}

// The slot pictures stay those of the mode the screen was opened in.
void LoadSlotPictures(Engine& e) {
  SaveScreenPictures& p = e.saveScreen.pictures;
  const bool loading = e.saveScreen.mode == kLoadMode;
  // In load mode the "ld" picture is tried first and "sv" is the fallback; in save mode the short
  // circuit skips straight to "sv".
  if (!loading || !LoadOptional(e, p.slot, "sys_ld3")) LoadWindowPicture(e, p.slot, "sys_sv3");
  if (!loading || !LoadOptional(e, p.hoveredSlot, "sys_ld4")) {
    LoadWindowPicture(e, p.hoveredSlot, "sys_sv4");
  }
  LoadOptional(e, p.latest, "sys_sv_latest");
}

// The new pixels are filled with all four channels zero.
PixelsHandle ClearPixels(Engine& e, int w, int h) {
  const PixelsHandle pixels = CreatePixels(e.platform, w, h);
  FillPixels(e.platform, pixels, 0, 0, 0, 0);
  return pixels;
}

// The thumbnail and one clear label picture per slot position.
void CreateWorkPictures(Engine& e) {
  SaveScreenPictures& p = e.saveScreen.pictures;
  const SaveScreenLayout& l = e.settings.saveScreen;
  // A size that is zero or negative in either direction leaves the thumbnail, or a label, with no
  // pixels.
  if (l.thumbnailWidth > 0 && l.thumbnailHeight > 0) {
    AdoptWindowPixels(e, p.thumbnail, ClearPixels(e, l.thumbnailWidth, l.thumbnailHeight));
  }
  // One label per slot position of a page, each with its own pixels of the slot size.
  p.labels.resize(size_t(SlotsPerPage(e)));
  for (WindowPicture& label : p.labels) {
    if (l.slotWidth > 0 && l.slotHeight > 0) {
      AdoptWindowPixels(e, label, ClearPixels(e, l.slotWidth, l.slotHeight));
    }
  }
}

void ReleasePictures(Engine& e) {
  SaveScreenPictures& p = e.saveScreen.pictures;
  for (WindowPicture* pic :
       {&p.screen, &p.highlight, &p.on, &p.slot, &p.hoveredSlot, &p.latest, &p.thumbnail}) {
    ReleaseWindowPicture(e, *pic);
  }
  for (WindowPicture& label : p.labels) ReleaseWindowPicture(e, label);
  // Clearing the list lets the next opening resize it for the page size then in effect.
  p.labels.clear();
}

int ReadGameRegistryInt(const Engine& e, const char* name) {
  // A value missing from the registry reads as 0.
  return ReadRegistryInt(e.registry, GameRegistryKey(e.settings), name, 0);
}

// The pages start where the latest save was made, once per program run.
void ReadLastPages(Engine& e) {
  // A save page of 0 also means "not read yet", so while the player stays on page 0 every opening
  // reads the registry again. Both pages take the stored value.
  if (e.saves.savePage == 0) {
    e.saves.savePage = e.saves.loadPage = ReadGameRegistryInt(e, "LATEST_SAVE_PAGE");
  }
}

bool Refused(const Engine& e, int mode) {
  const GameState& g = e.game;
  // Saving is refused while the permission cell is nonzero. Either mode is refused while another
  // overlay above the hidden window, a script picture or a movie is showing.
  return (mode == kSaveMode && e.vars.scene[kCellMenuPermission] != 0) ||
         g.overlayScreen > kOverlayWindowHidden || g.scriptPictureShown || g.moviePlaying;
}

}  // namespace

void LoadModePictures(Engine& e) {
  SaveScreenPictures& p = e.saveScreen.pictures;
  const bool saving = e.saveScreen.mode == kSaveMode;
  LoadWindowPicture(e, p.screen, saving ? "sys_sv1" : "sys_ld1");
  LoadWindowPicture(e, p.highlight, saving ? "sys_sv2" : "sys_ld2");
  LoadOptional(e, p.on, saving ? "sys_sv_on" : "sys_ld_on");
}

void OpenSaveScreen(Engine& e, int mode, bool fromMenu) {
  // A refusal returns before any sound or state change.
  if (Refused(e, mode)) return;
  PlaySystemEffect(e, kOpenSound);
  CaptureSaveScreen(e);
  FinishTextAnimation(e);
  ReadLastPages(e);
  e.game.overlayScreen = kOverlaySaveLoad;
  if (!fromMenu) StartTransition(e, kOpenTransition);
  SetSkipping(e, false, false);
  e.vars.scene[kCellSkipKey] = 0;
  UpdateMenuEnabling(e, 3);
  SaveScreenState& s = e.saveScreen;
  // The reset clears hover, action and asked slot and sets the thumbnail slot back to -1. Any mode
  // other than save mode opens as load mode.
  s = SaveScreenState{};
  s.open = true;
  s.mode = mode == kSaveMode ? kSaveMode : kLoadMode;
  s.latestSlot = ReadGameRegistryInt(e, "LATEST_SAVE");
  LoadModePictures(e);
  LoadSlotPictures(e);
  CreateWorkPictures(e);
  // Interrupted swaps are repaired before the slots are scanned, so the slot table sees the
  // repaired files.
  RecoverInterruptedSwaps(e);
  ScanSlots(e);
  // A stored value outside 1 to kSlotCount, or one naming an empty slot, shows no latest marker.
  // For example, a stored 0 or a slot deleted since then gives 0.
  if (s.latestSlot < 1 || s.latestSlot > kSlotCount || !e.saves.slotUsed[size_t(s.latestSlot)]) {
    s.latestSlot = 0;
  }
  int page = s.mode == kSaveMode ? e.saves.savePage : e.saves.loadPage;
  // A remembered page beyond the current page count falls back to the first page.
  if (page < 0 || page >= SavePages(e)) page = 0;
  ShowPage(e, page);
}

void CloseSaveScreen(Engine& e) {
  // Closing a screen that is not open does nothing and plays no sound.
  if (!e.saveScreen.open) return;
  PlaySystemEffect(e, kCloseSound);
  ReleasePictures(e);
  e.saveScreen = SaveScreenState{};
  e.game.overlayScreen = kOverlayNone;
  UpdateMenuEnabling(e, 0);
}

void WriteLatestSave(Engine& e) {
  // A latest slot of 0 is written as 0, which the next opening reads back as no marker.
  WriteRegistryInt(e.registry, GameRegistryKey(e.settings), "LATEST_SAVE", e.saveScreen.latestSlot);
}

}  // namespace vesk
