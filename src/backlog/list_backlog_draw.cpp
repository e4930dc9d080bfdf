// The full-screen backlog's pictures: the rows of text drawn into the canvas for the current
// offset, and every frame the base, scroll bar, buttons, knob, canvas, exit button and voice icons.
#include <algorithm>

#include "backlog/backlog.h"
#include "backlog/list_backlog_internal.h"
#include "core/engine.h"
#include "text/glyph_text.h"
#include "window/window_cells.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// Scene cells holding the colours of text rows and speaker lines; only their low 24 bits are used.
constexpr int kCellTextColour = 34;
constexpr int kCellReadSpeakerColour = 35;
constexpr int kDefaultLineHeight = 40;
// The separator sits this many pixels below the top of the row above the speaker line.
constexpr int kSeparatorDrop = 16;
constexpr int kCanvasSpare = 20;  // canvas height that holds no full row
// The type-1 hover picture is drawn this many pixels up and left of the button it covers.
constexpr int kHoverButtonInset = 2;

uint32_t Colour(const Engine& e, int cell) {
  return static_cast<uint32_t>(e.vars.scene[cell]) & 0xFFFFFFu;
}

int GlyphSize(const Engine& e) {
  const int cell = e.vars.scene[window_cell::kGlyphWidth];
  // A glyph-width cell of zero or less falls back to the atlas font size.
  return cell > 0 ? cell : e.fonts.atlas.fontSize;
}

const WindowPicture& Part(const Engine& e, int part) {
  return e.window.backlogParts[static_cast<size_t>(part)];
}

// The separator above a speaker line, copied into the canvas and cut at its edges.
void DrawSeparator(Engine& e, int y) {
  const WindowPicture& line = Part(e, kBacklogLine);
  const WindowPicture& canvas = e.backlogView.list.canvas;
  if (line.pixels == kNoHandle || y < 0) return;
  // Clipped to the canvas width and to the height left below y; at or below the canvas bottom h is
  // not positive and nothing is copied.
  const int w = std::min(line.width, canvas.width), h = std::min(line.height, canvas.height - y);
  if (w > 0 && h > 0) CopyPixels(e.platform, line.pixels, 0, 0, w, h, canvas.pixels, 0, y);
}

void DrawRowText(Engine& e, const std::string& text, uint32_t colour, int row) {
  PixelBuffer* buf = GetPixelsAddress(e.platform, e.backlogView.list.canvas.pixels);
  if (buf == nullptr || !e.fonts.atlas.Cells() || text.empty()) return;
  DrawString(*buf, e.fonts.atlas, text, colour, 0, row * e.backlogView.list.lineHeight,
             GlyphSize(e));
}

void DrawLine(Engine& e, const BacklogLine& line, int row) {
  ListBacklogState& l = e.backlogView.list;
  if (line.kind == BacklogLineKind::kText) {
    DrawRowText(e, line.text, Colour(e, kCellTextColour), row);
    return;
  }
  if (line.kind != BacklogLineKind::kSpeaker) return;
  // No separator for a speaker in the top two rows; for row 3 with 40-pixel lines it is copied at
  // y = 96.
  if (row > 1) DrawSeparator(e, (row - 1) * l.lineHeight + kSeparatorDrop);
  DrawRowText(e, line.text, Colour(e, kCellReadSpeakerColour), row);
  // Voice v goes to the icon of row + v, so a speaker with three voices marks its own row and the
  // next two; voices past the visible rows are dropped.
  for (size_t v = 0; v < line.voices.size(); ++v) {
    const size_t target = static_cast<size_t>(row) + v;
    if (target < l.rowVoices.size()) l.rowVoices[target] = line.voices[v];
  }
}

void RemakeCanvasImage(Engine& e) {
  WindowPicture& canvas = e.backlogView.list.canvas;
  // The image is remade from the pixels so the rows just drawn show when the canvas is drawn.
  ReleaseImage(e.platform, canvas.image);
  canvas.image = ImageFromPixels(e.platform, canvas.pixels);
}

void DrawButtons(Engine& e) {
  const ListBacklogState& l = e.backlogView.list;
  const BacklogLayout& g = e.settings.backlog;
  const int x = g.barX + g.buttonX;
  // Type 1 draws only the hovered button, as the hover picture; other types draw both buttons,
  // each taking the next part while it is hovered.
  if (e.systemDefinition.backlogType == 1) {
    const int inset = kHoverButtonInset;
    if (l.hovered == kHoverUp)
      DrawWindowPicture(e, l.hoverButton, x - inset, g.barY + g.upY - inset, 255);
    if (l.hovered == kHoverDown) {
      DrawWindowPicture(e, l.hoverButton, x - inset, g.barY + g.downY - inset, 255);
    }
    return;
  }
  DrawWindowPicture(e, Part(e, kBacklogUp + (l.hovered == kHoverUp ? 1 : 0)), x, g.barY + g.upY,
                    255);
  DrawWindowPicture(e, Part(e, kBacklogDown + (l.hovered == kHoverDown ? 1 : 0)), x,
                    g.barY + g.downY, 255);
}

void DrawVoiceIcons(Engine& e) {
  const ListBacklogState& l = e.backlogView.list;
  const BacklogLayout& g = e.settings.backlog;
  for (size_t n = 0; n < l.rowVoices.size(); ++n) {
    if (l.rowVoices[n].empty()) continue;
    const int row = static_cast<int>(n);
    // Placed exactly where HoveredItem tests for the icons.
    const bool hovered = l.hovered == kHoverVoice + row;
    DrawWindowPicture(e, Part(e, kBacklogVoice + (hovered ? 1 : 0)), g.voiceIconX,
                      g.textY + l.lineHeight * row, 255);
  }
}

}  // namespace

void BuildLineList(Engine& e) {
  ListBacklogState& l = e.backlogView.list;
  const BacklogLayout& g = e.settings.backlog;
  l.lineHeight = g.lineHeight != 0 ? g.lineHeight : kDefaultLineHeight;
  // The spare height holds no full row: textHeight 420 with 40-pixel lines gives 10 rows, and a
  // height under the spare gives 0.
  l.rows = std::max(0, (g.textHeight - kCanvasSpare) / l.lineHeight);
  l.lines = BuildBacklogLines(e.backlog, g.gapLines, BacklogRowBytes(g.textWidth, GlyphSize(e)));
}

void RenderListBacklog(Engine& e) {
  ListBacklogState& l = e.backlogView.list;
  const int lines = static_cast<int>(l.lines.size());
  // Offset 1 shows the last rows: 30 lines and 10 rows give first = 20, and offset 21 gives 0.
  const int first = std::max(0, lines - l.rows + 1 - e.backlogView.offset);
  // Icons are cleared on each render and refilled by DrawLine from the speaker lines now visible.
  l.rowVoices.assign(static_cast<size_t>(l.rows), std::string());
  if (l.canvas.pixels != kNoHandle) {
    FillPixels(e.platform, l.canvas.pixels, 0, 0, 0, 0);
    // Bounded by the canvas height rather than by rows, so one more row may be drawn partly into
    // the spare height; its voices fall outside rowVoices and get no icon.
    for (int r = 0; first + r < lines && r * l.lineHeight < l.canvas.height; ++r) {
      DrawLine(e, l.lines[static_cast<size_t>(first + r)], r);
    }
    RemakeCanvasImage(e);
  }
  const int travel = e.settings.backlog.knobTravel;
  // The knob moves down as first grows: travel 200, 30 lines and 10 rows put first 20 at 200 and
  // first 0 at 0; with no more lines than rows it stays at the top.
  l.knobOffset = lines > l.rows ? travel * first / (lines - l.rows) : 0;
}

void DrawListBacklog(Engine& e) {
  const ListBacklogState& l = e.backlogView.list;
  const BacklogLayout& g = e.settings.backlog;
  const DefRect& exit = e.systemDefinition.backlogExit;
  // Drawn back to front, so later pictures cover earlier ones and the voice icons lie on top.
  DrawWindowPicture(e, l.base, 0, 0, 255);
  DrawWindowPicture(e, Part(e, kBacklogBar), g.barX, g.barY, 255);
  DrawButtons(e);
  DrawWindowPicture(e, Part(e, kBacklogKnob), g.barX + g.knobX, g.barY + g.knobTop + l.knobOffset,
                    255);
  DrawWindowPicture(e, l.canvas, g.textX, g.textY, 255);
  DrawWindowPicture(e, Part(e, kBacklogExit + (l.hovered == kHoverExit ? 1 : 0)), exit.x1, exit.y1,
                    255);
  DrawVoiceIcons(e);
}

}  // namespace vesk
