/*
 * Parses "_VIEW" lines with a small walker. A ":" line picks a section, "{" and "}" open and close
 * blocks, and other lines inside an open block are split into a key and fields. In ":VIEW_0" only
 * the first block is kept as the shared block. In a page, the first block is the header and later
 * blocks become sets, up to the header's SET count. Lookups search the result in file order. The
 * gallery helpers then take picture names off slot lines, removing marks and upper-casing them.
 */
#include "startup/view_definition.h"

#include <algorithm>
#include <charconv>

#include "core/fields.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace {

const std::string kEmpty;

// A key made only of digits: its number, else -1.
int SlotNumber(std::string_view key) {
  // At most three characters, so values stay at or below 999 and cannot overflow.
  if (key.empty() || key.size() > 3) return -1;
  int n = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  // The whole key must be consumed: "12A" gives -1.
  return ec == std::errc() && end == key.data() + key.size() ? n : -1;
}

// ":VIEW_" + digits: the page number (0 the shared section), else -1.
int SectionNumber(std::string_view line) {
  constexpr std::string_view kPrefix = ":VIEW_";
  if (!line.starts_with(kPrefix)) return -1;
  const int n = SlotNumber(line.substr(kPrefix.size()));
  // ":VIEW_10" gives -1. OpenSection then leaves both page and common off, so that section's lines
  // are ignored.
  return n >= 0 && n <= kViewPages ? n : -1;
}

std::string_view Trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

// Where the walk is: which section, and which block of it is open.
struct Walk {
  ViewDefinition def;
  ViewPage* page = nullptr;    // the page section being read, null in ":VIEW_0" or outside
  bool inCommon = false;       // in ":VIEW_0"
  ViewBlock* block = nullptr;  // the open block, null between blocks
  bool headerDone = false;
};

int SetCount(const ViewPage& page) {
  const ViewEntry* set = page.header.Find("SET");
  // Clamped to 0 ... 1000. Without a SET line a page accepts no set blocks.
  return set ? std::clamp(set->Number(0), 0, 1000) : 0;
}

void OpenBlock(Walk& w) {
  // Only the first block of ":VIEW_0" is opened. Later blocks leave block null, so their lines are
  // dropped.
  if (w.inCommon && !w.def.hasCommon) {
    w.def.hasCommon = true;
    w.block = &w.def.common;
  } else if (w.page && !w.headerDone) {
    w.block = &w.page->header;
  } else if (w.page && int(w.page->sets.size()) < SetCount(*w.page)) {
    w.block = &w.page->sets.emplace_back();
  }
}

void CloseBlock(Walk& w) {
  // headerDone is set only when the header block itself closes.
  if (w.block && w.page && w.block == &w.page->header) w.headerDone = true;
  if (w.block == &w.def.common) w.inCommon = false;
  w.block = nullptr;
}

void OpenSection(Walk& w, int number) {
  w.block = nullptr;
  w.page = nullptr;
  w.inCommon = number == 0;
  w.headerDone = false;
  if (number < 1 || w.def.Page(number)) return;  // a repeated page keeps its first definition
  w.def.pages.push_back(ViewPage{number, {}, {}});
  w.page = &w.def.pages.back();
}

}  // namespace

const std::string& ViewEntry::Field(size_t n) const {
  // kEmpty is a namespace-level object, so the returned reference outlives the call.
  return n < fields.size() ? fields[n] : kEmpty;
}

int ViewEntry::Number(size_t n) const {
  return n < fields.size() ? ParseNumber(fields[n]) : 0;
}

const ViewEntry* ViewBlock::Find(std::string_view key) const {
  for (const ViewEntry& entry : entries) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

const ViewEntry* ViewBlock::Slot(int k) const {
  for (const ViewEntry& entry : entries) {
    // Compares numbers, not text, so a key "05" answers Slot(5); the first match wins.
    if (SlotNumber(entry.key) == k) return &entry;
  }
  return nullptr;
}

int ViewPage::Type() const {
  const ViewEntry* type = header.Find("TYPE");
  return type ? type->Number(0) : 0;
}

bool ViewPage::ThumbnailFirst() const {
  // A missing TYPE counts as 0, so any page with a GRA header line qualifies.
  return Type() == 0 && header.Find("GRA") != nullptr;
}

const ViewPage* ViewDefinition::Page(int number) const {
  for (const ViewPage& page : pages) {
    if (page.number == number) return &page;
  }
  return nullptr;
}

ViewEntry SplitViewLine(std::string_view line) {
  ViewEntry entry;
  const size_t colon = line.find(':');
  entry.key = std::string(Trimmed(line.substr(0, colon)));
  // A line without a colon keeps the whole trimmed line as its key and has no fields. Fields,
  // unlike the key, are not trimmed.
  if (colon == std::string_view::npos) return entry;
  std::string_view rest = line.substr(colon + 1);
  // "01:A.BMP,B.BMP:C" gives key "01" and fields "A.BMP", "B.BMP", "C"; a trailing comma adds an
  // empty last field. Text after the 500th field is dropped.
  while (entry.fields.size() < kViewFieldsPerLine) {
    const size_t cut = rest.find_first_of(",:");
    entry.fields.emplace_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest = rest.substr(cut + 1);
  }
  return entry;
}

ViewDefinition ParseViewDefinition(const std::vector<std::string>& lines) {
  Walk w;
  w.def.pages.reserve(kViewPages);  // pointers into the list stay valid while it grows
  for (const std::string& raw : lines) {
    const std::string_view line = Trimmed(raw);
    // Lines beginning with '#' are skipped before section and block handling.
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == ':') {
      OpenSection(w, SectionNumber(line));
    } else if (line == "{") {
      OpenBlock(w);
    } else if (line == "}") {
      CloseBlock(w);
    } else if (w.block) {
      ViewEntry entry = SplitViewLine(line);
      // Lines outside an open block, or with an empty key, are ignored.
      if (!entry.key.empty()) w.block->entries.push_back(std::move(entry));
    }
  }
  return std::move(w.def);
}

PictureMark TakePictureMark(std::string& name) {
  static constexpr struct {
    const char* bytes;
    PictureMark mark;
  } kMarks[] = {{"\x81\xAA", PictureMark::kUp},    {"\x81\xAB", PictureMark::kDown},
                {"\x81\xA8", PictureMark::kRight}, {"\x81\xA9", PictureMark::kLeft},
                {"\x81\x9D", PictureMark::kFit},   {"\x81\xA0", PictureMark::kActual},
                {"\x81\x9B", PictureMark::kPlain}};
  for (const auto& m : kMarks) {
    // Each mark is two bytes. Only the first mark found, in table order, is erased; any others
    // stay in the name.
    const size_t at = FindShiftJis(name, m.bytes);
    if (at == std::string::npos) continue;
    name.erase(at, 2);
    return m.mark;
  }
  return PictureMark::kNone;
}

std::vector<std::string> GalleryPictures(const ViewPage& page, const ViewEntry& slot) {
  std::vector<std::string> pictures;
  for (size_t i = page.ThumbnailFirst() ? 1 : 0; i < slot.fields.size(); ++i) {
    std::string name = slot.fields[i];
    // An empty field ends the list, so names after a gap are not read.
    if (name.empty()) break;
    TakePictureMark(name);
    // Upper-cased after the mark is removed, matching the upper-cased names in galleryList.
    pictures.push_back(UpperShiftJis(name));
  }
  return pictures;
}

}  // namespace vesk
