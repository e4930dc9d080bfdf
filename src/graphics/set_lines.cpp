/*
 * Parses the alias-list lines that follow a set's header line into picture names and positions.
 * FindSetLines finds the header and calls ParseSetLine on each line after it.
 */
#include "graphics/set_lines.h"

#include <cstdlib>

#include "platform/sjis_chars.h"

namespace vesk {
namespace {

int NumberField(std::string_view text) {
  const std::string s(text);
  // strtol needs a terminated string, hence the copy. Text that is not a number gives 0.
  return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}

}  // namespace

SetLine ParseSetLine(std::string_view line) {
  SetLine out;
  const size_t first = line.find(',');
  // For example, "A  ,10" gives name "A", x 10 and hasY false.
  out.name = std::string(line.substr(0, first));
  while (!out.name.empty() && out.name.back() == ' ') out.name.pop_back();
  if (first == std::string_view::npos) return out;
  const std::string_view rest = line.substr(first + 1);
  const size_t second = rest.find(',');
  out.x = NumberField(rest.substr(0, second));
  if (second != std::string_view::npos) {
    out.y = NumberField(rest.substr(second + 1));
    out.hasY = true;
  }
  return out;
}

bool FindSetLines(const std::vector<std::string>& aliases, std::string_view name, size_t maxLines,
                  std::vector<SetLine>& out) {
  out.clear();
  for (size_t i = 0; i < aliases.size(); ++i) {
    if (!EqualsIgnoreCaseShiftJis(aliases[i], name)) continue;
    // Empty lines are skipped but still count toward maxLines. Only the first matching set is
    // read.
    for (size_t k = i + 1; k < aliases.size() && k <= i + maxLines; ++k) {
      const std::string& line = aliases[k];
      if (!line.empty() && line[0] == '#') break;
      if (!line.empty()) out.push_back(ParseSetLine(line));
    }
    return true;
  }
  return false;
}

}  // namespace vesk
