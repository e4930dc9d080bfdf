#include "tools/tool_table.h"

#include "tools/config.h"

namespace vesk {

// Keep alphabetical; `vesk --help` lists them in this order.
static const ToolEntry kTools[] = {
    {"config", "settings file _CONFIG.VSK to commented text and back", RunConfigTool},
    {"", "", nullptr},
};

std::span<const ToolEntry> ToolTable() {
  std::span<const ToolEntry> all(kTools);
  return all.first(all.size() - 1);  // the last entry only ends the list
}

}  // namespace vesk
