// The extras viewer's definition file "_VIEW" read into sections and blocks: the shared section
// ":VIEW_0" and the pages ":VIEW_1" ... ":VIEW_9", each a header block and its set blocks. Both
// the start-up scan of the gallery's picture list and the viewer itself read this one form, so
// the seen-flag numbering and the viewer's counting always agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// One "KEY:fields" line; the fields are the rest split at every ',' and every ':'.
struct ViewEntry {
  std::string key;
  std::vector<std::string> fields;

  // Field n, empty when absent.
  const std::string& Field(size_t n) const;
  int Number(size_t n) const;  // ParseNumber of field n; 0 when absent
};

// The lines of one "{" ... "}" block in file order.
struct ViewBlock {
  std::vector<ViewEntry> entries;

  const ViewEntry* Find(std::string_view key) const;  // the first line with this key
  const ViewEntry* Slot(int k) const;                 // the numbered line k
};

struct ViewPage {
  int number = 0;  // 1 ... 9
  ViewBlock header;
  std::vector<ViewBlock> sets;  // at most "SET" of them

  int Type() const;  // "TYPE", 0 when absent
  // Field 0 of each slot line is the thumbnail: a gallery page whose header has a "GRA" line.
  bool ThumbnailFirst() const;
};

struct ViewDefinition {
  bool hasCommon = false;
  ViewBlock common;             // ":VIEW_0"
  std::vector<ViewPage> pages;  // in file order

  const ViewPage* Page(int number) const;
};

// Slot lines are numbered 1 ... kViewSlots; a line has at most kViewFieldsPerLine fields.
inline constexpr int kViewSlots = 50;
inline constexpr size_t kViewFieldsPerLine = 500;
inline constexpr int kViewPages = 9;

ViewEntry SplitViewLine(std::string_view line);

// Reads the string table of "_VIEW". Lines outside any section, unknown sections and blocks past
// a page's "SET" count are ignored; nothing in the input can make it fail.
ViewDefinition ParseViewDefinition(const std::vector<std::string>& lines);

// A picture field's mark ("↑", "↓", "→", "←", "◎", "□", "○") taken off its name.
enum class PictureMark { kNone, kUp, kDown, kRight, kLeft, kFit, kActual, kPlain };
PictureMark TakePictureMark(std::string& name);

// The picture fields of a gallery slot line: from field 1 when field 0 is the thumbnail, up to
// the first empty field.
std::vector<std::string> GalleryPictures(const ViewPage& page, const ViewEntry& slot);

}  // namespace vesk
