/*
 * Turns MenuBar items into a row of top entries and, for the parent named by open_, a list of
 * dropdown rows, each with a box in window coordinates, and paints both into separate pixel
 * buffers. Refresh rebuilds the layout only when the key changes (width, open parent or items). It
 * repaints when that happens or when the entry under the pointer changes. Press and Hover only
 * change state, and the buffers follow at the next Refresh.
 */
#include "platform/sdl/menu_strip.h"

#include <algorithm>
#include <set>

#include "platform/sjis.h"

namespace vesk {
namespace {

constexpr int kPadX = 8;
constexpr int kStripStartX = 4;
constexpr Colour kStripBack{240, 240, 240};
constexpr Colour kStripEdge{204, 204, 204};
constexpr Colour kOpenBack{204, 228, 247};
constexpr Colour kHoverBack{229, 243, 255};
constexpr Colour kDropBack{249, 249, 249};
constexpr Colour kDropEdge{160, 160, 160};
constexpr Colour kText{0, 0, 0};
constexpr Colour kGreyText{160, 160, 160};

}  // namespace

std::string MenuStrip::LayoutKey(const MenuBar& menu) const {
  // Separator bytes keep the fields apart. Hover is left out because it only needs a repaint, not
  // a rebuild.
  std::string key = std::to_string(width_) + '\x01' + open_ + '\x01';
  for (const MenuItem& item : menu.items) {
    key += item.name + '\x02' + item.parent + (item.enabled ? "\x03" : "\x04");
  }
  return key;
}

bool MenuStrip::Refresh(const MenuBar& menu, int windowWidth, FontRenderer& font) {
  bool changed = false;
  width_ = std::max(windowWidth, 1);
  if (LayoutKey(menu) != layoutKey_) {
    Build(menu, font);
    // The key is taken after Build because BuildDropdown may clear open_; a key taken before would
    // fail to match on every later call and force a rebuild each time.
    layoutKey_ = LayoutKey(menu);
    changed = true;
  }
  const int hoverTop = EntryAt(top_, hoverX_, hoverY_);
  const int hoverDrop = EntryAt(drop_, hoverX_, hoverY_);
  // The painted indexes start at -2, which EntryAt never returns, so the first call always paints.
  if (changed || hoverTop != paintedHoverTop_ || hoverDrop != paintedHoverDrop_) {
    paintedHoverTop_ = hoverTop;
    paintedHoverDrop_ = hoverDrop;
    Paint(font);
    changed = true;
  }
  return changed;
}

void MenuStrip::Build(const MenuBar& menu, FontRenderer& font) {
  std::set<std::string> names;
  for (const MenuItem& item : menu.items) names.insert(item.name);
  top_.clear();
  std::set<std::string> placed;
  for (const MenuItem& item : menu.items) {
    // A child whose parent is no item of its own still needs something to open it: its parent's
    // name stands in the row where the first such child appears.
    const bool orphan = !item.parent.empty() && names.count(item.parent) == 0;
    const std::string& name = orphan ? item.parent : item.name;
    if ((!item.parent.empty() && !orphan) || !placed.insert(name).second) continue;
    Entry e;
    e.name = name;
    e.label = SjisToUtf32(name);
    e.enabled = orphan || item.enabled;
    top_.push_back(std::move(e));
  }
  int x = kStripStartX;
  for (Entry& e : top_) {
    e.hasChildren = std::any_of(menu.items.begin(), menu.items.end(),
                                [&](const MenuItem& i) { return i.parent == e.name; });
    // Boxes run left to right from x 4, each 16 pixels wider than its label: a 28-pixel label
    // spans 4 to 48, and the next box starts at 48.
    e.box = {x, 0, font.Measure(e.label, kTextSize) + 2 * kPadX, kHeight};
    x += e.box.w;
  }
  BuildDropdown(menu, font);
}

void MenuStrip::BuildDropdown(const MenuBar& menu, FontRenderer& font) {
  drop_.clear();
  dropBox_ = {};
  auto parent = std::find_if(top_.begin(), top_.end(), [&](const Entry& e) {
    return e.name == open_ && e.enabled && e.hasChildren;
  });
  // A dropdown opens only under an enabled entry that has children; otherwise open_ is cleared, so
  // a change that disables or removes the open parent closes it.
  if (parent == top_.end()) {
    open_.clear();
    return;
  }
  int width = parent->box.w;
  for (const MenuItem& item : menu.items) {
    if (item.parent != open_) continue;
    Entry e;
    e.name = item.name;
    e.label = SjisToUtf32(item.name);
    e.enabled = item.enabled;
    width = std::max(width, font.Measure(e.label, kTextSize) + 4 * kPadX);
    drop_.push_back(std::move(e));
  }
  // One 22-pixel row per child plus a 1-pixel border above and below: three children give a height
  // of 68, with rows at y 23, 45 and 67.
  dropBox_ = {parent->box.x, kHeight, width, static_cast<int>(drop_.size()) * kHeight + 2};
  for (size_t i = 0; i < drop_.size(); ++i) {
    drop_[i].box = {dropBox_.x + 1, kHeight + 1 + static_cast<int>(i) * kHeight, width - 2,
                    kHeight};
  }
}

void MenuStrip::Paint(FontRenderer& font) {
  // Centres the text line in the strip: a line height of 18 puts the text 2 pixels down, and each
  // dropdown row uses the same offset.
  const int textTop = (kHeight - font.LineHeight(kTextSize)) / 2;
  stripPixels_.assign(static_cast<size_t>(width_) * kHeight * 4, 0);
  Canvas strip{stripPixels_.data(), width_, kHeight};
  FillBox(strip, {0, 0, width_, kHeight}, kStripBack);
  FillBox(strip, {0, kHeight - 1, width_, 1}, kStripEdge);
  for (size_t i = 0; i < top_.size(); ++i) {
    const Entry& e = top_[i];
    if (e.name == open_) {
      FillBox(strip, e.box, kOpenBack);
    } else if (static_cast<int>(i) == paintedHoverTop_ && e.enabled) {
      FillBox(strip, e.box, kHoverBack);
    }
    font.Draw(strip, e.box.x + kPadX, textTop, e.label, kTextSize, e.enabled ? kText : kGreyText);
  }

  // With no dropdown, dropBox_ is empty, so this buffer is empty and the fills below draw nothing.
  dropPixels_.assign(static_cast<size_t>(dropBox_.w) * dropBox_.h * 4, 0);
  Canvas drop{dropPixels_.data(), dropBox_.w, dropBox_.h};
  FillBox(drop, {0, 0, dropBox_.w, dropBox_.h}, kDropEdge);
  FillBox(drop, {1, 1, dropBox_.w - 2, dropBox_.h - 2}, kDropBack);
  for (size_t i = 0; i < drop_.size(); ++i) {
    const Entry& e = drop_[i];
    const ScreenRect local{e.box.x - dropBox_.x, e.box.y - dropBox_.y, e.box.w, e.box.h};
    if (static_cast<int>(i) == paintedHoverDrop_ && e.enabled) FillBox(drop, local, kOpenBack);
    font.Draw(drop, local.x + 2 * kPadX, local.y + textTop, e.label, kTextSize,
              e.enabled ? kText : kGreyText);
  }
}

int MenuStrip::EntryAt(const std::vector<Entry>& entries, int x, int y) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].box.Contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

void MenuStrip::Hover(int x, int y) {
  hoverX_ = x;
  hoverY_ = y;
}

bool MenuStrip::Press(MenuBar& menu, int x, int y) {
  const bool onStrip = y >= 0 && y < kHeight && x >= 0 && x < width_;
  // While a dropdown shows, every press off the strip is taken. An enabled row selects its item
  // and closes the dropdown, a disabled row or the border keeps it open, and a press outside
  // closes it. Presses on the strip fall through, so another parent opens directly.
  if (!drop_.empty() && !onStrip) {
    const int i = EntryAt(drop_, x, y);
    if (i >= 0 && drop_[i].enabled) {
      menu.selected = drop_[i].name;
      open_.clear();
    } else if (!dropBox_.Contains(x, y)) {
      open_.clear();
    }
    return true;
  }
  if (!onStrip) return false;
  const int i = EntryAt(top_, x, y);
  if (i < 0) {
    open_.clear();
    return true;
  }
  const Entry& e = top_[i];
  // A disabled top entry takes the press but leaves any open dropdown as it is.
  if (!e.enabled) return true;
  if (e.hasChildren) {
    open_ = open_ == e.name ? std::string() : e.name;
  } else {
    menu.selected = e.name;
    open_.clear();
  }
  return true;
}

std::optional<ScreenRect> MenuStrip::Find(std::string_view sjisName) const {
  // Top entries are searched before dropdown rows, and the first entry with the name wins;
  // dropdown rows exist only while a dropdown is open as of the last Refresh.
  for (const auto* list : {&top_, &drop_}) {
    for (const Entry& e : *list) {
      if (e.name == sjisName) return e.box;
    }
  }
  return std::nullopt;
}

}  // namespace vesk
