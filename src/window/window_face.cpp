// The speaker's face picture beside the text: one picture, or a face set of a main picture and
// an optional second one, anchored to the window by the settings, optionally indenting the text.
#include <vector>

#include "core/engine.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/set_lines.h"
#include "window/message_window.h"
#include "window/window_cells.h"
#include "window/window_group.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

namespace wc = window_cell;

// A face set has a main picture and at most one more.
constexpr size_t kFaceSetLines = 2;

// Example: text area 480, face 96, glyph 24 give (480 - 96) / 24 - 1 = 15 characters. A glyph
// width of 0 leaves the cell unchanged.
void SetCharsPerLine(Engine& e, int faceWidth) {
  auto& s = e.vars.scene;
  const int glyph = s[wc::kGlyphWidth];
  if (glyph != 0) s[wc::kCharsPerLine] = (s[wc::kTextAreaWidth] - faceWidth) / glyph - 1;
}

// The width becomes 0 along with the pictures, so FaceWidth gives 0 until a face is shown again.
void HideFace(Engine& e) {
  FaceState& f = e.window.face;
  ReleaseWindowPicture(e, f.main);
  ReleaseWindowPicture(e, f.second);
  f.shown = false;
  f.width = 0;
}

// Anchor 0 puts the left edge at base + x, 1 the centre and 2 the right edge; the window position
// is not used.
int AnchorX(const Engine& e, int x, int width) {
  const int base = e.settings.faceBaseX;
  switch (e.settings.faceAnchorX) {
    case 1:
      return base + x - width / 2;
    case 2:
      return base + x - width;
    default:
      return base + x;
  }
}

// Anchor 0 puts the set's bottom at window bottom + base + y, and 1 centres it on window top +
// base + y. Anchor 2 puts its top at window bottom + y - base.
int AnchorYForSet(Engine& e, int y, int height) {
  const int wy = e.vars.scene[wc::kWindowY], wh = e.window.height;
  const int base = e.settings.faceBaseY;
  switch (e.settings.faceAnchorY) {
    case 1:
      return wy + base + y - height / 2;
    case 2:
      return wy + wh + y - base;
    default:
      return wy + wh + base + y - height;
  }
}

// A single picture has no offset. Anchor 1 puts its top at window bottom + base, 0 its bottom
// there, and 2 reuses the previous face's y.
int AnchorYForPicture(Engine& e, int height, int previous) {
  const int wy = e.vars.scene[wc::kWindowY], wh = e.window.height;
  const int base = e.settings.faceBaseY;
  switch (e.settings.faceAnchorY) {
    case 1:
      return wy + wh + base;
    case 2:
      return previous;
    default:
      return wy + wh + base - height;
  }
}

struct FaceLines {
  bool isSet = false;
  std::vector<SetLine> lines;
};

// The picture lines of `name`: a face set's lines, or the name itself at (0, 0).
bool ReadFaceLines(Engine& e, const std::string& name, FaceLines& out) {
  // name must not be empty; SetFace returns before this on an empty name.
  out.isSet = name[0] == '#';
  if (!out.isSet) {
    out.lines = {SetLine{name, 0, 0, false}};
    return true;
  }
  // This fails when the set is unknown or yields no lines. At most kFaceSetLines lines are read,
  // so any further lines are ignored.
  return FindSetLines(e.startup.sets.spriteAliases, name, kFaceSetLines, out.lines) &&
         !out.lines.empty();
}

}  // namespace

void ClearFace(Engine& e) {
  HideFace(e);
  SetCharsPerLine(e, 0);
}

void SetFace(Engine& e, std::string_view rawName, int effect) {
  const std::string name = NormalizeName(e, rawName);
  if (name.empty()) {
    ClearFace(e);
    StartLayerTransition(e, effect);
    return;
  }
  FaceLines face;
  WindowPicture main;
  // The main picture is loaded into a local first, so a failure leaves the current face and its
  // pictures untouched.
  if (!ReadFaceLines(e, name, face) || !LoadWindowPicture(e, main, face.lines[0].name)) {
    ReportMissingPicture(e, name);  // the face shown so far stays
    return;
  }
  FaceState& f = e.window.face;
  // Read before HideFace so that anchor 2 can keep the old face's height on screen.
  const int previousY = f.y;
  HideFace(e);
  f.main = main;
  const SetLine& first = face.lines[0];
  f.x = AnchorX(e, first.x, main.width);
  f.y = face.isSet ? AnchorYForSet(e, first.y, main.height)
                   : AnchorYForPicture(e, main.height, previousY);
  // The second picture is optional. If it fails to load, f.second stays released by HideFace and
  // the old offsets stay.
  if (face.lines.size() > 1 && LoadWindowPicture(e, f.second, face.lines[1].name)) {
    f.secondDx = face.lines[1].x;
    f.secondDy = face.lines[1].y;
  }
  f.shown = true;
  f.name = name;
  f.alpha = 255;
  // Only with faceIndentsText does the face narrow the lines; otherwise the width stays 0 and
  // chars per line is left alone.
  if (e.settings.faceIndentsText != 0) {
    f.width = main.width;
    SetCharsPerLine(e, f.width);
  }
  StartLayerTransition(e, effect);
}

int FaceWidth(Engine& e) {
  return e.window.face.shown ? e.window.face.width : 0;
}

void DrawFace(Engine& e, int frameAlpha) {
  const WindowState& w = e.window;
  const FaceState& f = w.face;
  if (!f.shown) return;
  DrawWindowPicture(e, f.main, f.x, f.y, f.alpha);
  DrawWindowPicture(e, f.second, f.x + f.secondDx, f.y + f.secondDy, f.alpha);
  // The frame's over-face picture fades with the frame and is left out in full-screen style 1; the
  // face itself uses its own alpha.
  if (w.style != 1) {
    DrawWindowPicture(e, w.overFace, e.vars.scene[wc::kWindowX], e.vars.scene[wc::kWindowY],
                      frameAlpha);
  }
}

}  // namespace vesk
