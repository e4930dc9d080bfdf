// The player name entry: the dialog's text input, the full-width rule, the default names and
// the names kept in the registry.
#include <string>

#include "core/engine.h"
#include "core/report.h"
#include "dialog/dialog.h"
#include "dialog/dialog_internal.h"
#include "platform/registry.h"
#include "text/glyph_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr int kNameChars = 12;
constexpr int kNamesCustomisedCell = 6;  // S6
constexpr int kNameCount = 4;
constexpr uint32_t kInputColour = 0xFFFFFFFFu;
constexpr uint32_t kCompositionColour = 0xFFFFE080u;

bool IsLeadByte(uint8_t c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Only two-byte characters: the two-byte steps must end exactly at the end of the text.
bool AllFullWidth(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsLeadByte(static_cast<uint8_t>(text[i]))) i += 2;
  return i == text.size();
}

void NewInput(Engine& e) {
  DialogState& d = e.dialog;
  d.input = TextInputCreate(e.platform, kNameChars, true);
  TextInputActivate(e.platform, d.input);
  d.typedShown = std::string(1, '\0');  // draws again on the next frame
}

// The names are written from the edited one up to "NAME4"; S6 and namesCustomised follow
// whether any name differs from its default.
void SaveNames(Engine& e) {
  EngineSettings& s = e.settings;
  const int customised = s.playerNames != s.defaultPlayerNames ? 1 : 0;
  e.sys.namesCustomised = customised;
  e.vars.scene[kNamesCustomisedCell] = customised;
  const std::string key = GameRegistryKey(s);
  for (int i = e.dialog.editedName; i < kNameCount; ++i) {
    const std::string name = "NAME" + std::to_string(i + 1);
    if (!WriteRegistryText(e.registry, key, name, s.playerNames[size_t(i)])) {
      Report(e, "the player names could not be saved: " + e.registry.lastError);
      break;
    }
  }
}

void StoreName(Engine& e, std::string name) {
  const size_t n = size_t(e.dialog.editedName);
  e.settings.playerNames[n] = std::move(name);
  SaveNames(e);
  CloseDialog(e);
}

void CancelToDefault(Engine& e) {
  StoreName(e, e.settings.defaultPlayerNames[size_t(e.dialog.editedName)]);
}

// The text on a transparent strip as wide as the panel's inside.
void RenderLine(Engine& e, WindowPicture& pic, std::string_view text, uint32_t colour) {
  const int width = e.dialog.panelW > 100 ? e.dialog.panelW - 100 : e.dialog.panelW;
  PixelsHandle pixels = CreatePixels(e.platform, width > 0 ? width : 1, DialogGlyphCellHeight(e));
  FillPixels(e.platform, pixels, 0, 0, 0, 0);
  if (PixelBuffer* buf = GetPixelsAddress(e.platform, pixels)) {
    DrawString(*buf, e.fonts.atlas, text, colour, 0, 0, DialogGlyphSize(e));
  }
  AdoptWindowPixels(e, pic, pixels);
}

}  // namespace

void OpenNameEntry(Engine& e, std::string_view text, int player) {
  if (player < 0 || player >= kNameCount) player = 0;
  const std::string prompt(text.empty() ? DialogText(e, kNameEntryDialog) : text);
  OpenDialog(e, prompt, kNameEntryDialog);
  if (e.dialog.kind == kNameEntryDialog) e.dialog.editedName = player;
}

void StartNameInput(Engine& e) {
  TextInputResetAll(e.platform);
  NewInput(e);
}

void StopNameInput(Engine& e) {
  DialogState& d = e.dialog;
  if (d.input != kNoHandle) TextInputDelete(e.platform, d.input);
  d.input = kNoHandle;
  ReleaseWindowPicture(e, d.typed);
  ReleaseWindowPicture(e, d.composition);
}

void AcceptName(Engine& e) {
  DialogState& d = e.dialog;
  std::string name = TextInputGet(e.platform, d.input);
  if (!AllFullWidth(name)) {
    // Refused: the player types again in a fresh input.
    TextInputResetAll(e.platform);
    d.input = kNoHandle;
    return;
  }
  if (name.empty()) name = e.settings.defaultPlayerNames[size_t(d.editedName)];
  StoreName(e, std::move(name));
}

void UpdateNameEntry(Engine& e) {
  DialogState& d = e.dialog;
  switch (TextInputState(e.platform, d.input)) {
    case -1:
      if (d.input != kNoHandle) TextInputDelete(e.platform, d.input);
      return NewInput(e);
    case 1:
      return AcceptName(e);
    case 2:
      return CancelToDefault(e);
    default:
      return;
  }
}

void DrawNameEntry(Engine& e) {
  DialogState& d = e.dialog;
  const std::string typed = TextInputGet(e.platform, d.input) + "_";
  if (typed != d.typedShown) {
    RenderLine(e, d.typed, typed, kInputColour);
    d.typedShown = typed;
  }
  const std::string composition = TextInputComposition(e.platform);
  if (composition != d.compositionShown) {
    RenderLine(e, d.composition, composition, kCompositionColour);
    d.compositionShown = composition;
  }
  DrawWindowPicture(e, d.typed, d.panelX + 80, d.panelY + 3 * d.panelH / 4 - 20, 255);
  const int cx = d.panelX + 30, cy = d.panelY + d.panelH - 30;
  if (!composition.empty()) DrawWindowPicture(e, d.composition, cx, cy, 255);
  SetTextInputArea(e.platform, cx + e.sys.pictureOffsetX, cy + e.sys.pictureOffsetY);
}

}  // namespace vesk
