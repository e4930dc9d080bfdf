// Opening and closing the dialog: its texts, pictures, text lines and layout.
#include <string>
#include <vector>

#include "choice/choice_state.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "dialog/dialog.h"
#include "dialog/dialog_internal.h"
#include "graphics/layers.h"
#include "play/play_state.h"
#include "script/interpreter.h"
#include "sound/sound.h"
#include "text/glyph_text.h"
#include "text/message_text.h"
#include "window/message_window.h"
#include "window/window_cells.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr int kOpenSound = 5;
// The size of the box made from window parts when the game has no "sys_panel" picture.
constexpr int kStandInPanelW = 400, kStandInPanelH = 160;
constexpr uint32_t kTextColour = 0xFFFFFFFFu;
constexpr uint32_t kHoverColour = 0xFFFFFF60u;

// Button labels for games without button pictures: "はい", "いいえ", "ＯＫ".
constexpr const char* kYesLabel = "\x82\xCD\x82\xA2";
constexpr const char* kNoLabel = "\x82\xA2\x82\xA2\x82\xA6";
constexpr const char* kOkLabel = "\x82\x6E\x82\x6A";

// Maps a kind to its system message; kind 10 and any unlisted kind fall to the can't-save text.
DialogTextId TextOf(int kind) {
  switch (kind) {
    case kNameEntryDialog:
      return kTextConfirmChangeName;
    case kQuitDialog:
      return kTextConfirmExit;
    case kTitleDialog:
      return kTextConfirmTitle;
    case kOverSaveDialog:
      return kTextConfirmOverSave;
    case kDeleteSaveDialog:
      return kTextConfirmDelete;
    case kQuickSaveNotice:
      return kTextConfirmQuickSave;
    case kLoadDialog:
      return kTextConfirmLoad;
    case kEndRecollectionDialog:
      return kTextConfirmKaiso;
    case kOverCopyDialog:
      return kTextConfirmOverCopy;
    default:
      return kTextConfirmCantSave;
  }
}

// A box from the window parts, four characters wide, with the label centred on it.
void MakeStandInButton(Engine& e, WindowPicture& pic, const char* label, uint32_t colour) {
  // With the default glyph size 28 the box is 112x44, and the label sits (44 - 50) / 2 + 2 = -1
  // pixels down when the atlas has no cell height.
  const int size = DialogGlyphSize(e), w = 4 * size, h = size + 16;
  PixelsHandle box = MakePartsBox(e, w, h);
  // When the pixels give no address the box is kept without its label.
  if (PixelBuffer* buf = GetPixelsAddress(e.platform, box)) {
    const int y = (h - DialogGlyphCellHeight(e)) / 2 + 2;
    DrawStringCentred(*buf, e.fonts.atlas, label, colour, y, size);
  }
  AdoptWindowPixels(e, pic, box);
}

void LoadButtonPair(Engine& e, WindowPicture (&pair)[2], const char* normal, const char* hovered) {
  LoadWindowPicture(e, pair[0], normal);
  LoadWindowPicture(e, pair[1], hovered);
}

// A missing pair is made from the OK pictures, and those from labelled boxes.
void CompleteButtonPair(Engine& e, WindowPicture (&pair)[2], const char* label) {
  // Only the normal picture is checked; a loaded normal picture with no hovered one stays as it
  // is, and DrawButton then draws the normal one on hover too.
  if (pair[0].loaded()) return;
  MakeStandInButton(e, pair[0], label, kTextColour);
  MakeStandInButton(e, pair[1], label, kHoverColour);
}

void LoadDialogPictures(Engine& e, DialogPictures& p) {
  // The panel always ends up with pixels, since Layout takes the panel's size from it.
  if (!LoadWindowPicture(e, p.panel, "sys_panel")) {
    AdoptWindowPixels(e, p.panel, MakePartsBox(e, kStandInPanelW, kStandInPanelH));
  }
  LoadWindowPicture(e, p.backdrop, "sys_panel_back");
  LoadButtonPair(e, p.ok, "sys_panel_o1", "sys_panel_o2");
  LoadButtonPair(e, p.yes, "sys_panel_y1", "sys_panel_y2");
  LoadButtonPair(e, p.no, "sys_panel_n1", "sys_panel_n2");
  // A game with OK pictures but no yes pictures uses the OK pictures for yes.
  if (!p.yes[0].loaded() && p.ok[0].loaded()) {
    LoadButtonPair(e, p.yes, "sys_panel_o1", "sys_panel_o2");
  }
  CompleteButtonPair(e, p.ok, kOkLabel);
  CompleteButtonPair(e, p.yes, kYesLabel);
  CompleteButtonPair(e, p.no, kNoLabel);
}

// "a\nb" gives "a" and "b"; a trailing newline adds an empty last line, and an empty text gives
// one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', start)) {
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The lines in the message font on a transparent panel-sized picture, each centred by its
// length, the block centred on the text line `top`.
void MakeTextLines(Engine& e, DialogState& d, std::string_view text) {
  PixelsHandle pixels = CreatePixels(e.platform, d.panelW, d.panelH);
  FillPixels(e.platform, pixels, 0, 0, 0, 0);
  PixelBuffer* buf = GetPixelsAddress(e.platform, pixels);
  // The block's centre line defaults to a quarter of the panel's height unless the settings give
  // one.
  const int top = e.settings.dialogTextTop != 0 ? e.settings.dialogTextTop : d.panelH / 4;
  const std::vector<std::string_view> lines = SplitLines(text);
  const int n = static_cast<int>(lines.size());
  for (int i = 0; buf != nullptr && i < n; ++i) {
    // Lines are 32 pixels apart, centred on `top`: with two lines and top 40, y is 24 and 56,
    // whose middle is 40; a single line sits at top.
    const int y = 32 * i + top - 16 * n + 16;
    DrawStringCentred(*buf, e.fonts.atlas, lines[size_t(i)], kTextColour, y, DialogGlyphSize(e));
  }
  AdoptWindowPixels(e, d.pictures.text, pixels);
}

void MakeText(Engine& e, DialogState& d, std::string_view text) {
  // A text starting with '>' names a picture to load; the rest is the picture's name.
  d.pictureText = !text.empty() && text[0] == '>';
  if (d.pictureText) {
    LoadWindowPicture(e, d.pictures.text, text.substr(1));
  } else {
    MakeTextLines(e, d, text);
  }
}

// Must run after the pictures are loaded and before MakeText, which sizes the text picture from
// panelW and panelH.
void Layout(Engine& e, DialogState& d) {
  const DialogPictures& p = d.pictures;
  const EngineSettings& s = e.settings;
  d.panelW = p.panel.width;
  d.panelH = p.panel.height;
  d.panelX = (e.sys.screenWidth - d.panelW) / 2;
  d.panelY = (e.sys.screenHeight - d.panelH) / 2;
  // Every button is hit-tested with the size of the normal no picture.
  d.buttonW = p.no[0].width;
  d.buttonH = p.no[0].height;
  // Yes is centred at a quarter of the panel's width and no at three quarters, 16 pixels above its
  // bottom: with panelX 440, panelW 400 and buttonW 112, yesX is 484 and noX is 684.
  d.yesX = d.panelX + d.panelW / 4 - d.buttonW / 2 + s.dialogYesOffset.x;
  d.noX = d.panelX + 3 * d.panelW / 4 - d.buttonW / 2 + s.dialogNoOffset.x;
  const int baseY = d.panelY + d.panelH - d.buttonH - 16;
  d.yesY = baseY + s.dialogYesOffset.y;
  d.noY = baseY + s.dialogNoOffset.y;
  if (d.kind == kCantSaveNotice) {
    // The single button moves halfway between the two places: x 584 in the example above, centred
    // on the panel.
    d.noX = (d.yesX + d.noX) / 2;
    d.noY = (d.yesY + d.noY) / 2;
  }
}

void ReleaseDialogPictures(Engine& e, DialogPictures& p) {
  for (WindowPicture* pic : {&p.panel, &p.backdrop, &p.yes[0], &p.yes[1], &p.no[0], &p.no[1],
                             &p.ok[0], &p.ok[1], &p.text}) {
    ReleaseWindowPicture(e, *pic);
  }
}

// Title and recollection questions that the game has locked away are answered at once.
bool AnsweredWithoutAsking(Engine& e, int kind, DialogYes onYes) {
  // Only state 2 of titleReturnLocked answers without asking; a returned true means no dialog
  // opens.
  if (e.game.titleReturnLocked != 2) return false;
  if (kind == kTitleDialog) {
    ReturnToTitle(e);
    return true;
  }
  if (kind == kEndRecollectionDialog) {
    if (onYes != nullptr) onYes(e);
    return true;
  }
  return false;
}

void ShowDialog(Engine& e, std::string_view text, int kind, DialogYes onYes) {
  // Any dialog already open is closed first, which releases its pictures and name input before
  // this one's state is set.
  CloseDialog(e);
  PlaySystemEffect(e, kOpenSound);
  UpdateMenuEnabling(e, 3);
  FinishTextAnimation(e);
  SetSkipping(e, false, false);
  DialogState& d = e.dialog;
  d.kind = kind;
  d.onYes = onYes;
  LoadDialogPictures(e, d.pictures);
  Layout(e, d);
  MakeText(e, d, text);
  e.game.confirmOpen = kind;
  // When the setting asks for it, the pointer is moved to the centre of the yes button.
  if (e.vars.settings[kSlotCursorToChoice] != 0 && HasYesButton(d)) {
    SetMousePos(e.platform, d.yesX + d.buttonW / 2, d.yesY + d.buttonH / 2);
  }
  if (kind == kNameEntryDialog) StartNameInput(e);
  // The quick-save notice has no opening animation; DrawDialog fades it instead.
  if (kind == kQuickSaveNotice) d.openingFrame = kOpeningFrames;
}

}  // namespace

// As the choice buttons: the message text's glyph cell with 4 pixels to spare.
int DialogGlyphSize(const Engine& e) {
  const int cell = e.vars.scene[window_cell::kGlyphWidth];
  // With no glyph width in the scene cell, a font size of 24, or 24 when the atlas has none, gives
  // 28.
  if (cell > 0) return cell + 4;
  return (e.fonts.atlas.fontSize > 0 ? e.fonts.atlas.fontSize : 24) + 4;
}

int DialogGlyphCellHeight(const Engine& e) {
  // Without an atlas cell height this is the glyph size plus 22, 50 by default.
  return e.fonts.atlas.cellHeight > 0 ? e.fonts.atlas.cellHeight : DialogGlyphSize(e) + 22;
}

std::string_view DialogText(const Engine& e, int kind) {
  return e.systemMessages.texts[size_t(TextOf(kind))];
}

void OpenDialog(Engine& e, std::string_view text, int kind, DialogYes onYes) {
  // Nothing opens while a movie plays or for a kind outside 1 to 10.
  if (e.game.moviePlaying != 0 || kind < kNameEntryDialog || kind > kCantSaveNotice) return;
  if (AnsweredWithoutAsking(e, kind, onYes)) return;
  // The text may be the one a screen keeps in the dialog itself; copy it before the reset.
  const std::string copy(text);
  ShowDialog(e, copy, kind, onYes);
}

void OpenDialog(Engine& e, int kind, DialogYes onYes) {
  OpenDialog(e, DialogText(e, kind), kind, onYes);
}

void CloseDialog(Engine& e) {
  DialogState& d = e.dialog;
  // Does nothing when no dialog is open, so it can be called freely before opening one.
  if (d.kind == 0) return;
  StopNameInput(e);
  ReleaseDialogPictures(e, d.pictures);
  d = DialogState{};
  e.game.confirmOpen = 0;
  // Menus are re-enabled only when no overlay screen is up to keep its own enabling.
  if (e.game.overlayScreen == kOverlayNone) UpdateMenuEnabling(e, 0);
}

void ReturnToTitle(Engine& e) {
  ResetPlayState(e);
  e.vars.scene[kCellPlayKind] = 0;
  SetBackground(e, "S000", 0);
  LoadScript(e, "stitle", false);
}

}  // namespace vesk
