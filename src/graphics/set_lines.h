// Reading one block of the sprite-set or background-set alias lists: the "#NAME" line followed
// by "picture,x,y" lines up to the next '#' line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct SetLine {
  std::string name;
  int x = 0;
  int y = 0;
  bool hasY = false;
};

// Splits "NAME,x,y" (missing numbers are 0).
SetLine ParseSetLine(std::string_view line);

// The lines of set `name` (compared without regard to case), at most `maxLines` lines after the
// set's own line, empty lines skipped. False when the list has no such set.
bool FindSetLines(const std::vector<std::string>& aliases, std::string_view name, size_t maxLines,
                  std::vector<SetLine>& out);

}  // namespace vesk
