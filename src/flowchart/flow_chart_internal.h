// Shared by the flow chart's files: building the screen of the current level.
#pragma once

namespace vesk {

struct Engine;

// Loads the level's background with its captions, the shown nodes and the page count.
void BuildFlowChart(Engine& e);
void ReleaseFlowChartPictures(Engine& e);
void LoadFlowChartButtons(Engine& e);

}  // namespace vesk
