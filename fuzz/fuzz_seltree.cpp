// The flow chart's definition "seltree": its lines are read and the points counted whatever the
// fields hold, and every node keeps inside the limits the screen relies on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flowchart/flow_chart_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  vesk::FlowChartDefinition d = vesk::ParseFlowChart(lines);
  if (d.nodes.size() > vesk::kFlowNodeLimit) __builtin_trap();
  vesk::CountFlowPoints(d, [](int flag) { return flag % 2 == 0; });
  for (const vesk::FlowNode& n : d.nodes) {
    if (n.kind < vesk::kFlowChapter || n.kind > vesk::kFlowPoint) __builtin_trap();
    if (n.opened < 0 || n.opened > n.points) __builtin_trap();
  }
  return 0;
}
