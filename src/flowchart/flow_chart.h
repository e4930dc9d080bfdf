// The scenario flow chart, game mode 9: chapters, the scenes of a chapter over pages, and the
// points of a scene, each opened by its E flag. A click on an opened point replays the scenario
// from there; when the replay ends the chart opens again where it was.
#pragma once

#include <string_view>

#include "core/screens.h"

namespace vesk {

struct Engine;

// SELTREE: "" opens the chart and remembers where the script is; "CONTINUE" goes back to that
// script position and to the chart's place at the last replay; "FULL" opens every node's flag
// and shows nothing.
void OpenFlowChart(Engine& e, std::string_view argument);
void CloseFlowChart(Engine& e);

void FlowChartHover(Engine& e);
bool FlowChartClick(Engine& e, int buttons);
void DrawFlowChart(Engine& e);

// Ends a replay started from the chart and opens the chart again; false (nothing done) when the
// running replay did not start there.
bool EndFlowChartReplay(Engine& e);

// The mode-9 slot of the screen table.
ScreenRoutes FlowChartScreen();

}  // namespace vesk
