// The window menu bar, drawn by us as a slim strip above the game picture in windowed mode:
// top-level items in a row, the children of a parent in a dropdown under it, greyed items inert.
// A press on an enabled item records its name in MenuBar::selected, where the engine takes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/font_renderer.h"
#include "platform/sdl/window_layout.h"

namespace vesk {

class MenuStrip {
 public:
  static constexpr int kHeight = 22;    // window pixels above the game picture
  static constexpr int kTextSize = 14;  // label size in pixels

  // Brings the layout and the pixels up to date with the items, the open dropdown, the entry under
  // the pointer and the window width; true when the pixels changed.
  bool Refresh(const MenuBar& menu, int windowWidth, FontRenderer& font);
  // A press at a window position (after Refresh). True when the menu takes it: any press on the
  // strip, and any press at all while a dropdown is open (that press closes it).
  bool Press(MenuBar& menu, int x, int y);
  void Hover(int x, int y);
  void CloseDropdown() { open_.clear(); }
  // Where an item shows, in window coordinates; empty when it is not shown.
  std::optional<ScreenRect> Find(std::string_view sjisName) const;

  int Width() const { return width_; }
  const std::vector<uint8_t>& StripPixels() const { return stripPixels_; }  // Width() x kHeight
  bool DropdownShown() const { return !drop_.empty(); }
  ScreenRect DropdownBox() const { return dropBox_; }
  const std::vector<uint8_t>& DropdownPixels() const { return dropPixels_; }

 private:
  struct Entry {
    std::string name;  // Shift-JIS, as the engine names the item
    std::u32string label;
    bool enabled = true;
    bool hasChildren = false;
    ScreenRect box;  // window coordinates
  };

  std::string LayoutKey(const MenuBar& menu) const;
  void Build(const MenuBar& menu, FontRenderer& font);
  void BuildDropdown(const MenuBar& menu, FontRenderer& font);
  void Paint(FontRenderer& font);
  static int EntryAt(const std::vector<Entry>& entries, int x, int y);

  std::vector<Entry> top_;
  std::vector<Entry> drop_;
  ScreenRect dropBox_;
  std::string open_;  // the top entry whose dropdown shows
  int width_ = 0;
  int hoverX_ = -1;
  int hoverY_ = -1;
  std::string layoutKey_;
  int paintedHoverTop_ = -2;
  int paintedHoverDrop_ = -2;
  std::vector<uint8_t> stripPixels_;
  std::vector<uint8_t> dropPixels_;
};

}  // namespace vesk
