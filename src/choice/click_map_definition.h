// The click-map definitions of "_MAP": a block from ":NAME" to the next ":" line with the map's
// type, pictures, conditional objects and one area line per option.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct ClickMapArea {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // types 0 and 2; types 1 and 3 give x1, y1 only
  int highlightX = 0, highlightY = 0;   // types 0 and 1
  bool slowFade = false;                // type 0: "*"
  int part = 0;                         // type 1
  int value = 0;                        // type 1
  std::array<std::string, 4> pictures;  // type 3: normal, hover, chosen, disabled
};

struct ClickMapObject {
  std::string condition;
  std::string picture;
  int x = 0, y = 0;
};

struct ClickMapDefinition {
  int type = 0;
  std::string base;
  std::string highlight;
  std::string disabled;
  bool slowFade = false;  // type 2: an "F" in the flags
  int effect = 0;
  std::vector<std::string> parts;  // type 1: part pictures 1..29
  std::vector<ClickMapObject> objects;
  std::vector<ClickMapArea> areas;
};

// The lines of block ":NAME" (upper-cased, empty lines left out); false when there is none.
bool FindClickMapBlock(const std::vector<std::string>& lines, std::string_view name,
                       std::vector<std::string>& block);

// Reads a block's lines. TYPE values above 3 give no areas.
ClickMapDefinition ParseClickMap(const std::vector<std::string>& block);

}  // namespace vesk
