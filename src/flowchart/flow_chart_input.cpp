// The pointer over the chart, its clicks, and drawing it.
#include <string>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_internal.h"
#include "graphics/layers.h"
#include "script/interpreter.h"
#include "sound/sound.h"
#include "text/backlog_lists.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// The value written into the play-kind cell while a point is replayed.
constexpr int kReplayKind = 2;

// Half-open: the right and bottom edges are outside.
bool Inside(int px, int py, int x, int y, int w, int h) {
  return px >= x && py >= y && px < x + w && py < y + h;
}

const FlowNode& ShownNode(const FlowChartState& f, size_t i) {
  return f.definition.nodes[size_t(f.shown[i])];
}

int PageButtonCount(const FlowChartState& f) {
  // At most ten page buttons are used, even when a chapter has more pages.
  return f.pageCount < 10 ? f.pageCount : 10;
}

// Page buttons beyond the chapter's pages are neither drawn nor hit: they would open a page
// with nothing on it.
int HoverPages(const FlowChartState& f, int px, int py) {
  const FlowChartDefinition& d = f.definition;
  const FlowChartPictures& p = f.pictures;
  if (Inside(px, py, d.pageLeftX, d.pageLeftY, p.pageLeft.width, p.pageLeft.height)) {
    return kFlowPageLeft;
  }
  if (Inside(px, py, d.pageRightX, d.pageRightY, p.pageRight.width, p.pageRight.height)) {
    return kFlowPageRight;
  }
  // Every page button is hit-tested with the first button picture's size.
  const WindowPicture& button = p.pageButtons[0];
  for (int i = 0; i < PageButtonCount(f); ++i) {
    const int x = d.pageButtons[size_t(2 * i)], y = d.pageButtons[size_t(2 * i + 1)];
    if (Inside(px, py, x, y, button.width, button.height)) return kFlowFirstPageButton + i;
  }
  return 0;
}

// Returns 1 + the shown index for an opened node under the pointer, using the mask's size as the
// hit box. Failing that it returns kFlowExit, then a page item, and 0 for nothing. Nodes are
// tested first, so they win over overlapping buttons. A pointer off screen hits nothing.
int ItemUnderPointer(Engine& e) {
  const FlowChartState& f = e.flowChart;
  const int px = e.sys.pointerX, py = e.sys.pointerY;
  if (px < 0 || py < 0 || px >= e.sys.screenWidth || py >= e.sys.screenHeight) return 0;
  for (size_t i = 0; i < f.shown.size(); ++i) {
    const FlowNode& n = ShownNode(f, i);
    if (TestBit(e.vars.e, n.flag) &&
        Inside(px, py, n.x, n.y, f.pictures.mask.width, f.pictures.mask.height)) {
      return 1 + int(i);
    }
  }
  const FlowChartDefinition& d = f.definition;
  if (px >= d.exitX1 && py >= d.exitY1 && px < d.exitX2 && py < d.exitY2) return kFlowExit;
  return f.pageCount > 0 ? HoverPages(f, px, py) : 0;
}

void GoUp(Engine& e) {
  FlowChartState& f = e.flowChart;
  // At the chapter level, going up closes the chart.
  if (f.level == 0) return CloseFlowChart(e);
  --f.level;
  BuildFlowChart(e);
}

void TurnPage(Engine& e, int item) {
  FlowChartState& f = e.flowChart;
  if (item == kFlowPageLeft) {
    // Both arrows wrap around. For example, with 3 pages, right from page 2 goes to 0 and left
    // from page 0 goes to 2.
    f.page = f.page == 0 ? f.pageCount - 1 : f.page - 1;
  } else if (item == kFlowPageRight) {
    f.page = f.page + 1 >= f.pageCount ? 0 : f.page + 1;
  } else {
    f.page = item - kFlowFirstPageButton;
  }
  BuildFlowChart(e);
}

// The replay runs the point's script as a call in replay mode; its end comes back to the chart
// (EndFlowChartReplay).
void ReplayPoint(Engine& e, const FlowNode& point) {
  FlowChartState& f = e.flowChart;
  // The place is stored before the script changes, so "CONTINUE" and the replay's end can return
  // to it.
  f.remembered.level = f.level;
  f.remembered.chapter = f.chapter;
  f.remembered.scene = f.scene;
  f.remembered.page = f.page;
  // The point's picture field is "script.label": the script is the part before the first dot and
  // the label the part after. If the script fails to load, the chart stays open and nothing else
  // changes.
  const size_t dot = point.picture.find('.');
  if (!LoadScript(e, point.picture.substr(0, dot), true)) return;
  CloseFlowChart(e);
  ClearBacklogPages(e.backlog);
  PlayMusic(e, 0);
  e.vars.scene[kCellPlayKind] = kReplayKind;
  e.vars.scene[kCellWindowShown] = 0;
  f.replaying = true;
  if (dot != std::string::npos) GoToLabel(e, point.picture.substr(dot + 1));
  SetBackground(e, "S000", 3);
  if (MenuBarEnabled(e)) BuildWindowMenu(e, true);
  e.vars.scene[kCellMenuPermission] = 2;
  UpdateMenuEnabling(e, 2);
}

// At level 0 the index picks a chapter and resets the page; at level 1 it picks a scene from the
// page's list; at level 2 it replays the point.
void ChooseNode(Engine& e, int index) {
  FlowChartState& f = e.flowChart;
  if (f.level == 2) return ReplayPoint(e, ShownNode(f, size_t(index)));
  (f.level == 0 ? f.chapter : f.scene) = index;
  if (f.level == 0) f.page = 0;
  ++f.level;
  BuildFlowChart(e);
}

void DrawPageButtons(Engine& e) {
  const FlowChartState& f = e.flowChart;
  const FlowChartDefinition& d = f.definition;
  const FlowChartPictures& p = f.pictures;
  const bool left = f.hovered == kFlowPageLeft, right = f.hovered == kFlowPageRight;
  DrawWindowPicture(e, left ? p.pageLeftHover : p.pageLeft, d.pageLeftX, d.pageLeftY, 255);
  DrawWindowPicture(e, right ? p.pageRightHover : p.pageRight, d.pageRightX, d.pageRightY, 255);
  for (int i = 0; i < PageButtonCount(f); ++i) {
    // The current page's button is drawn lit, like a hovered one.
    const bool lit = f.page == i || f.hovered == kFlowFirstPageButton + i;
    const WindowPicture& pic = lit ? p.pageButtonsHover[size_t(i)] : p.pageButtons[size_t(i)];
    DrawWindowPicture(e, pic, d.pageButtons[size_t(2 * i)], d.pageButtons[size_t(2 * i + 1)], 255);
  }
}

}  // namespace

void FlowChartHover(Engine& e) {
  e.flowChart.hovered = ItemUnderPointer(e);
}

// The right button (bit 2) goes up wherever the pointer is. Page items are tested before nodes.
bool FlowChartClick(Engine& e, int buttons) {
  FlowChartState& f = e.flowChart;
  FlowChartHover(e);
  const int item = f.hovered;
  if ((buttons & 2) != 0 || item == kFlowExit) {
    GoUp(e);
  } else if (item >= kFlowPageLeft && f.pageCount > 0) {
    TurnPage(e, item);
  } else if (item >= 1 && size_t(item) <= f.shown.size()) {
    ChooseNode(e, item - 1);
  }
  // GoUp or a replay may have closed the chart, so hover is refreshed only if it is still open.
  // The click is always reported as handled.
  if (f.open) FlowChartHover(e);
  return true;
}

void DrawFlowChart(Engine& e) {
  const FlowChartState& f = e.flowChart;
  const FlowChartPictures& p = f.pictures;
  // The background is drawn without blending. Nodes whose flag is clear are then covered by the
  // mask, and only a hovered opened node gets the hover picture.
  if (p.background.loaded()) {
    SetBlendMode(e.platform, BlendMode::kNone, 255);
    DrawImage(e.platform, e.sys.pictureOffsetX, e.sys.pictureOffsetY, p.background.image, false);
  }
  for (size_t i = 0; i < f.shown.size(); ++i) {
    const FlowNode& n = ShownNode(f, i);
    if (!TestBit(e.vars.e, n.flag)) {
      DrawWindowPicture(e, p.mask, n.x, n.y, 255);
    } else if (f.hovered == 1 + int(i)) {
      DrawWindowPicture(e, p.hover, n.x, n.y, 255);
    }
  }
  const FlowChartDefinition& d = f.definition;
  DrawWindowPicture(e, f.hovered == kFlowExit ? p.exitHover : p.exit, d.exitX1, d.exitY1, 255);
  // Page buttons appear only when the chapter has page breaks.
  if (f.pageCount > 0) DrawPageButtons(e);
}

}  // namespace vesk
