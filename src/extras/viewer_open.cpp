// Opening a viewer page from "_VIEW": its layout, the slot states and counts of every set, and
// leaving the viewer for the script that opened it.
#include <algorithm>
#include <string>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/state.h"
#include "extras/character_viewer.h"
#include "extras/viewer.h"
#include "extras/viewer_internal.h"
#include "graphics/layers.h"
#include "graphics/transitions.h"
#include "script/interpreter_cells.h"
#include "sound/sound.h"
#include "startup/gallery_list.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr int kOpenTransition = 2;
constexpr int kCaptionWidth = 700, kCaptionHeight = 40;

// An entry's first four numbers are x1, y1, x2, y2.
ViewerRect RectOf(const ViewEntry& entry) {
  return {entry.Number(0), entry.Number(1), entry.Number(2), entry.Number(3)};
}

// Only a non-empty run of decimal digits counts; signs and spaces are rejected.
bool IsNumber(const std::string& key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}

void ReadCommon(const ViewBlock& common, ViewerLayout& l) {
  static constexpr struct {
    const char* key;
    int element;
  } kButtons[] = {{"TR_PREV", kElementTrackPrev},
                  {"TR_NEXT", kElementTrackNext},
                  {"STOP", kElementStop},
                  {"PAUSE", kElementPause},
                  {"PLAY", kElementPlay}};
  for (const ViewEntry& entry : common.entries) {
    const std::string& k = entry.key;
    // The keys M0 to M9 place the menu buttons by their digit.
    if (k.size() == 2 && k[0] == 'M' && k[1] >= '0' && k[1] <= '9') {
      l.elements[size_t(kElementFirstMenu + (k[1] - '0'))] = RectOf(entry);
    } else if (k == "TRACKS") {
      l.trackX = entry.Number(0);
      l.trackY = entry.Number(1);
      // The first two numbers are the track picture's position; up to 20 picture names follow.
      for (size_t i = 2; i < entry.fields.size() && l.trackPictures.size() < 20; ++i) {
        l.trackPictures.push_back(entry.fields[i]);
      }
    } else if (k == "TR_LIMITED") {
      const int track = entry.Number(0);
      // Stored as bit number + 1, so 0 means unlocked. TrackLocked tests bit lock - 1. For
      // example, "TR_LIMITED 3,12" stores 13 and tests E bit 12.
      if (track >= 1 && track <= 20) l.trackLock[size_t(track)] = entry.Number(1) + 1;
    }
    // The button table is checked for every entry, after the keyed branches above.
    for (const auto& b : kButtons) {
      if (k == b.key) l.elements[size_t(b.element)] = RectOf(entry);
    }
  }
}

// "P0" and "P1" both mean set 0.
void ReadSetButton(const ViewEntry& entry, ViewerLayout& l) {
  const std::string digits = entry.key.substr(1);
  if (digits.empty() || digits.size() > 2 || !IsNumber(digits)) return;
  // Only one or two digits pass the check above. P1 to P40 give sets 0 to 39, and larger numbers
  // are ignored by the 40 limit below.
  const int set = std::max(0, std::stoi(digits) - 1);
  if (set < 40) l.elements[size_t(kElementFirstSetButton + set)] = RectOf(entry);
}

bool ReadHeaderButton(const ViewEntry& entry, ViewerLayout& l) {
  static constexpr struct {
    const char* key;
    int element;
  } kButtons[] = {{"NEXT", kElementNext},        {"PREV", kElementPrev},
                  {"EXIT", kElementExit},        {"PAUSE", kElementPause},
                  {"PLAY", kElementPlay},        {"HIDE", kElementHide},
                  {"BTN_SP1", kElementSpecial1}, {"BTN_SP2", kElementTrackPrev},
                  {"STOP", kElementStop},        {"HELP", kElementHelp}};
  for (const auto& b : kButtons) {
    // The comma expression stores the rectangle and then returns true.
    if (entry.key == b.key) return l.elements[size_t(b.element)] = RectOf(entry), true;
  }
  // Any key of P plus a digit is taken here, even when ReadSetButton rejects it, so it never
  // reaches the values. PER_NUM and similar keys do not match and still do.
  if (entry.key.size() >= 2 && entry.key[0] == 'P' && entry.key[1] >= '0' && entry.key[1] <= '9') {
    ReadSetButton(entry, l);
    return true;
  }
  return false;
}

// Keys are tested independently, so a later duplicate entry overrides an earlier one.
void ReadHeaderValue(const ViewEntry& entry, ViewerLayout& l) {
  const std::string& k = entry.key;
  if (k == "TYPE") l.type = entry.Number(0);
  if (k == "MUSIC") l.music = entry.Number(0);
  if (k == "THM_SIZE") l.thumbWidth = entry.Number(0), l.thumbHeight = entry.Number(1);
  if (k == "PLATE") l.plate = entry.Field(0);
  if (k == "PLATE2") l.plate2 = entry.Field(0);
  if (k == "CAPTION") l.caption = RectOf(entry);
  if (k == "CAP_FONTSIZE") l.captionSize = entry.Number(0);
  if (k == "PER_NUM") l.perNum = entry.Field(0);
  if (k == "PER_POS") l.perX = entry.Number(0), l.perY = entry.Number(1);
  if (k == "PER_MPOS") l.perMX = entry.Number(0), l.perMY = entry.Number(1);
  if (k == "SABUN_TYPE") l.sabunType = entry.Number(0);
  if (k == "SABUN_FONTSIZE") l.sabunSize = entry.Number(0);
  if (k == "SABUN_FONT") l.sabunFont = entry.Field(0);
  if (k == "SABUN_POS") l.sabunX = entry.Number(0), l.sabunY = entry.Number(1);
  if (k == "LOOP") l.loop = entry.Number(0) != 0;
  if (k == "FADETYPE") l.fadeAtOnce = entry.Number(0) != 0;
}

// Slot corners first, their rectangles once "THM_SIZE" is known.
void ReadHeader(const ViewBlock& header, ViewerLayout& l) {
  std::array<std::pair<int, int>, kViewSlots + 1> corner{};
  std::array<bool, kViewSlots + 1> placed{};
  for (const ViewEntry& entry : header.entries) {
    if (IsNumber(entry.key)) {
      // A key longer than two digits becomes 0 and is skipped, which also keeps stoi from
      // overflowing.
      const int k = entry.key.size() <= 2 ? std::stoi(entry.key) : 0;
      if (k < 1 || k > kViewSlots) continue;
      corner[size_t(k)] = {entry.Number(0), entry.Number(1)};
      placed[size_t(k)] = true;
      // The track count is the highest slot number placed.
      l.trackCount = std::max(l.trackCount, k);
    } else if (!ReadHeaderButton(entry, l)) {
      ReadHeaderValue(entry, l);
    }
  }
  // The rectangles are built after the loop, so a THM_SIZE anywhere in the header applies to every
  // slot.
  for (int k = 1; k <= kViewSlots; ++k) {
    if (!placed[size_t(k)]) continue;
    const auto [x, y] = corner[size_t(k)];
    l.elements[size_t(k)] = {x, y, x + l.thumbWidth, y + l.thumbHeight};
  }
}

ViewerSlot GallerySlot(const Engine& e, const ViewPage& page, const ViewEntry& line) {
  ViewerSlot slot;
  for (const std::string& name : GalleryPictures(page, line)) {
    ++slot.total;
    if (IsPictureSeen(e, name)) ++slot.seen;
  }
  // A slot with no pictures counts as locked, since seen is then 0.
  slot.state = slot.seen == 0 ? kSlotLocked : slot.seen < slot.total ? kSlotPartly : kSlotComplete;
  return slot;
}

ViewerSlot RecollectionSlot(const Engine& e, const ViewEntry& line) {
  const bool open = TestBit(e.vars.e, line.Number(0));
  // A line's field 0 names the E bit that opens it. Each recollection counts as one in the totals.
  return {open ? kSlotComplete : kSlotLocked, open ? 1 : 0, 1};
}

void CountSlots(Engine& e, const ViewPage& page) {
  ViewerState& v = e.viewer;
  // At least one set row exists even when the page has no sets, so SlotOf and the set wrap always
  // have a row.
  v.slots.assign(std::max<size_t>(page.sets.size(), 1), {});
  v.seenSum = v.totalSum = 0;
  for (size_t s = 0; s < page.sets.size(); ++s) {
    for (int k = 1; k <= kViewSlots; ++k) {
      const ViewEntry* line = page.sets[s].Slot(k);
      if (!line) continue;
      ViewerSlot& slot = v.slots[s][size_t(k)];
      switch (v.layout.type) {
        case kPageGallery:
          slot = GallerySlot(e, page, *line);
          break;
        case kPageRecollection:
          slot = RecollectionSlot(e, *line);
          break;
        default:
          // Other page types make every lined slot reachable while adding nothing to the totals.
          slot.state = kSlotPartly;
          break;
      }
      v.seenSum += slot.seen;
      v.totalSum += slot.total;
    }
  }
  if (v.layout.type == kPageMusicRoom) {
    // In the music room every slot of set 0 is made reachable, lined or not. Locked tracks are
    // refused in SlotHit instead.
    for (ViewerSlot& slot : v.slots[0]) slot.state = kSlotPartly;
  }
}

void CreateCaption(Engine& e) {
  const PixelsHandle pixels = CreatePixels(e.platform, kCaptionWidth, kCaptionHeight);
  FillPixels(e.platform, pixels, 0, 0, 0, 0);
  // The old caption picture is released first, so reopening a page does not keep it.
  ReleaseWindowPicture(e, e.viewer.pictures.caption);
  AdoptWindowPixels(e, e.viewer.pictures.caption, pixels);
}

void RememberReturn(Engine& e) {
  ViewerState& v = e.viewer;
  v.background = e.graphics.background.name;
  // The script name and position of interpreter slot 0 are what EndRecollection loads again.
  v.script = e.interp.slots[0].name;
  v.pc = e.interp.slots[0].pc;
}

}  // namespace

const ViewPage* CurrentViewPage(const Engine& e) {
  return e.viewer.definition.Page(e.viewer.page);
}

int CurrentSet(const Engine& e) {
  return e.viewer.pageSet[size_t(e.viewer.page)];
}

const ViewEntry* CurrentSlotLine(const Engine& e, int k) {
  const ViewPage* page = CurrentViewPage(e);
  const size_t set = size_t(CurrentSet(e));
  return page && set < page->sets.size() ? page->sets[set].Slot(k) : nullptr;
}

const ViewerSlot& SlotOf(const Engine& e, int k) {
  // This indexes without checks and relies on the set kept in range by ShowViewerPage, ChangeSet
  // and ShowSet.
  return e.viewer.slots[size_t(CurrentSet(e))][size_t(k)];
}

void ShowViewerPage(Engine& e, int n) {
  ViewerState& v = e.viewer;
  // 0 reopens the page shown last. lastPage and the layout change before the page is checked, so a
  // missing page still clears the layout.
  const int p = n == 0 ? v.lastPage : n;
  if (p < 1 || p > kViewPages) return;
  v.lastPage = p;
  v.layout = ViewerLayout{};
  const ViewPage* page = v.definition.Page(p);
  if (!v.definition.hasCommon || !page) return;
  v.page = p;
  ReadCommon(v.definition.common, v.layout);
  ReadHeader(page->header, v.layout);
  CountSlots(e, *page);
  int& set = v.pageSet[size_t(p)];
  // A stored set outside the page's set count falls back to 0.
  if (set < 0 || set >= int(v.slots.size())) set = 0;
  // A music room notes the game's music. Pages with TRACKS leave the music alone, and all others
  // play their MUSIC value.
  if (v.layout.type == kPageMusicRoom) {
    RememberGameMusic(e);
  } else if (v.layout.trackPictures.empty()) {
    PlayMusic(e, v.layout.music);
  }
  v.open = true;
  v.hovered = kElementNone;
  v.highlight.fill(0);
  v.hidden = false;
  v.setChange = 0;
  v.track = 0;
  v.view = GalleryView{};
  if (v.layout.type == kPageCharacters) {
    OpenCharacterViewer(e);
  } else {
    BuildPage(e);
  }
  CreateCaption(e);
  e.game.gameMode = kModeViewer;
  // Testing the hover at once highlights whatever already lies under the pointer and writes its
  // caption.
  HoverViewer(e);
}

void OpenViewer(Engine& e, int n) {
  // The return point is saved before the definition is read, so it is taken even when the viewer
  // then fails to open.
  RememberReturn(e);
  ViewerState& v = e.viewer;
  if (!ReadViewDefinition(e, v.definition)) return;
  ClearCharacters(e, kNoEffect);
  StartTransition(e, kOpenTransition);
  ShowViewerPage(e, n);
}

void FreeViewer(Engine& e) {
  ViewerState& v = e.viewer;
  CloseGalleryView(e);
  CloseCharacterViewer(e);
  ReleasePagePictures(e);
  ReleaseWindowPicture(e, v.pictures.caption);
  v.open = false;
}

void LeaveViewer(Engine& e) {
  // The music room check reads the layout before the pictures are freed.
  if (e.viewer.layout.type == kPageMusicRoom) RestoreGameMusic(e);
  FreeViewer(e);
  DeleteMenuItem(e.platform, kMenuEndRecollection);
  auto& s = e.vars.scene;
  s[kCellMenuPermission] = 2;
  UpdateMenuEnabling(e, 2);
  SetBackground(e, "S000", 1);
  e.game.gameMode = kModeScript;
  s[kCellPlayKind] = 0;
}

}  // namespace vesk
