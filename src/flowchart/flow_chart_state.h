// The scenario flow chart's definition ("seltree") and what the open chart keeps: its level,
// selections and page, the nodes on screen, the hovered item and its pictures; and the place a
// replay started from, kept after the chart closes so that it can be opened there again.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "window/window_state.h"

namespace vesk {

// Node kinds by their marker: chapter "●", page break "▲", scene "○", point "・".
enum FlowNodeKind : int {
  kFlowChapter = 1,
  kFlowPageBreak = 2,
  kFlowScene = 3,
  kFlowPoint = 4,
};

struct FlowNode {
  int kind = 0;
  int flag = 0;  // the E flag that opens the node
  int x = 0, y = 0;
  std::string text;     // caption, lines separated by "\N"
  std::string picture;  // chapters and scenes: the next level's background; points: SCRIPT.LABEL
  std::string extra;    // points: the thumbnail picture
  int px = 0, py = 0;   // where the thumbnail is pasted
  int points = 0;       // chapters, page breaks, scenes: the points below them
  int opened = 0;       // ... and how many of those are opened
};

// One caption line of a level: offset from the node and text size (0: the small system text).
struct FlowCaptionLine {
  int dx = 0, dy = 0, size = 0;
};

struct FlowChartDefinition {
  int exitX1 = 0, exitY1 = 0, exitX2 = 0, exitY2 = 0;
  int pageLeftX = 0, pageLeftY = 0, pageRightX = 0, pageRightY = 0;
  std::array<int, 20> pageButtons{};                         // x, y of page buttons 1-10
  std::array<std::array<FlowCaptionLine, 5>, 3> captions{};  // by level
  std::vector<FlowNode> nodes;
};

// Hovered item values besides 1 + i for shown node i.
enum FlowChartItem : int {
  kFlowExit = 100,
  kFlowPageLeft = 101,
  kFlowPageRight = 102,
  kFlowFirstPageButton = 103,
};

struct FlowChartPictures {
  WindowPicture background, hover, click, mask;
  WindowPicture exit, exitHover, exitClick;
  WindowPicture pageLeft, pageLeftHover, pageRight, pageRightHover;
  std::array<WindowPicture, 10> pageButtons, pageButtonsHover;
};

// Where SELTREE was run (script, block level, program counter) and where the chart stood when
// a point was replayed (level, selections, page): SELTREE CONTINUE comes back to both.
struct FlowChartReturn {
  std::string script;
  int blockLevel = 0;
  uint32_t pc = 0;
  int level = 0, chapter = 0, scene = 0, page = 0;
};

struct FlowChartState {
  bool open = false;
  FlowChartDefinition definition;
  int level = 0;    // 0 chapters, 1 scenes of a chapter, 2 points of a scene
  int chapter = 0;  // index among the shown nodes of level 0
  int scene = 0;    // index among the shown nodes of level 1
  int page = 0;
  int pageCount = 0;
  std::vector<int> shown;  // node indexes on screen, at most 50
  int hovered = 0;
  FlowChartPictures pictures;
  FlowChartReturn remembered;
  bool replaying = false;  // a replay started from the chart is running
};

}  // namespace vesk
