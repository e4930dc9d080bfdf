// What the message text's own files share: the scene cells it reads, the grid it lays glyphs on
// and the queue of items.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/message_state.h"
#include "window/window_cells.h"

namespace vesk {

struct Engine;

enum MessageCell : int {
  kCellDefaultStyle = 23,
  kCellUnreadColour = 30,
  kCellReadColour = 31,
  kCellIconX = window_cell::kClickIconX,  // the window's geometry, kept by the window
  kCellIconY = window_cell::kClickIconY,
  kCellWindowX = window_cell::kWindowX,
  kCellWindowY = window_cell::kWindowY,
  kCellTextOriginX = window_cell::kTextOriginX,
  kCellTextOriginY = window_cell::kTextOriginY,
  kCellCharsPerLine = window_cell::kCharsPerLine,
  kCellLinesPerPage = window_cell::kLinesPerPage,
  kCellGlyphWidth = window_cell::kGlyphWidth,
  kCellLineHeight = window_cell::kLineHeight,
};

int SceneCell(const Engine& e, int cell);
uint32_t CellColour(const Engine& e, int cell);  // 0xRRGGBB of a colour cell
int FaceIndent(Engine& e);                       // how far a shown face indents the text
bool Skipping(const Engine& e);

// The grid.
void StartNewLine(Engine& e);  // next line at the indentation
void StartPageTop(Engine& e);  // top-left of the page ("P", a clear)

// The queue.
void QueueGridGlyph(Engine& e, uint32_t code);  // at the current column; advances it
void QueueSizedGlyph(Engine& e, uint32_t code, int size, int x, int y, uint32_t colour);
void QueueEvent(Engine& e, int code, int countdown);
void FreeItems(Engine& e);

// Walks one line (tags, breaks, characters) from the current position, then starts a new line.
void LayOutText(Engine& e, std::string_view text);

// A tag event the reveal has reached; true while it must keep waiting.
bool FireEvent(Engine& e, size_t index);

}  // namespace vesk
