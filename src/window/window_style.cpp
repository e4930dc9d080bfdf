// The three window styles: 0 the framed window of the settings, 1 text over the whole screen
// without a frame, 2 the picture and geometry CHG_TW gave. The geometry lives in scene cells
// 184..195 so saves keep it; the window image is made from the style's picture.
#include "core/engine.h"
#include "graphics/picture_cache.h"
#include "graphics/pixel_buffers.h"
#include "window/message_window.h"
#include "window/window_cells.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

namespace wc = window_cell;

int32_t& Cell(Engine& e, int n) {
  return e.vars.scene[size_t(n)];
}

void SetTextCells(Engine& e, const MessageWindowStyle& m) {
  Cell(e, wc::kTextOriginX) = m.textOriginX;
  Cell(e, wc::kTextOriginY) = m.textOriginY;
  Cell(e, wc::kTextAreaWidth) = m.textAreaWidth;
  Cell(e, wc::kTextAreaHeight) = m.textAreaHeight;
  Cell(e, wc::kCharsPerLine) = m.charsPerLine;
  Cell(e, wc::kLinesPerPage) = m.linesPerPage;
  Cell(e, wc::kGlyphWidth) = m.glyphWidth;
  Cell(e, wc::kLineHeight) = m.lineHeight;
}

void ApplyFramedStyle(Engine& e) {
  const MessageWindowStyle m = StyleMetrics(e.settings, 0);
  Cell(e, wc::kWindowX) = m.windowX;
  Cell(e, wc::kWindowY) = m.windowY;
  SetTextCells(e, m);
  Cell(e, wc::kPlateX) = e.settings.namePlateOffset.x;
  Cell(e, wc::kPlateY) = e.settings.namePlateOffset.y;
}

void ApplyFullScreenStyle(Engine& e) {
  Cell(e, wc::kWindowX) = 0;
  Cell(e, wc::kWindowY) = 0;
  SetTextCells(e, StyleMetrics(e.settings, 1));
}

// "sys_tw" with every pixel's colour replaced by the player's plain window colour, alpha kept.
PixelsHandle PlainColoured(Engine& e, PixelsHandle source) {
  PixelsHandle copy = ClonePixels(e, source, true);
  PixelBuffer* buf = GetPixelsAddress(e.platform, copy);
  if (buf == nullptr) return copy;
  const auto& g = e.vars.settings;
  const uint8_t bgr[3] = {uint8_t(g[wc::kColorBlue]), uint8_t(g[wc::kColorGreen]),
                          uint8_t(g[wc::kColorRed])};
  for (size_t i = 0; i + 3 < buf->data.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) buf->data[i + c] = bgr[c];
  }
  return copy;
}

void MakeFramedImage(Engine& e) {
  WindowState& w = e.window;
  const WindowPicture& src = w.frameSource;
  if (!src.loaded()) {
    ReleaseWindowPicture(e, w.frame);
    w.width = e.settings.messageStyles[0].windowWidth;
    w.height = e.settings.messageStyles[0].windowHeight;
    return;
  }
  const bool plain = e.vars.settings[wc::kPlainColor] != 0;
  AdoptWindowPixels(e, w.frame,
                    plain ? PlainColoured(e, src.pixels) : ClonePixels(e, src.pixels, true));
  w.width = w.frame.width;
  w.height = w.frame.height;
}

void MakeChangedImage(Engine& e) {
  WindowState& w = e.window;
  if (!LoadWindowPicture(e, w.frame, w.changedPicture)) {
    if (!w.changedPicture.empty()) ReportMissingPicture(e, w.changedPicture);
    return;
  }
  w.width = w.frame.width;
  w.height = w.frame.height;
}

}  // namespace

MessageWindowStyle StyleMetrics(const EngineSettings& s, int index) {
  MessageWindowStyle m = s.messageStyles[size_t(index == 1 ? 1 : 0)];
  if (s.textMetricsFromArea != 0) {
    if (m.glyphWidth != 0) m.charsPerLine = m.textAreaWidth / m.glyphWidth - 1;
    if (m.lineHeight != 0) m.linesPerPage = (m.textAreaHeight - 10) / m.lineHeight;
  }
  return m;
}

void RemakeWindowImage(Engine& e) {
  switch (e.window.style) {
    case 0:
      MakeFramedImage(e);
      break;
    case 2:
      MakeChangedImage(e);
      break;
    default:
      break;  // the full-screen style keeps the last image and never draws it
  }
}

void SetWindowStyle(Engine& e, int style) {
  if (style == e.window.style || style < 0 || style > 2) return;
  e.window.style = style;
  switch (style) {
    case 0:
      ApplyFramedStyle(e);
      break;
    case 1:
      ApplyFullScreenStyle(e);
      break;
    default: {
      const MessageWindowStyle m = e.settings.messageStyles[0];
      Cell(e, wc::kGlyphWidth) = m.glyphWidth;
      Cell(e, wc::kLineHeight) = m.lineHeight;
      break;
    }
  }
  RemakeWindowImage(e);
}

void ChangeWindow(Engine& e, std::string_view picture) {
  e.window.changedPicture = std::string(picture);
  e.window.style = -1;  // style 2 is applied again with the new picture
  SetWindowStyle(e, 2);
}

}  // namespace vesk
