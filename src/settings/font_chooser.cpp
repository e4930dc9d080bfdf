// The font chooser of control 30: the installed faces in columns of 16, 48 to a page, a bold
// switch, page arrows and an apply button that rebuilds the message font from the chosen face.
#include <algorithm>
#include <string>

#include "core/engine.h"
#include "settings/settings_internal.h"
#include "text/font_list.h"
#include "text/font_setup.h"
#include "text/small_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// The list geometry: each name cell is kColumnWidth by kRowHeight, and a page holds three full
// columns (3 × 16 = 48), whatever number of columns the chooser shows.
constexpr int kColumnWidth = 200, kRowHeight = 20, kRowsPerColumn = 16, kNamesPerPage = 48;
constexpr int kListTop = 32, kHeaderTop = 4, kHeaderHeight = 20;
constexpr uint32_t kHoverColour = 0xFFFFFF00u, kChosenColour = 0xFF00FF00u;
constexpr uint32_t kPlainColour = 0xFFD0D0D0u;

// The header cells, side by side from the right half of the first column on.
enum HeaderCell : int { kBold = -2, kApply = -3, kPreviousPage = -4, kNextPage = -5 };
// A header cell; x and width are measured from the chooser's left edge, and ItemAt uses exactly
// this span for hit testing.
struct Cell {
  int id, x, width;
  const char* label;  // Shift-JIS
};
constexpr Cell kHeader[] = {
    {kBold, 150, 50, "\x91\xBE\x8E\x9A"},                    // "太字"
    {kApply, 210, 100, "\x93\x4B\x97\x70\x8F\x49\x97\xB9"},  // "適用終了"
    {kPreviousPage, 320, 18, "\x81\xA9"},                    // "←"
    {kNextPage, 340, 18, "\x81\xA8"},                        // "→"
};

// Rounds up and never gives less than one page. For example, 50 names make (50 + 47) / 48 = 2
// pages, and an empty list still counts as 1, so the modulo in PressFontChooser never divides by
// zero.
int Pages(const FontChooser& f) {
  return std::max(1, (int(f.names.size()) + kNamesPerPage - 1) / kNamesPerPage);
}

// The last page is the only one that can be short: with 50 names, page 1 holds 50 − 48 = 2.
int NamesOnPage(const FontChooser& f) {
  return std::min(kNamesPerPage, int(f.names.size()) - f.page * kNamesPerPage);
}

// The page arrows appear only when there is more than one page. ItemAt uses the same test, so a
// hidden arrow can't be pressed.
bool CellShown(const FontChooser& f, const Cell& c) {
  return (c.id != kPreviousPage && c.id != kNextPage) || Pages(f) > 1;
}

uint32_t CellColour(const FontChooser& f, const Cell& c) {
  if (f.hovered == c.id) return kHoverColour;
  return c.id == kBold && f.bold != 0 ? kChosenColour : kPlainColour;
}

// i is the index on the page, but chosen is an index into the whole list, hence the page offset.
uint32_t NameColour(const FontChooser& f, int i) {
  if (f.hovered == i) return kHoverColour;
  return f.page * kNamesPerPage + i == f.chosen ? kChosenColour : kPlainColour;
}

// Draws the chooser's picture again from its state.
void Repaint(Engine& e, FontChooser& f) {
  const int w = kColumnWidth * f.columns, h = kRowHeight * f.rows + kListTop;
  const PixelsHandle px = CreatePixels(e.platform, w, h);
  FillPixels(e.platform, px, 64, 64, 64, 208);
  for (const Cell& c : kHeader) {
    if (CellShown(f, c))
      DrawSmallText(e, c.label, c.x, kHeaderTop, px, CellColour(f, c), c.width + 16);
  }
  for (int i = 0; i < NamesOnPage(f); ++i) {
    const std::string& name = f.names[size_t(f.page * kNamesPerPage + i)];
    DrawSmallText(e, name, kColumnWidth * (i / kRowsPerColumn) + 8,
                  kRowHeight * (i % kRowsPerColumn) + kListTop, px, NameColour(f, i), kColumnWidth);
  }
  AdoptWindowPixels(e, f.picture, px);
}

// What lies under the pointer: a header cell, a name's index on the page, or -1.
int ItemAt(const Engine& e, const FontChooser& f) {
  // Pointer position relative to the chooser's top-left corner.
  const int x = e.sys.pointerX - f.x, y = e.sys.pointerY - f.y;
  if (x < 0 || x >= kColumnWidth * f.columns || y < 0) return -1;
  if (y >= kHeaderTop && y < kHeaderTop + kHeaderHeight) {
    for (const Cell& c : kHeader) {
      if (CellShown(f, c) && x >= c.x && x < c.x + c.width) return c.id;
    }
    return -1;
  }
  if (y < kListTop) return -1;
  // Names fill each column top to bottom, then move to the next column. For example, row 3 of
  // column 1 is page index 16 + 3 = 19.
  const int row = (y - kListTop) / kRowHeight, column = x / kColumnWidth;
  const int i = column * kRowsPerColumn + row;
  // row < rows rejects the area below the last row; the NamesOnPage check rejects empty cells on a
  // short page.
  return row < f.rows && i < NamesOnPage(f) ? i : -1;
}

void Apply(Engine& e, FontChooser& f) {
  // A negative chosen leaves the font name as it was, and only the bold switch is applied.
  if (f.chosen >= 0) e.settings.fontName = f.names[size_t(f.chosen)];
  e.settings.fontBold = f.bold;
  // Runs after the settings fields are written, so the rebuild works from the chosen face and bold
  // value.
  ChooseFont(e);
  BuildFontSet(e);
  MakeSharedGlyphImages(e);
}

}  // namespace

void OpenFontChooser(Engine& e) {
  FontChooser& f = e.settingsScreen.fonts;
  f = FontChooser{};
  f.names = ListInstalledFamilies();
  const int count = int(f.names.size());
  // Up to 16 names use two columns of count rows. More names use count / 16 + 1 columns, capped at
  // 3, with 16 rows. For example, 20 names give 2 columns and 40 names give 3.
  f.columns = count <= kRowsPerColumn ? 2 : std::min(count / kRowsPerColumn + 1, 3);
  f.rows = count <= kRowsPerColumn ? count : kRowsPerColumn;
  // Centres the chooser on the screen; the width term includes 16 spare pixels.
  f.x = (e.sys.screenWidth - kColumnWidth * f.columns - 16) / 2;
  f.y = (e.sys.screenHeight - kRowHeight * f.rows - kListTop) / 2;
  f.bold = f.openedBold = e.settings.fontBold;
  f.openedAdj = e.settings.fontAdj;
  const auto current = std::find(f.names.begin(), f.names.end(), e.settings.fontName);
  // Marks the font already in use so it shows in the chosen colour; a name not in the list leaves
  // chosen at its reset value.
  if (current != f.names.end()) f.chosen = int(current - f.names.begin());
  f.open = true;
  Repaint(e, f);
}

void CloseFontChooser(Engine& e, bool apply) {
  FontChooser& f = e.settingsScreen.fonts;
  // Does nothing unless the chooser is open, so a second close can't release the picture twice.
  if (!f.open) return;
  if (apply) {
    Apply(e, f);
  } else {
    // Cancelling restores the bold and size-adjustment settings captured at opening.
    e.settings.fontBold = f.openedBold;
    e.settings.fontAdj = f.openedAdj;
  }
  ReleaseWindowPicture(e, f.picture);
  f = FontChooser{};
}

void HoverFontChooser(Engine& e) {
  FontChooser& f = e.settingsScreen.fonts;
  const int item = ItemAt(e, f);
  // Repaints only when the item under the pointer changes, so calling this on every frame stays
  // cheap.
  if (item == f.hovered) return;
  f.hovered = item;
  Repaint(e, f);
}

void PressFontChooser(Engine& e, int buttons) {
  FontChooser& f = e.settingsScreen.fonts;
  // Only the left button hits anything; any other press counts as -1 and closes the chooser
  // without applying.
  const int item = (buttons & 1) != 0 ? ItemAt(e, f) : -1;
  if (item >= 0) {
    f.chosen = f.page * kNamesPerPage + item;
  } else if (item == kBold) {
    f.bold = f.bold != 0 ? 0 : 1;
  } else if (item == kPreviousPage || item == kNextPage) {
    // Wraps in both directions: "previous" adds Pages − 1. For example, with 3 pages, page 0 goes
    // to (0 + 2) % 3 = 2.
    f.page = (f.page + (item == kNextPage ? 1 : Pages(f) - 1)) % Pages(f);
  } else {
    // Reached for -1 (a press on nothing or a non-left button) and for kApply, so only the apply
    // cell keeps the choice.
    return CloseFontChooser(e, item == kApply);
  }
  Repaint(e, f);
}

void DrawFontChooser(Engine& e) {
  const FontChooser& f = e.settingsScreen.fonts;
  DrawWindowPicture(e, f.picture, f.x, f.y, 255);
}

}  // namespace vesk
