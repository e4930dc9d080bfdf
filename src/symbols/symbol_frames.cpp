// The pictures of a symbol slot: loaded by name (a GRA_S frame is cut from its sheet), with an
// optional back picture NAME_B, and kept as pixels so the images can be made again.
#include <string>

#include "archive/assets.h"
#include "core/engine.h"
#include "script/report_script_error.h"
#include "symbols/symbol_internal.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

void ReportMissingFrame(Engine& e, const std::string& name) {
  // "GRA:" + name + " がない" (is missing)
  ReportScriptError(e, ScriptErrorKind::kRun, "GRA:" + name + " \x82\xaa\x82\xc8\x82\xa2");
}

// The frame's own picture: the whole picture, or its cell of a columns x rows sheet.
PixelsHandle LoadFramePixels(Engine& e, const SymbolFrame& frame, const std::string& name) {
  PixelsHandle whole = LoadImage(e, name);
  if (whole == kNoHandle || frame.cell < 0) return whole;
  Platform& p = e.platform;
  int w = 0, h = 0;
  GetPixelsSize(p, whole, w, h);
  const int cw = w / frame.columns, ch = h / frame.rows;
  PixelsHandle cell = kNoHandle;
  if (cw > 0 && ch > 0) {
    cell = CreatePixels(p, cw, ch);
    CopyPixels(p, whole, frame.cell % frame.columns * cw, frame.cell / frame.columns * ch, cw, ch,
               cell, 0, 0);
  }
  ReleasePixels(p, whole);
  return cell;
}

}  // namespace

void LoadSymbolFrame(Engine& e, SymbolFrame& frame) {
  if (frame.pixels != kNoHandle || frame.name.empty()) return;
  Platform& p = e.platform;
  frame.pixels = LoadFramePixels(e, frame, frame.name);
  if (frame.pixels == kNoHandle) {
    ReportMissingFrame(e, frame.name);
    return;
  }
  GetPixelsSize(p, frame.pixels, frame.width, frame.height);
  frame.image = ImageFromPixels(p, frame.pixels);
  frame.backPixels = LoadFramePixels(e, frame, frame.name + "_B");
  if (frame.backPixels != kNoHandle) frame.backImage = ImageFromPixels(p, frame.backPixels);
}

void LoadSymbolFrames(Engine& e, SymbolSlot& s) {
  for (SymbolFrame& frame : s.frames) LoadSymbolFrame(e, frame);
}

void FreeSymbolFrame(Engine& e, SymbolFrame& frame) {
  Platform& p = e.platform;
  ReleaseImage(p, frame.image);
  ReleasePixels(p, frame.pixels);
  ReleaseImage(p, frame.backImage);
  ReleasePixels(p, frame.backPixels);
  frame.image = frame.backImage = kNoHandle;
  frame.pixels = frame.backPixels = kNoHandle;
}

void FreeSymbolFrames(Engine& e, SymbolSlot& s) {
  for (SymbolFrame& frame : s.frames) FreeSymbolFrame(e, frame);
  s.frames.clear();
  s.loadedFrame = 0;
}

void RebuildSymbolImages(Engine& e, int slot) {
  Platform& p = e.platform;
  for (int i = 0; i < kSymbolSlots; ++i) {
    if (slot >= 0 && slot != i) continue;
    for (SymbolFrame& frame : e.symbols.slots[static_cast<size_t>(i)].frames) {
      ReleaseImage(p, frame.image);
      ReleaseImage(p, frame.backImage);
      frame.image = frame.pixels != kNoHandle ? ImageFromPixels(p, frame.pixels) : kNoHandle;
      frame.backImage =
          frame.backPixels != kNoHandle ? ImageFromPixels(p, frame.backPixels) : kNoHandle;
    }
  }
}

}  // namespace vesk
