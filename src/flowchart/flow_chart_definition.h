// Reading "seltree", the flow chart's definition: the exit and page buttons, the caption layout
// of each level and the node list (docs/formats/seltree.md).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flowchart/flow_chart_state.h"

namespace vesk {

inline constexpr size_t kFlowNodeLimit = 700;

// The definition in the lines of the compiled "seltree" (upper-cased data lines). Lines that are
// none of the known kinds are passed over; nodes past the 700th are left out.
FlowChartDefinition ParseFlowChart(const std::vector<std::string>& lines);

// Counts each point for the last chapter, page break or scene before it, and as opened there
// when `opened` says its flag is set.
void CountFlowPoints(FlowChartDefinition& d, const std::function<bool(int flag)>& opened);

}  // namespace vesk
