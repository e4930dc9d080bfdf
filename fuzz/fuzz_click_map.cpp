// Click-map definitions of "_MAP": a block is found by name among the file's lines and read
// whatever its fields hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "choice/click_map_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  const std::string name = lines.empty() ? std::string() : lines.front();
  std::vector<std::string> block;
  for (std::string_view wanted : {std::string_view(name), std::string_view("MAP")}) {
    if (!vesk::FindClickMapBlock(lines, wanted, block)) continue;
    const vesk::ClickMapDefinition d = vesk::ParseClickMap(block);
    // A TYPE outside 0..3 (a script may write any number, negative ones too) gives no areas.
    if ((d.type < 0 || d.type > 3) && !d.areas.empty()) __builtin_trap();
  }
  return 0;
}
