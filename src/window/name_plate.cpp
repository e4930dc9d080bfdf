// The name plate: the speaker's name drawn in glyphs into the name buffer, shown on the plate
// picture (plate style 0) or alone, and kept or hidden when the page is cleared.
#include "core/engine.h"
#include "text/glyph_text.h"
#include "window/message_window.h"
#include "window/window_cells.h"
#include "window/window_group.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

namespace wc = window_cell;

// Only the state changes; the name, the buffer and the image are left as they are, and
// ClearNamePlate clears those itself.
void HidePlate(Engine& e) {
  e.window.namePlate.state = kPlateHidden;
}

// Draws the name into the cleared buffer and makes the plate's image from it.
void RenderName(Engine& e, uint32_t colour) {
  // The old image is released before the new render, so each render holds at most one image
  // handle; if the buffer has no pixels, the plate is left with no image at all.
  NamePlate& n = e.window.namePlate;
  if (n.image != kNoHandle) ReleaseImage(e.platform, n.image);
  n.image = kNoHandle;
  PixelBuffer* buf = GetPixelsAddress(e.platform, n.buffer);
  if (buf == nullptr) return;
  FillPixels(e.platform, n.buffer, 0, 0, 0, 0);
  const GlyphAtlas& atlas = e.fonts.atlas;
  // When the atlas has no cells, the cleared buffer still becomes the image, so the plate is drawn
  // without text.
  if (atlas.Cells()) {
    // The name always uses style 0's glyph width, whatever the current window style, and
    // NamePlateTextX centres with that same width.
    const int cell = e.settings.messageStyles[0].glyphWidth;
    DrawString(*buf, atlas, n.name, colour, NamePlateTextX(e, n.name.size()), 0, cell);
  }
  n.image = ImageFromPixels(e.platform, n.buffer);
}

}  // namespace

// Example: a buffer 200 wide, glyph width 16 and an 8-byte name give 100 - 8 * 16 / 4 - 16 / 2 =
// 60. The result goes negative for long enough names.
int NamePlateTextX(const Engine& e, size_t nameBytes) {
  if (e.settings.centreSpeakerName == 0) return 0;
  const int g = e.settings.messageStyles[0].glyphWidth;
  return e.settings.nameBufferWidth / 2 - int(nameBytes) * g / 4 - g / 2;
}

// An empty name only hides the plate; the previous name and image stay until the next render or
// ClearNamePlate.
void SetSpeakerPlate(Engine& e, const std::string& name, uint32_t colour) {
  NamePlate& n = e.window.namePlate;
  if (name.empty()) {
    HidePlate(e);
    return;
  }
  n.name = name;
  RenderName(e, colour);
  n.state = kPlateShown;
}

// Plate styles other than 0 always hide at a page clear. In style 0 a shown plate becomes kept, or
// hidden when scene cell kKeepPlateOff is 1; hidden or kept plates stay as they are.
void NamePlateAtPageClear(Engine& e) {
  NamePlate& n = e.window.namePlate;
  if (e.settings.namePlateStyle != 0) {
    HidePlate(e);
  } else if (n.state == kPlateShown) {
    n.state = e.vars.scene[wc::kKeepPlateOff] == 1 ? kPlateHidden : kPlateKept;
  }
}

// A plate set again since the page clear is shown, not kept, so it stays.
void HideKeptNamePlate(Engine& e) {
  if (e.window.namePlate.state == kPlateKept) HidePlate(e);
}

void ClearNamePlate(Engine& e) {
  NamePlate& n = e.window.namePlate;
  HidePlate(e);
  n.name.clear();
  if (n.buffer != kNoHandle) FillPixels(e.platform, n.buffer, 0, 0, 0, 0);
  if (n.image != kNoHandle) ReleaseImage(e.platform, n.image);
  n.image = kNoHandle;
}

void DrawNamePlate(Engine& e, int textAlpha) {
  const WindowState& w = e.window;
  const NamePlate& n = w.namePlate;
  if (n.state == kPlateHidden) return;
  const auto& s = e.vars.scene;
  const int wx = s[wc::kWindowX], wy = s[wc::kWindowY];
  const Point16 text = e.settings.nameTextOffset;
  // A temporary picture over the name buffer's handles, sized from the settings rather than from
  // the image.
  WindowPicture name{n.buffer, n.image, e.settings.nameBufferWidth, e.settings.nameBufferHeight};
  if (e.settings.namePlateStyle != 0) {
    DrawWindowPicture(e, name, wx + text.x, wy + text.y, textAlpha);
    return;
  }
  const int px = wx + s[wc::kPlateX], py = wy + s[wc::kPlateY];
  // The plate picture takes the opacity setting directly, not the fading window alpha, while the
  // name takes the text alpha.
  DrawWindowPicture(e, w.plate, px, py, e.vars.settings[wc::kOpacity]);
  DrawWindowPicture(e, name, px + text.x, py + text.y, textAlpha);
}

}  // namespace vesk
